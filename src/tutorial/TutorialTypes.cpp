/*
 * Adds the tutorial's manager, data assets, conversation panel and speakers to the engine's type
 * registry in a single call.
 */
#include "tutorial/TutorialTypes.h"

#include "engine/assets/Assets.h"
#include "tutorial/conversation/InteractionPanel.h"
#include "tutorial/conversation/TutorialFrame.h"
#include "tutorial/conversation/TutorialPointer.h"
#include "tutorial/speakers/Comics.h"
#include "tutorial/speakers/HintSpeaker.h"
#include "tutorial/speakers/Replica.h"
#include "tutorial/speakers/Speaker.h"
#include "tutorial/speakers/TutorialMessagePanel.h"
#include "tutorial/TutorialManager.h"

namespace Game
{
void RegisterTutorialTypes()
{
    Utility::TypeRegistry& types = Engine::Types();
    types.Add<TutorialManager, TutorialStepData, StepActionData, AllStepActionsData, StepRequirementData>();
    // SpeechData and ReplicaData are described as well but are not listed: a conversation holds
    // them by value, not through an AssetRef.
    types.Add<ConversationData, SpeakerData, PersonData, FrameData, PointerData>();
    types.Add<InteractionPanel, TutorialFrame, TutorialPointer>();
    types.Add<Speaker, HintSpeaker, Comics, Replica, TutorialMessagePanel>();
}
}
