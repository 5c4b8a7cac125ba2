/*
 * Shows one chest's remaining wait and its price, and passes the chest on when the player taps the
 * open-now button. SetPanel keeps its own copy of the state, Update brings that copy up to date
 * from the user, and a tap hands over the copy as it then stands. The owner has to supply the
 * handler through AddButtonHandlers. Opening and closing are instant here.
 */
#include "screens/map/SupportPlaceOpenModalPanel.h"

#include "app/session/Login.h"
#include "engine/assets/ContentFields.h"
#include "engine/widgets/Control.h"
#include "engine/widgets/Label.h"
#include "screens/UICurrencyUtils.h"
#include "ui/controls/CostCustomButton.h"
#include "ui/navigation/NavigationManager.h"
#include "ui/text/TimeSpanExtensions.h"

namespace Game
{
using namespace Engine;

DESCRIBE(SupportPlaceOpenModalPanel)
{
    BASE(BasePanel);
    FIELDS(_ref, _timeRemainingLabel, _closeButton, _openNowButton, _canvasGroup, _timeShortCutData);
}

void SupportPlaceOpenModalPanel::Wake()
{
    _ref->Init(this);
    _closeButton->Clicked.Subscribe(this, &SupportPlaceOpenModalPanel::Return);
    // It opens without the navigator: a screen that opens in the same moment, from the wheel's corner or the top bar,
    // would come up with the dialog left over it, so it gives way.
    Navigator().NavigationStarted.Subscribe(this, [this](NavigationManager&, const NavigationEventArgs&) {
        // The navigator announces every navigation, also while the dialog is closed, and then
        // there is nothing to hide.
        if (Owner().IsActive())
            Return();
    });
    SetVisible(false, {}, true);
}

Task<> SupportPlaceOpenModalPanel::SetVisible(bool visible, Callback callback, bool instant)
{
    return CanvasGroupeFade(_canvasGroup, visible, std::move(callback), instant);
}

void SupportPlaceOpenModalPanel::SetPanel(GameEngine::SupportPlaceStateInfo info, Vector3 position)
{
    _info = std::move(info);
    _SPpos = position;
    // The state may have aged since the caller took it, and the cost and the timer below are both
    // read from it.
    _info.Update(Login::RequireUser());

    const auto cost = UICurrencyUtils::GetCostdata(_info);
    _openNowButton->Set(cost.Cost, cost.Sprite);
    _openNowButton->SwitchColor(cost.HaveCurrency);
    SetTimer();
    SetVisible(true, {}, true);
}

void SupportPlaceOpenModalPanel::AddButtonHandlers(OpenHandler handler)
{
    // Without this, a second call would leave two handlers on the button, and one tap would run
    // both.
    _openNowButton->RemoveHandler();
    _openNowButton->AddHandler([this, handler = std::move(handler)] {
        // The handler receives copies, so it may keep them after the dialog has closed or been
        // filled for another chest.
        handler(_info, _SPpos);
        SetVisible(false, {}, true);
    });
}

void SupportPlaceOpenModalPanel::Return()
{
    PreviousPanelRef = {};
    SetVisible(false, {}, true);
}

void SupportPlaceOpenModalPanel::Update()
{
    if (!Login::User)
        return;
    _info.Update(*Login::User);
    SetTimer();
    // Only the amount follows the countdown; the sprite and the colour stay as SetPanel chose
    // them.
    _openNowButton->Set(UICurrencyUtils::GetCostdata(_info).Cost);
}

void SupportPlaceOpenModalPanel::SetTimer()
{
    constexpr float digitWidth = 20;
    _timeRemainingLabel->Text =
        TimeSpanExtensions::TimerVisualisation(_info.RemainingTime, digitWidth, *_timeShortCutData);
}
}
