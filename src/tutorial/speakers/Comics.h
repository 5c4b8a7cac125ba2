#pragma once

#include "tutorial/speakers/BaseSource.h"
#include "ui/animation/BaseAnimItem.h"

namespace Game
{
// A comic page. For the speech's `timer` seconds it takes two taps to close, so that a stray one does not skip it;
// after that, one.
class Comics : public BaseSource
{
public:
    DESCRIBED(Comics);

    void Init(bool isFullAvatar, const SpeechData& data, InteractionPanel& panel, bool isRight,
              bool isWaitButton) override;
    Engine::Task<> ShowSpeech(const SpeechData& data) override;

    // Sets `_timer` once the page's time is over, or the timer was stopped.
    Engine::Task<> Timer(float timer);
    Engine::Tween CycleTimer(float delayedTimer, int loopTimes);

private:
    void OnTap() override;
    Engine::Task<> Fade(const FadeAnimData& data, Engine::CancellationToken token);

    Engine::Ref<Engine::Image> backImage;
    Engine::Ref<Engine::Label> tapToNext;
    Engine::Ref<Engine::Label> doubleTapToNext;
    Engine::Ref<BaseAnimItem> animItem;
    Engine::AssetRef<FadeAnimData> openAnimData;
    Engine::AssetRef<FadeAnimData> closeAnimData;

    bool _timer = false; // the page's time is over, or was skipped
    Engine::Tween timerAnim;
};
}
