/*
 * Tells the content reader which members of the tutorial's assets and entries to fill, and holds
 * two passes over the finished lists. CheckNames only reads, and throws on a repeated name.
 * Validate is const but writes into the conversation assets that the entries refer to, and
 * HasDependent reads the same mark that Validate sets there.
 */
#include "tutorial/steps/TutorialStepData.h"

#include "engine/assets/ContentFields.h"
#include "tutorial/conversation/ConversationData.h"
#include "ui/navigation/HudController.h"
#include "utility/Errors.h"

#include <unordered_set>

namespace Game
{
DESCRIBE(StepActionData)
{
    BASE(WindowedDataAsset);
}

DESCRIBE(AllStepActionsData)
{
    BASE(WindowedDataAsset);
    FIELDS(coreStartedAction, openLevelAction, openPanelAction, openLootBoxAction, closeLevelAction, closePanelAction);
    FIELDS(getLootBoxAction, getRewardAction, matchCompleteAction, matchCountAction, previousStepEndAction);
    FIELDS(commonAnyAction, endLevelWinAction, endLevelDefAction, createAsteroidAction, spRewardReadyAction);
}

DESCRIBE(StepRequirementData)
{
    BASE(WindowedDataAsset);
    FIELDS(isBlockedAbilityUI, isBlockedAuxAbilityUI, isBlockedWeaponInfoButton, BlockingMap, FogOfWar, fogScale);
    FIELDS(naviBardata, BlockingMapAfterStep, focusToSupportPlace, needPanelRef, isCheckActiveLevel);
    FIELDS(isBlockingOhtherLevels, needActiveNodeGuid, isCheckCompletedLevel, needCompletedNodeGuid);
    FIELDS(isForcedWaitTutorial, needCompletedHint);
}

DESCRIBE(SStepData)
{
    FIELDS(isActive, isHint, name, conversationData, action, endAction, requirement);
}

// The mark lies on the conversation, so no list is needed, but the entry must have a conversation;
// the default entry has none.
bool SStepData::HasDependent() const
{
    return conversationData->isHaveDependensStep;
}

DESCRIBE(TutorialStepData)
{
    BASE(WindowedDataAsset);
    FIELDS(isActive, _previousStepEndAction, stepList, hintList);
}

void TutorialStepData::CheckNames() const
{
    for (const std::vector<SStepData>* list : {&stepList, &hintList})
    {
        // A fresh set for each list, so a step and a hint may share a name; their progress is kept
        // apart.
        std::unordered_set<std::string> names;
        for (const SStepData& entry : *list)
            if (!names.insert(entry.name).second)
                throw Utility::ArgumentException("The tutorial lists \"" + entry.name + "\" twice");
    }
}

void TutorialStepData::Validate() const
{
    // With A, B and C, where only B starts on the previous step's end, A is marked true and B
    // false, while C has no successor and keeps its mark. For an empty list 1 < 0 fails at once,
    // where size() - 1 would wrap.
    for (const std::vector<SStepData>* list : {&stepList, &hintList})
        for (std::size_t index = 0; index + 1 < list->size(); ++index)
        {
            const SStepData& entry = (*list)[index];
            // A missing conversation is passed over here and reported by the loop below.
            if (entry.conversationData && (*list)[index + 1].conversationData)
                entry.conversationData->isHaveDependensStep = IsDependent((*list)[index + 1]);
        }
    for (const std::vector<SStepData>* list : {&stepList, &hintList})
        for (const SStepData& entry : *list)
        {
            if (!entry.conversationData)
                throw Utility::ArgumentException("The tutorial's entry \"" + entry.name + "\" has no conversation");
            if (entry.conversationData->Name != entry.name)
                entry.conversationData->Name = entry.name;
        }
}
}
