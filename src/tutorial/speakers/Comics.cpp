/*
 * Fades a page in, holds it until it is dismissed and fades it out. ShowSpeech passes two gates in
 * turn: `_timer`, opened by the clock or by a tap, then `_continue`, opened by a tap once `_timer`
 * is set.
 */
#include "tutorial/speakers/Comics.h"

#include "engine/assets/ContentFields.h"
#include "engine/async/Wait.h"
#include "engine/tween/Tweens.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/Label.h"
#include "tutorial/conversation/InteractionPanel.h"

namespace Game
{
using namespace Engine;

DESCRIBE(Comics)
{
    BASE(BaseSource);
    FIELDS(backImage, tapToNext, doubleTapToNext, animItem, openAnimData, closeAnimData);
}

// Does not go through BaseSource::Init, since a page shows no person, portrait or bubbles.
void Comics::Init(bool, const SpeechData& data, InteractionPanel& panel, bool, bool)
{
    animItem->AnimReset();
    animItem->SetInstantFade(0);
    tapToNext->Owner().SetActive(false);
    doubleTapToNext->Owner().SetActive(false);
    backImage->Sprite = data.sprite;
    ListenForTaps(panel);
}

Task<> Comics::ShowSpeech(const SpeechData& data)
{
    if (!BeginShowing("Show comics already running"))
        co_return;
    _timer = false;
    _continue = false;
    const CancellationToken token = _interactionPanel->ShowingToken();

    co_await Fade(*openAnimData, token);
    doubleTapToNext->Owner().SetActive(true);
    // Not awaited: the clock runs beside the wait below, which a tap can end sooner. A tap during
    // the opening fade has already set `_timer`, and then the wait has nothing left to wait for.
    Timer(data.timer);
    co_await WaitUntil([this] { return _timer; }, token);

    timerAnim.Stop();
    doubleTapToNext->Owner().SetActive(false);
    tapToNext->Owner().SetActive(true);
    co_await WaitUntil([this] { return _continue; }, token);

    co_await Fade(*closeAnimData, token);
    _running = false;
}

Task<> Comics::Timer(float timer)
{
    timerAnim = CycleTimer(timer, 0);
    co_await timerAnim;
    _timer = true;
}

// In real time, so that the pause under the tutorial does not hold the page.
Tween Comics::CycleTimer(float delayedTimer, int loopTimes)
{
    Tween cycle = Tweens::Value(*this, 0.f, 1.f, delayedTimer, [](float) {});
    cycle.SetRealTime();
    if (loopTimes > 1)
        cycle.SetLoops(loopTimes);
    return cycle;
}

Task<> Comics::Fade(const FadeAnimData& data, CancellationToken token)
{
    co_await animItem->Fade(data, data.alphaUpDuration, token, true);
    token.ThrowIfCancellationRequested();
}

void Comics::OnTap()
{
    if (!_running)
        return;
    // Tested before `_timer` is set, or one tap would open both gates. With a timer of 5, taps at
    // 2 and 3 seconds close the page, as does a single one at 6.
    if (_timer)
        _continue = true;
    _timer = true;
}
}
