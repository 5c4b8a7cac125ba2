/*
 * Plays one conversation at a time, from dimming the screen to hiding the panel again.
 * CreateConversation clears what the last one left, prepares the speakers for the format and
 * awaits ShowConversation, which goes through the comic pages or the speeches in order. Two things
 * from outside steer it: Continue, which ends the wait of a conversation with a pointer, and the
 * token of _showing, which abandons the conversation wherever it checks or waits on it.
 */
#include "tutorial/conversation/InteractionPanel.h"

#include "battle-scene/pause/PauseManager.h"
#include "engine/assets/ContentFields.h"
#include "engine/async/Wait.h"
#include "engine/widgets/Control.h"
#include "engine/widgets/Image.h"
#include "scene-toolkit/Extensions.h"
#include "tutorial/conversation/TutorialFrame.h"
#include "tutorial/conversation/TutorialPointer.h"
#include "tutorial/speakers/Comics.h"
#include "tutorial/speakers/HintSpeaker.h"
#include "tutorial/speakers/Speaker.h"
#include "tutorial/TutorialManager.h"
#include "ui/controls/InvisibleGraphics.h"
#include "utility/Log.h"

namespace Game
{
using namespace Engine;
using Format = EConversationFormat;
using Utility::SceneKit::DestroyChilds;

namespace
{
constexpr std::size_t MostChatSpeakers = 2;
}

DESCRIBE(InteractionPanel)
{
    BASE(BasePanel);
    FIELDS(_ref, _canvasGroup, _tapButton, mainBackImage, topBackImage, bottomBackImage, _backGroundGO, commonBlackGO);
    FIELDS(_directSpeakerRight, _directSpeakerLeft, _freeSpeaker);
    FIELDS(_chatSpeakerRightTemplate, _chatSpeakerLeftTemplate, _comicsTemplate);
    FIELDS(_directSpeakersTr, _chatSpeakersTr, _freeSpeakersTr, _commonTr, _pointer, _frame, _maskReycastimage);
}

void InteractionPanel::Wake()
{
    _ref->Init(this);
    ResetPanel();
    SetVisible(false, {}, true);
}

Task<> InteractionPanel::CreateConversation(const ConversationData& data, TutorialArgs args)
{
    // Before anything else, so that the conversation on screen is not disturbed.
    if (_running)
    {
        Utility::Log::E("Show conversation already running");
        co_return;
    }
    // A cancelled source stays cancelled, so each conversation needs a fresh one after
    // ConversationReset. It is tied to the panel's destruction too, which ends the waits that use
    // its token.
    _showing = CancellationSource({CancellationToken::OnDestroy(*this)});

    if (data.isNeedPause)
        SwitchPause(true);
    // Must come before Prepare: it clears Continue, destroys the old chat speakers and comic
    // pages, and switches off the containers of all formats, of which Prepare switches on just
    // one.
    ResetPanel();
    SetBackGroundAlpha(data);
    SetVisible(true, {}, true);
    commonBlackGO->SetActive(data.isCommonBlackBackGround);
    Prepare(data);
    co_await ShowConversation(data, args);
    BackGroundReset();
}

void InteractionPanel::SetBackGroundAlpha(const ConversationData& data)
{
    mainBackImage->Color.A = data.mainBackAlpha;
    topBackImage->Color.A = data.topBackAlpha;
    bottomBackImage->Color.A = data.bottomBackAlpha;
}

void InteractionPanel::Prepare(const ConversationData& data)
{
    _coversationFormat = data.conversationFormat;
    switch (_coversationFormat)
    {
    case Format::Direct: PrepareDirectConverse(data); return _directSpeakersTr->SetActive(true);
    case Format::Chat: return PrepareChatConvers(data);
    case Format::Free: return PrepareHintConverse(data);
    case Format::Comics: return PrepareComicsConverse(data);
    }
}

void InteractionPanel::PrepareChatConvers(const ConversationData&)
{
    _chatSpeakersTr->SetActive(true);
}

void InteractionPanel::PrepareHintConverse(const ConversationData& data)
{
    // The hint speaker is set up from the first speech alone. With an empty list it is left as it
    // was, and ShowSpeeches then has nothing to say.
    if (!data.speechList.empty())
        _freeSpeaker->Init(data.isFullAvatar, data.speechList[0], *this, data.isStartRight, data.isWaitButton);
    _freeSpeakersTr->SetActive(true);
}

void InteractionPanel::PrepareComicsConverse(const ConversationData&)
{
    _commonTr->SetActive(true);
}

void InteractionPanel::PrepareDirectConverse(const ConversationData& data)
{
    // The starting side comes first: with isStartRight the order is right, left, and a single
    // speech keeps only the right one. The first two speeches set up the two speakers, so they
    // should introduce the two persons; GetSpeaker finds the speaker of each speech among these by
    // nameKey.
    _directSpeakers = {_directSpeakerLeft, _directSpeakerRight};
    if (data.isStartRight)
        std::ranges::reverse(_directSpeakers);
    _directSpeakers.resize(std::min(_directSpeakers.size(), data.speechList.size()));
    for (std::size_t index = 0; index < _directSpeakers.size(); ++index)
        _directSpeakers[index]->Init(true, data.speechList[index], *this, false, false);
}

Task<> InteractionPanel::ShowConversation(const ConversationData& data, TutorialArgs args)
{
    _running = true;
    SwitchMaskActive(false);
    SwitchBackGroundActive(true);
    SwitchTapButtonActive(true);
    SwitchFocusFrameActive(false);
    if (TutorialManager::Instance)
        TutorialManager::Instance->SetAfterStartStepData();

    // Cancellation leaves this await as an exception, and then none of the cleanup below runs.
    // That is why ConversationReset clears _running and gives up the pause itself.
    co_await (_coversationFormat == Format::Comics ? ShowComicses(data) : ShowSpeeches(data, args));

    AnimReset();
    SwitchMaskActive(true);
    SetVisible(false, {}, true);
    if (data.isNeedPause)
        SwitchPause(false);
    _running = false;
}

Task<> InteractionPanel::ShowSpeeches(const ConversationData& data, TutorialArgs args)
{
    const CancellationToken token = ShowingToken();
    const bool isChat = _coversationFormat == Format::Chat;
    bool isRight = data.isStartRight;

    for (const SpeechData& speech : data.speechList)
    {
        const Ref<BaseSource> speaker = isChat ? GetNextChatSpeakers(speech, isRight) : GetSpeaker(speech);
        // The side changes with every speech, even one that is skipped for want of a speaker. Only
        // the chat uses it: starting on the left, three speeches stand left, right, left.
        isRight = !isRight;
        if (!speaker)
            continue;

        speaker->SwitchActive(true);
        if (isChat)
            co_await speaker->ShowSpeakerSmoothly();
        else if (_coversationFormat == Format::Free)
            co_await BringInHintSpeaker(data, args);
        // The entrances above are not given the token, so a conversation abandoned during one is
        // stopped here, before its speech begins.
        token.ThrowIfCancellationRequested();
        co_await speaker->ShowSpeech(speech);
    }

    // Without a pointer the conversation is over after its last line. With one, the pointer is
    // raised and the frame shown only now, when everything has been said, and the wait ends when
    // Continue is set.
    if (!data.pointerData)
        co_return;
    SwitchPointerSibling(true);
    ShowFrame(data);
    co_await WaitUntil([this] { return Continue; }, token);
}

Task<> InteractionPanel::BringInHintSpeaker(const ConversationData& data, TutorialArgs args)
{
    co_await _freeSpeaker->ToWorkPosition(data.isStartRight);
    if (data.isWaitButton)
        _freeSpeaker->SetTimer(data.timer);

    // A hint without a pointer has its frame from the moment it is in place. With a pointer the
    // frame is left to the end of ShowSpeeches.
    if (!data.pointerData)
        ShowFrame(data);
    else if (data.isWaitButton)
    {
        SwitchPointerSibling(false);
        // Not awaited, because the cycle repeats until AnimReset cancels it or its object is gone,
        // and the hint has to speak meanwhile.
        _pointer->PointerActionCycle(*data.pointerData, args.movingObject);
        // Drops a Continue that was set while the hint was sliding in, which would otherwise
        // answer the final wait in advance.
        Continue = false;
    }
}

Task<> InteractionPanel::ShowComicses(const ConversationData& data)
{
    // One page is made and set up anew for each speech. It stays under _commonTr after the last
    // one, until DialogReset destroys the children there.
    const Ref<Comics> page = _comicsTemplate.Instantiate(_commonTr.Get());
    for (const SpeechData& speech : data.speechList)
    {
        page->Init(false, speech, *this, false, false);
        page->SwitchActive(true);
        co_await page->ShowSpeech(speech);
    }
}

void InteractionPanel::ShowFrame(const ConversationData& data)
{
    if (!data.frameData)
        return;
    _frame->SetFrame(*data.frameData);
    _frame->FrameScale();
}

BaseSource* InteractionPanel::GetSpeaker(const SpeechData& speech) const
{
    // In the Free format there is one speaker, whoever the speech names. Otherwise an unknown
    // nameKey gives null, and ShowSpeeches passes over that speech.
    if (_coversationFormat == Format::Free)
        return _freeSpeaker.Get();
    for (const Ref<Speaker>& speaker : _directSpeakers)
        if (speaker->NameKey() == speech.speaker->person->nameKey)
            return speaker.Get();
    return nullptr;
}

BaseSource* InteractionPanel::GetNextChatSpeakers(const SpeechData& speech, bool isRight)
{
    // Makes room before adding: with A and B on screen, C's speech destroys A and leaves B, C. A
    // person who speaks twice gets a new portrait each time, as nobody is looked up by name here.
    if (_chatSpeakers.size() >= MostChatSpeakers)
    {
        _chatSpeakers.front()->Owner().Destroy();
        _chatSpeakers.erase(_chatSpeakers.begin());
    }
    Speaker& speaker =
        (isRight ? _chatSpeakerRightTemplate : _chatSpeakerLeftTemplate).Instantiate(_chatSpeakersTr.Get());
    speaker.Init(false, speech, *this, false, false);
    _chatSpeakers.push_back(speaker);
    return &speaker;
}

Task<> InteractionPanel::SetVisible(bool visible, Callback callback, bool instant)
{
    if (!visible)
        _frame->AnimReset();
    return CanvasGroupeFade(_canvasGroup, visible, std::move(callback), instant, true);
}

void InteractionPanel::ResetPanel()
{
    AnimReset();
    DialogReset();
    BackGroundReset();
}

void InteractionPanel::ConversationReset()
{
    // A conversation cut short by the end of a level would otherwise go on waiting for taps on a hidden panel, take
    // those of the next one, and hold its pause, leaving the game frozen with nothing on screen to go on with.
    _showing.Cancel();
    // Without this the guard in CreateConversation would refuse every later conversation, as the
    // cancelled one no longer gets to clear the flag.
    _running = false;
    SwitchPause(false);
}

void InteractionPanel::AnimReset()
{
    _pointer->AnimReset();
    _frame->AnimReset();
    _pointer->SwitchActive(false);
    _frame->SwitchActive(false);
}

void InteractionPanel::DialogReset()
{
    Continue = false;
    // The lists are emptied together with the scene: the chat speakers are destroyed below, so no
    // reference to them may stay behind. The direct and hint speakers belong to the scene and are
    // only switched off.
    _directSpeakers.clear();
    _chatSpeakers.clear();
    _directSpeakerRight->SwitchActive(false);
    _directSpeakerLeft->SwitchActive(false);
    _freeSpeaker->SwitchActive(false);
    DestroyChilds(*_chatSpeakersTr);
    DestroyChilds(*_commonTr);
    for (const Ref<SceneObject>& container : {_directSpeakersTr, _chatSpeakersTr, _freeSpeakersTr, _commonTr})
        container->SetActive(false);
}

void InteractionPanel::BackGroundReset()
{
    // The three dimming images keep their alpha, which SetBackGroundAlpha writes afresh for each
    // conversation.
    commonBlackGO->SetActive(false);
}

Button& InteractionPanel::TapButton() const
{
    return *_tapButton;
}

void InteractionPanel::SwitchPause(bool isActive)
{
    if (isActive)
        PauseManager::Instanse->PauseOnRequest(this);
    else
        PauseManager::Instanse->PauseOffRequest(this);
}

void InteractionPanel::SwitchMaskActive(bool isActive)
{
    _maskReycastimage->Owner().SetActive(isActive);
}

void InteractionPanel::SwitchBackGroundActive(bool isActive)
{
    _backGroundGO->SetActive(isActive);
}

void InteractionPanel::SwitchTapButtonActive(bool isActive)
{
    _tapButton->Owner().SetActive(isActive);
}

void InteractionPanel::SwitchFocusFrameActive(bool isActive)
{
    _frame->SwitchActive(isActive);
}

void InteractionPanel::SwitchPointerSibling(bool isTop)
{
    _pointer->Owner().SetSiblingIndex(isTop ? 1 : 0);
}
}
