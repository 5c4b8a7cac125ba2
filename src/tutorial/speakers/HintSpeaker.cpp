/*
 * Runs a hint from slide-in to slide-out. Init picks the panel opposite the person and clears what
 * an earlier hint left; ToWorkPosition brings the person in and reveals the panel; ShowSpeech then
 * goes through the lines, slides the person out and hands the screen back. SetTimer has to come
 * after Init, which clears the countdown and overwrites `_isWaitButton`, and before the last line
 * is reached. The slides and waits take the panel's token, so they end with its conversation.
 */
#include "tutorial/speakers/HintSpeaker.h"

#include "engine/assets/ContentFields.h"
#include "engine/async/Wait.h"
#include "engine/widgets/Control.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/Label.h"
#include "scene-toolkit/Extensions.h"
#include "tutorial/conversation/InteractionPanel.h"
#include "tutorial/speakers/Replica.h"
#include "tutorial/speakers/TutorialMessagePanel.h"
#include "utility/text/Format.h"

namespace Game
{
using namespace Engine;

DESCRIBE(HintSpeaker)
{
    BASE(BaseSource);
    FIELDS(_messagePanelRight, _messagePanelLeft, inActiveSprite, activeSprite, tapToNextText, personTr);
    FIELDS(secondsLocal, okLocal, personAnim, leftAnimData, rightAnimData, leftScaleAnimData, rightScaleAnimData);
}

void HintSpeaker::Init(bool isFullAvatar, const SpeechData& data, InteractionPanel& panel, bool isRight,
                       bool isWaitButton)
{
    _workPosition = false;
    // Both sides are reset, since the previous hint may have used the other one.
    _messagePanelLeft->ResetPanel();
    _messagePanelRight->ResetPanel();
    _messagePanel = isRight ? _messagePanelLeft : _messagePanelRight;
    tapToNextText->Owner().SetActive(false);

    // Has to come before PlaceMessagePanel, which reads the `_isFullAvatar` that is set here.
    BaseSource::Init(isFullAvatar, data, panel, isRight, isWaitButton);
    Utility::SceneKit::DestroyChilds(*_messagePanel->messagesTr);

    personAnim->AnimReset();
    personTr->SetLocalScale({isRight ? -1 : 1, 1, 1});
    personTr->SetLocalPosition(SlideFor(isRight).startPosition);
    PlaceMessagePanel(data);
    ButtonSwitchActive(false, false);
    ContextImageSwitchActive(false, nullptr);
}

// A conversation that was abandoned may have left its countdown on.
void HintSpeaker::ResetSpeaker()
{
    BaseSource::ResetSpeaker();
    _isTimerActive = false;
    _timer = 0;
}

// Beside a small portrait, the panel stands at the portrait's height.
void HintSpeaker::PlaceMessagePanel(const SpeechData& data)
{
    SceneObject& panel = *_messagePanel->messagePanelTr;
    Vector3 position = data.speaker->messagePosition ? data.speaker->messagePosition->position : Vector3(0);
    // The difference of the two converted points takes the panel's own current position out of the
    // result. Unscaled, with the portrait at height 300 and the panel at 100, it is 200 - (-100) =
    // 300.
    if (!_isFullAvatar)
        position.y = panel.ToLocal(_personAvatar->Owner().Position()).y - panel.ToLocal(Vector3(0)).y;
    panel.SetLocalPosition(position);
}

void HintSpeaker::SetTimer(int second)
{
    _timer = second;
    _isWaitButton = true;
}

Task<> HintSpeaker::ToWorkPosition(bool isStartRight)
{
    if (_workPosition)
        co_return;
    const CancellationToken token = _interactionPanel->ShowingToken();
    const ScaleAnimData& scale = ScaleFor(isStartRight);
    co_await WhenAll(personAnim->Move(SlideFor(isStartRight), token, true),
                     personAnim->Scale(scale, scale.scaleUpDuration, token, true));
    token.ThrowIfCancellationRequested();

    _messagePanel->SwitchActive(true);
    ShowGlow(_isFullAvatar);
    tapToNextText->Owner().SetActive(true);
    // Set last, so a slide that was cancelled does not count as arrival.
    _workPosition = true;
}

Task<> HintSpeaker::ToDefaultPosition(bool isStartRight)
{
    if (!_workPosition)
        co_return;
    _messagePanel->SwitchActive(false);
    ShowGlow(false);

    const CancellationToken token = _interactionPanel->ShowingToken();
    const MoveAnimData& slide = SlideFor(isStartRight);
    const ScaleAnimData& scale = ScaleFor(isStartRight);
    // The entry's data played backwards: each animation starts from its final value and ends at
    // its first one. The scaling takes the slide's easing here.
    co_await WhenAll(
        personAnim->Move(slide.startPosition, slide.durationTime, slide.destPosition, token, true, slide.ease),
        personAnim->Scale(scale.startScale, scale.scaleUpDuration, token, scale.finScale, true, slide.ease));
    token.ThrowIfCancellationRequested();
    _workPosition = false;
}

Task<> HintSpeaker::ShowSpeech(const SpeechData& data)
{
    if (!BeginShowing())
        co_return;
    if (data.sprite)
        ContextImageSwitchActive(true, data.sprite);

    for (const ReplicaData& line : data.replicList)
    {
        const Ref<Replica> bubble = CreateReplica(line, *_messagePanel->messagesTr, _personData->nameLocal.Value());
        // The bubble is measured a frame after it is made, and the background is fitted anew for
        // each line, as heights differ with the text.
        co_await NextFrame(_interactionPanel->ShowingToken());
        _messagePanel->FitBackground(Utility::Require(Box::Of(&bubble->Owner()), "A bubble's box").Size().y);

        // Compared by address, so an earlier line with the same text is not taken for the last.
        if (&line == &data.replicList.back() && _isWaitButton)
        {
            tapToNextText->Owner().SetActive(false);
            ButtonSwitchActive(true, false);
            co_await SecondTimer(_timer);
            SetButtonReady(true);
        }
        // Nothing is awaited between readying the button and this call, so clearing `_continue`
        // here loses no press.
        co_await WaitForConfirmation();
    }

    co_await ToDefaultPosition(_isRight);
    HandBack();
    _running = false;
    _timer = 0;
}

void HintSpeaker::HandBack()
{
    _interactionPanel->SwitchMaskActive(true);
    _interactionPanel->SwitchFocusFrameActive(true);
    _interactionPanel->SwitchTapButtonActive(false);
    _interactionPanel->SwitchPause(false);
    _interactionPanel->DialogReset();
}

Task<> HintSpeaker::SecondTimer(int seconds)
{
    // Leaves `_isTimerActive` on when it returns, so only OK can confirm. With 3 it shows 3, 2 and
    // 1, a second each; with 0 the flag is not raised and a tap anywhere confirms too.
    for (; seconds > 0; --seconds)
    {
        _isTimerActive = true;
        _messagePanel->buttonText->SetText(Utility::Format("{0} {1}", seconds, secondsLocal.Value()));
        co_await RealDelay(1, _interactionPanel->ShowingToken());
    }
}

void HintSpeaker::ButtonSwitchActive(bool isActive, bool isReady)
{
    SetButtonReady(isReady);
    _messagePanel->button->Owner().SetActive(isActive);
}

void HintSpeaker::SetButtonReady(bool isReady)
{
    // Listeners go first, so however often this runs, the button holds one subscription of this
    // speaker at most.
    _messagePanel->RemoveAllButtonListeners();
    if (isReady)
        _messagePanel->button->Clicked.Subscribe(this, &HintSpeaker::ButtonClick);
    _messagePanel->button->SetInteractable(isReady);
    _messagePanel->buttonImage->Sprite = isReady ? activeSprite : inActiveSprite;
    _messagePanel->buttonText->SetText(isReady ? okLocal.Value() : "");
}

void HintSpeaker::ButtonClick()
{
    // The flag has to drop first, or OnTap would ignore the press.
    _isTimerActive = false;
    OnTap();
}

void HintSpeaker::OnTap()
{
    if (!_isTimerActive)
        BaseSource::OnTap();
}

void HintSpeaker::ContextImageSwitchActive(bool isActive, Lazy<Sprite> picture)
{
    _messagePanel->imageBlockGo->SetActive(isActive);
    _messagePanel->contextImage->Owner().SetActive(isActive);
    _messagePanel->contextImage->Sprite = picture;
}
}
