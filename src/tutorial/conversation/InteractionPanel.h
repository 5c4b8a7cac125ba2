#pragma once

#include "battle-scene/pause/IPausable.h"
#include "engine/assets/Template.h"
#include "tutorial/conversation/ConversationData.h"
#include "tutorial/TutorialArgs.h"
#include "ui/panels/BasePanel.h"

namespace Game
{
class BaseSource;
class Comics;
class HintSpeaker;
class MaskRaycastGraphic;
class Speaker;
class TutorialFrame;
class TutorialPointer;

// The screen on which the story is told. It dims and perhaps pauses the game, and lets the speakers say their lines one
// tap at a time. A conversation with a pointer then leaves only the framed hole open to input, and waits until the
// tutorial says that the player has done it. All of it runs in real time.
class InteractionPanel : public BasePanel, public IPausable
{
public:
    DESCRIBED(InteractionPanel);

    // Set by the tutorial when the player has done what the pointer shows.
    bool Continue = false;

    // Done when the conversation is over. It is cancelled by ConversationReset.
    Engine::Task<> CreateConversation(const ConversationData& data, TutorialArgs args);

    Engine::Task<> SetVisible(bool visible, Callback callback = {}, bool instant = false) override;
    void ResetPanel() override;
    // Abandons a running conversation, and gives up its pause.
    void ConversationReset();
    // Takes the pointer and the frame away.
    void AnimReset();
    // Takes the speakers away.
    void DialogReset();
    void BackGroundReset();

    // For the speakers.
    Engine::Button& TapButton() const;
    Engine::CancellationToken ShowingToken() const { return _showing.Token(); }
    void SwitchPause(bool isActive);
    void SwitchMaskActive(bool isActive);
    void SwitchBackGroundActive(bool isActive);
    void SwitchTapButtonActive(bool isActive);
    void SwitchFocusFrameActive(bool isActive);
    // Over the hint speaker, or under it.
    void SwitchPointerSibling(bool isTop);

private:
    void Wake() override;

    void SetBackGroundAlpha(const ConversationData& data);
    void Prepare(const ConversationData& data);
    void PrepareDirectConverse(const ConversationData& data);
    void PrepareChatConvers(const ConversationData& data);
    void PrepareHintConverse(const ConversationData& data);
    void PrepareComicsConverse(const ConversationData& data);

    Engine::Task<> ShowConversation(const ConversationData& data, TutorialArgs args);
    Engine::Task<> ShowSpeeches(const ConversationData& data, TutorialArgs args);
    Engine::Task<> BringInHintSpeaker(const ConversationData& data, TutorialArgs args);
    Engine::Task<> ShowComicses(const ConversationData& data);
    void ShowFrame(const ConversationData& data);

    // Null when the person is neither of a dialogue's two.
    BaseSource* GetSpeaker(const SpeechData& speech) const;
    BaseSource* GetNextChatSpeakers(const SpeechData& speech, bool isRight);

    Engine::AssetRef<GenericPanelRef> _ref;
    Engine::Ref<Engine::AlphaGroup> _canvasGroup;
    Engine::Ref<Engine::Button> _tapButton;
    Engine::Ref<Engine::Image> mainBackImage;
    Engine::Ref<Engine::Image> topBackImage;
    Engine::Ref<Engine::Image> bottomBackImage;
    Engine::Ref<Engine::SceneObject> _backGroundGO;
    Engine::Ref<Engine::SceneObject> commonBlackGO;

    Engine::Ref<Speaker> _directSpeakerRight;
    Engine::Ref<Speaker> _directSpeakerLeft;
    Engine::Ref<HintSpeaker> _freeSpeaker;
    Engine::Template<Speaker> _chatSpeakerRightTemplate;
    Engine::Template<Speaker> _chatSpeakerLeftTemplate;
    Engine::Template<Comics> _comicsTemplate;
    Engine::Ref<Engine::SceneObject> _directSpeakersTr;
    Engine::Ref<Engine::SceneObject> _chatSpeakersTr;
    Engine::Ref<Engine::SceneObject> _freeSpeakersTr;
    Engine::Ref<Engine::SceneObject> _commonTr;

    Engine::Ref<TutorialPointer> _pointer;
    Engine::Ref<TutorialFrame> _frame;
    Engine::Ref<MaskRaycastGraphic> _maskReycastimage;

    bool _running = false;
    Engine::CancellationSource _showing;
    EConversationFormat _coversationFormat = EConversationFormat::Direct;
    std::vector<Engine::Ref<Speaker>> _directSpeakers;
    std::vector<Engine::Ref<Speaker>> _chatSpeakers; // the oldest first
};
}
