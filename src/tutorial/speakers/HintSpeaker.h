#pragma once

#include "tutorial/speakers/BaseSource.h"
#include "ui/animation/BaseAnimItem.h"
#include "ui/localization/Localization.h"

namespace Game
{
class TutorialMessagePanel;

// A person who slides in from one side, says a hint and slides out again. The last line may wait for an OK button,
// which is ready only after a countdown. On leaving, the speaker hands the screen back to the game, behind the panel's
// mask.
class HintSpeaker : public BaseSource
{
public:
    DESCRIBED(HintSpeaker);

    void Init(bool isFullAvatar, const SpeechData& data, InteractionPanel& panel, bool isRight,
              bool isWaitButton) override;
    Engine::Task<> ToWorkPosition(bool isStartRight);
    // Also asks for the OK button.
    void SetTimer(int second);
    Engine::Task<> ShowSpeech(const SpeechData& data) override;

private:
    void ResetSpeaker() override;
    void OnTap() override;

    const MoveAnimData& SlideFor(bool isRight) const { return isRight ? *rightAnimData : *leftAnimData; }
    const ScaleAnimData& ScaleFor(bool isRight) const { return isRight ? *rightScaleAnimData : *leftScaleAnimData; }
    void PlaceMessagePanel(const SpeechData& data);
    Engine::Task<> ToDefaultPosition(bool isStartRight);
    Engine::Task<> SecondTimer(int seconds);
    void HandBack();

    void ButtonSwitchActive(bool isActive, bool isReady);
    void SetButtonReady(bool isReady);
    void ButtonClick();
    void ContextImageSwitchActive(bool isActive, Engine::Lazy<Engine::Sprite> picture);

    // Named for their own side, which is the one opposite the speaker.
    Engine::Ref<TutorialMessagePanel> _messagePanelRight;
    Engine::Ref<TutorialMessagePanel> _messagePanelLeft;
    Engine::Lazy<Engine::Sprite> inActiveSprite;
    Engine::Lazy<Engine::Sprite> activeSprite;
    Engine::Ref<Engine::Label> tapToNextText;
    Engine::Ref<Engine::SceneObject> personTr;
    LocalizedText secondsLocal;
    LocalizedText okLocal;
    Engine::Ref<BaseAnimItem> personAnim;
    Engine::AssetRef<MoveAnimData> leftAnimData;
    Engine::AssetRef<MoveAnimData> rightAnimData;
    Engine::AssetRef<ScaleAnimData> leftScaleAnimData;
    Engine::AssetRef<ScaleAnimData> rightScaleAnimData;

    Engine::Ref<TutorialMessagePanel> _messagePanel;
    bool _workPosition = false;
    bool _isTimerActive = false; // from the countdown's start until OK is pressed, taps do nothing
    int _timer = 0;
};
}
