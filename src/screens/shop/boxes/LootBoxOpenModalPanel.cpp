/*
 * Fills and runs the dialog for one loot box. SetPanel wipes the box before, takes the slot from
 * the signed-in player's inventory, sets the rewards and the buttons, and shows the dialog. From
 * then on UpdateData brings the stored slot up to date and redraws the price and the countdown,
 * while the choice of buttons stays as SetPanel made it. The buttons call the handlers given to
 * AddButtonHandlers and then hide the dialog.
 */
#include "screens/shop/boxes/LootBoxOpenModalPanel.h"

#include "app/session/Login.h"
#include "engine/assets/ContentFields.h"
#include "engine/widgets/Control.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/Label.h"
#include "model/meta/database/Database.h"
#include "model/meta/inventory/LootBoxItem.h"
#include "model/meta/inventory/LootBoxItemExtensions.h"
#include "model/meta/profile/User.h"
#include "screens/shop/boxes/BoxLook.h"
#include "ui/controls/CostCustomButton.h"
#include "ui/text/TimeSpanExtensions.h"

namespace Game
{
using namespace Engine;
using GameEngine::LBSlotState;

DESCRIBE(LootBoxOpenModalPanel)
{
    BASE(BasePanel);
    FIELDS(_ref, _descriptionImage, _coinCount, _fragmentCount, _title, _timeRemainingLabel, _timeRemainingButton,
           _closeButton, _startUnlock, _openNowButton, _allreadyRunOpeningLabelGO, _timeRemainingLabelGO, _canvasGroup,
           _timerShortCutData);
}

void LootBoxOpenModalPanel::FirstFrame()
{
    SetVisible(false, {}, true);
    _closeButton->Clicked.Subscribe(this, &LootBoxOpenModalPanel::Return);
}

Task<> LootBoxOpenModalPanel::SetVisible(bool visible, Callback callback, bool instant)
{
    return CanvasGroupeFade(_canvasGroup, visible, std::move(callback), instant);
}

void LootBoxOpenModalPanel::Wake()
{
    _ref->Init(this);
    ResetData();
}

void LootBoxOpenModalPanel::ResetData()
{
    _allreadyRunOpeningLabelGO->SetActive(false);
    _startUnlock->Owner().SetActive(false);
    _openNowButton->SwitchActive(false);
    _timeRemainingLabelGO->SetActive(false);
    _index = 0;
    // A slot without a box also holds back UpdateData, which returns early for it.
    _info = {};
}

void LootBoxOpenModalPanel::SetPanel(int index)
{
    // Has to come before _index and _info are set, as it clears both.
    ResetData();
    const auto states = Utility::ToVector(GameEngine::LBGetStates(Login::RequireUser().Inventory));
    _index = index;
    // An index outside the player's slots throws here, after the reset and before the dialog is
    // shown.
    _info = states.at(index);
    ShowBox(_info, *_descriptionImage, *_title);
    if (const auto content =
            GameEngine::Database::Get<GameEngine::LootBoxRewardPrototype>(_info.LootBoxItem->ContentGuid()))
    {
        _coinCount->Text = std::to_string(content->DisplayRewardCoins);
        _fragmentCount->Text = std::to_string(content->DisplayRewardFragments);
    }

    int openingSlot = 0;
    SetButton(Login::RequireUser(), _info, GameEngine::LBIsOpeningAny(states, openingSlot));
    SetOpenCost(Login::RequireUser(), _info);
    SetTimer();
    SetVisible(true, {}, true);
}

// An opening box shows its countdown and the open-now button. A closed one offers to start its
// timer, unless another box is opening: then it shows the note about that and the open-now button
// instead. In the remaining states all four parts are off.
void LootBoxOpenModalPanel::SetButton(const GameEngine::User& /*user*/, const GameEngine::LBSlotStateInfo& info,
                                      bool isOpening)
{
    const bool opening = info.State == LBSlotState::Opening;
    const bool closed = info.State == LBSlotState::Closed;
    _timeRemainingLabelGO->SetActive(opening);
    _allreadyRunOpeningLabelGO->SetActive(closed && isOpening);
    _openNowButton->SwitchActive(opening || (closed && isOpening));
    _startUnlock->Owner().SetActive(closed && !isOpening);
}

void LootBoxOpenModalPanel::UpdateData()
{
    // Nothing is shown before a slot was set, and a slot is only set for a signed-in player.
    if (!_info.LootBoxItem || !Login::User)
        return;
    // The price and the countdown below are both read from _info, so it is brought up to date
    // first.
    _info.Update();
    SetOpenCost(*Login::User, _info);
    SetTimer();
}

void LootBoxOpenModalPanel::SetOpenCost(const GameEngine::User& /*user*/, const GameEngine::LBSlotStateInfo& info)
{
    const CostData cost = OpenNowCost(info);
    _openNowButton->Set(cost.Cost, cost.Sprite);
    _openNowButton->SwitchColor(cost.HaveCurrency);
}

void LootBoxOpenModalPanel::SetTimer()
{
    _timeRemainingLabel->Text = _timeRemainingButton->Text =
        TimeSpanExtensions::TimerVisualisation(_info.RemainingTime, 20, *_timerShortCutData);
}

void LootBoxOpenModalPanel::AddButtonHandlers(LootBoxItem::Handler openNowHandler,
                                              std::function<void(int, Vector3)> startUnlockHandler, Vector3 pos)
{
    // The old handlers go first, or a tap would also act for boxes shown earlier. The lambdas keep
    // copies of the new handlers and of pos, but read _index and _info from the panel at the time
    // of the tap, so the open-now handler gets the slot as UpdateData last left it.
    _startUnlock->Clicked.Clear();
    _startUnlock->Clicked.Subscribe(this, [=, this] {
        startUnlockHandler(_index, pos);
        SetVisible(false, {}, true);
    });
    _openNowButton->RemoveHandler();
    _openNowButton->AddHandler([=, this] {
        openNowHandler(_info, _index, pos);
        SetVisible(false, {}, true);
    });
}

void LootBoxOpenModalPanel::Return()
{
    PreviousPanelRef = nullptr;
    SetVisible(false, {}, true);
}
}
