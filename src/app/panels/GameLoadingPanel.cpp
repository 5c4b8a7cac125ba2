/*
 * Fades the start-up's cover and runs the timed pauses at either end of the start-up. DelayStart
 * turns the spinner on and waits; DelayEnd brings up the greeting if the data asset asks for it,
 * waits again and navigates to the map. Both the cover and the greeting register with their panel
 * reference and hide instantly as they wake.
 */
#include "app/panels/GameLoadingPanel.h"

#include "app/Bootstrap.h"
#include "app/ShellData.h"
#include "engine/assets/ContentFields.h"
#include "engine/async/Wait.h"
#include "engine/tween/Tweens.h"
#include "engine/widgets/Control.h"
#include "engine/widgets/Label.h"
#include "ui/navigation/NavigationManager.h"

namespace Game
{
using namespace Engine;

DESCRIBE(LoadingPanelData)
{
    BASE(WindowedDataAsset);
    FIELDS(isShowLoadingPanel, isShowWelcomePanel, commonLoadingTime, afterWelcomeShowTime);
}

DESCRIBE(GameLoadingPanel)
{
    BASE(BasePanel);
    FIELDS(_busyBar, _canvasGroup, _loadingPanelData, _versionText, _statusText, panelRef, _mapPanelRef,
           _welcomePanelRef, _questionPanelRef, _isUpatesCheking);
}

DESCRIBE(WelcomePanel)
{
    BASE(BasePanel);
    FIELDS(_welcomePanelRef, _canvasGroup, _continueButton);
}

void GameLoadingPanel::Wake()
{
    panelRef->Init(this);
    Init();
}

void GameLoadingPanel::Init()
{
    // SetVisible changes only the alpha, so the object stays in place even when it cannot be seen;
    // it must not catch taps then either.
    _canvasGroup->BlocksRaycasts = false;
    SetVisible(false, {}, true);
    // Needs Bootstrap::Instance and its AppVersions to be there before this panel wakes.
    _versionText->Text = "Version: " + Bootstrap::Instance->AppVersions->DisplayVersion;
}

Task<> GameLoadingPanel::SetVisible(bool visible, Callback callback, bool instant)
{
    // A fade still under way would go on changing the alpha against the new one, or over the value
    // set instantly.
    Tween::StopAll(_canvasGroup.Get());
    const float alpha = _panelData->AlphaFor(visible);
    if (instant)
    {
        _canvasGroup->Alpha = alpha;
        return {};
    }
    // Unlike other panels, this one shows in the time for hiding and hides in the time for showing.
    return Tweens::Fade(*_canvasGroup, alpha, _panelData->TimeFor(!visible)).OnComplete(std::move(callback));
}

void GameLoadingPanel::StatusText(std::string text)
{
    _statusText->Text = std::move(text);
}

void GameLoadingPanel::SetBusyBar(EswitchMode mode)
{
    // Modes other than On and Off change nothing, neither the bar nor the status line.
    if (mode != EswitchMode::On && mode != EswitchMode::Off)
        return;
    _busyBar->SetBar(mode);
    _statusText->Owner().SetActive(mode == EswitchMode::On);
}

Task<> GameLoadingPanel::DelayStart(CancellationToken token)
{
    // Turns on the bar alone; the status line keeps its state, unlike with SetBusyBar.
    _busyBar->SetBar(EswitchMode::On);
    // The pause runs its full length; only then is the start-up asked whether it is still wanted.
    co_await RealDelay(WholeMilliseconds(_loadingPanelData->commonLoadingTime));
    token.ThrowIfCancellationRequested();
}

Task<> GameLoadingPanel::DelayEnd(CancellationToken token)
{
    if (_loadingPanelData->isShowWelcomePanel)
        _welcomePanelRef->Value->SetVisible(true, {}, true);
    co_await RealDelay(WholeMilliseconds(_loadingPanelData->afterWelcomeShowTime));
    // A cancelled start-up leaves here by exception, so the spinner stays on and the map is not
    // opened.
    token.ThrowIfCancellationRequested();
    _busyBar->SetBar(EswitchMode::Off);
    // With the history cleared, navigating back cannot return to the loading screen.
    co_await Navigator().Navigate(this, _mapPanelRef,
                                  {.PrevHide = ExecutionType::InstantExecute, .ClearHistory = true});
}

void WelcomePanel::Wake()
{
    _welcomePanelRef->Init(this);
    Init();
}

void WelcomePanel::Init()
{
    _continueButton->Clicked.Subscribe(this, &WelcomePanel::Continue);
    SetVisible(false, {}, true);
}

Task<> WelcomePanel::SetVisible(bool visible, Callback callback, bool instant)
{
    // Set before the fade begins, so IsShown is already true while the greeting fades in and
    // already false while it fades out.
    _isShown = visible;
    return CanvasGroupeFade(_canvasGroup, visible, std::move(callback), instant);
}
}
