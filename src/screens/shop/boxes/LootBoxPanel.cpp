/*
 * Shows the player's loot-box slots and carries out what a tap asks for. SetData copies the slots
 * of the signed-in user into _stateInfos and the cards, and UpdateBoxes repeats that while the
 * panel is shown. A tap goes to BoxClick: an open box is opened for free at once, a closed or
 * opening one brings up the dialog, whose buttons lead back to StartOpeningLootBox and
 * OpenForCrystals. The requests share _isProcessing, so one runs at a time, and the cards are
 * refreshed once the answer is in.
 */
#include "screens/shop/boxes/LootBoxPanel.h"

#include "app/Bootstrap.h"
#include "app/BSExtensions.h"
#include "app/services/Metrics.h"
#include "app/session/Login.h"
#include "app/session/Net.h"
#include "engine/assets/ContentFields.h"
#include "engine/scene/Time.h"
#include "engine/widgets/Widget.h"
#include "model/meta/inventory/LootBoxItem.h"
#include "model/meta/inventory/LootBoxItemExtensions.h"
#include "model/meta/profile/GenericGameplayData.h"
#include "model/meta/profile/User.h"
#include "scene-toolkit/Extensions.h"
#include "screens/shop/boxes/BoxLook.h"
#include "screens/shop/boxes/LootBoxOpenModalPanel.h"
#include "screens/shop/NoResourcePanel.h"
#include "ui/dialogs/Busy.h"
#include "utility/ScopedFlag.h"

namespace Game
{
using namespace Engine;
using GameEngine::LBSlotState;

DESCRIBE(LootBoxPanel)
{
    BASE(BasePanel);
    FIELDS(_ref, _notResourcePanelRef, _lootboxOpeningPanelRef, _canvasGroup, _contentTr, _lootBoxItemTemplate);
}

void LootBoxPanel::Wake()
{
    _ref->Init(this);
    if (_contentTr->ChildCount() > 0) // a card that only shows the layout while authoring
        _contentTr->Child(0).Destroy();
    SetVisible(false, {}, true);
}

Task<> LootBoxPanel::SetVisible(bool visible, Callback callback, bool instant)
{
    _isActive = visible;
    if (visible)
    {
        // Switched off first, so that SetData switches the used cards on afresh and starts the
        // glow again for open boxes.
        for (const Ref<LootBoxItem>& card : items)
            card->SwitchActive(false);
        SetData();
    }
    return CanvasGroupeFade(_canvasGroup, visible, std::move(callback), instant);
}

void LootBoxPanel::Update()
{
    if (_isActive)
        UpdateBoxes(Time::RealDelta());
}

void LootBoxPanel::UpdateBoxes(float dtime)
{
    // The check comes before the addition: with frames of 0.2 s the counter reads 0, 0.2, 0.4 and
    // then 0.6, so the fourth call refreshes and SetData puts the counter back to 0.
    if (_counter > 0.5f)
        SetData();
    _counter += dtime;
}

void LootBoxPanel::SetData()
{
    _counter = 0;
    if (!Login::User)
        return;
    // The cards are made once, at the first refresh with a signed-in user, and then reused. One
    // handler per card is enough, since a card passes its current slot along.
    while (items.size() < CardCount)
    {
        LootBoxItem& card = *items.emplace_back(_lootBoxItemTemplate.Instantiate(_contentTr.Get()));
        card.SwitchActive(false);
        card.AddButtonHandler(std::bind_front(&LootBoxPanel::BoxClick, this));
    }

    _stateInfos = Utility::ToVector(GameEngine::LBGetStates(Login::User->Inventory));
    for (int i = 0; i < CardCount; ++i)
    {
        // With 3 states, cards 0 to 2 show and card 3 is off; states past CardCount are not shown.
        // Switching on comes before SetData because it resets the glow that SetData starts.
        items[i]->SwitchActive(i < std::ssize(_stateInfos));
        if (i < std::ssize(_stateInfos))
            items[i]->SetData(_stateInfos[i], i);
    }
}

bool LootBoxPanel::CheckIsHaveOpeningBox() const
{
    return std::ranges::count(_stateInfos, LBSlotState::Opening, &SlotInfo::State) > 0;
}

void LootBoxPanel::BoxClick(SlotInfo info, int index, Vector3 pos)
{
    if (info.State == LBSlotState::Open)
        OpenBox(info, index, Vector3(0));
    else if (info.State == LBSlotState::Closed || info.State == LBSlotState::Opening)
    {
        const auto dialog = _lootboxOpeningPanelRef->GetPanel<LootBoxOpenModalPanel>();
        dialog->SetPanel(index);
        // A lambda, because OpenForCrystals is overloaded and its bare address would be ambiguous;
        // this picks the overload that works out the price itself.
        const auto openNow = [this](SlotInfo slot, int slotIndex, Vector3 at) {
            OpenForCrystals(std::move(slot), slotIndex, at);
        };
        const auto startUnlock = std::bind_front(&LootBoxPanel::StartOpeningLootBox, this);
        dialog->AddButtonHandlers(openNow, startUnlock, pos);
    }
}

void LootBoxPanel::StartOpeningLootBox(int index, Vector3 pos)
{
    StartOpenLootBoxAsync(index, pos);
}

Task<> LootBoxPanel::StartOpenLootBoxAsync(int index, Vector3 pos)
{
    // No await stands between this check and the setting of the flag, so a second tap finds it
    // set. The scope clears it again however the coroutine ends.
    if (_isProcessing)
        co_return;
    const Utility::ScopedFlag processing(_isProcessing);
    const BusyScope busy(pos);
    const auto answer = co_await Net::Instance().UserProfileApi->ApiUserProfileLbStartOpenIndexPostAsync(index);
    BSExtensions::LogError(BSExtensions::Handle(answer, true), "");
    SetData();
    _lootboxOpeningPanelRef->Value->SetVisible(false, {}, true);
}

void LootBoxPanel::OpenForCrystals(SlotInfo info, int index, Vector3 pos)
{
    int crystals = 0;
    // The call fills in the price for the slot as passed; that price decides whether the balance
    // is enough, and it is the amount the no-resource panel gets.
    if (!GameEngine::CanOpenLootBoxCrystals(info, crystals))
        return;
    if (!UICurrencyUtils::CrystalsCost(crystals).HaveCurrency)
        return _notResourcePanelRef->GetPanel<NoResourcePanel>()->SetPanel(EProductType::CRYSTALS, crystals);
    OpenForCristalsRecalc(std::move(info), index, pos);
}

// The price is taken again from the clock: the dialog may have stood open for a while.
void LootBoxPanel::OpenForCristalsRecalc(SlotInfo info, int index, Vector3 pos)
{
    info.Update();
    // Read into a local before info is moved away below: the order in which the arguments of one
    // call are evaluated is not fixed.
    const int cost = OpenNowCost(info).Cost;
    OpenForCrystals(std::move(info), index, cost, pos);
    _lootboxOpeningPanelRef->Value->SetVisible(false, {}, true);
}

Task<> LootBoxPanel::OpenForCrystals(SlotInfo info, int index, int cost, Vector3 pos)
{
    return OpenBox(std::move(info), index, pos, cost);
}

Task<> LootBoxPanel::OpenBox(SlotInfo info, int index, Vector3 pos, std::optional<int> crystals)
{
    if (_isProcessing)
        co_return;
    const Utility::ScopedFlag processing(_isProcessing);
    BusyScope busy(pos);
    auto& api = *Net::Instance().UserProfileApi;
    const auto answer = co_await (crystals ? api.ApiUserProfileLbOpenCrystalsIndexCrystalsPostAsync(index, *crystals)
                                           : api.ApiUserProfileLbOpenFreeIndexPostAsync(index));
    BSExtensions::Data data;
    BSExtensions::Parse(answer, data);
    BSExtensions::LogError(BSExtensions::HandleParsed(answer, data, true), "");
    busy.Release();
    // At once, so that the card of a box that is gone cannot be tapped again.
    SetData();
    // After a refusal or a lost answer the cards are already refreshed, and neither a reward
    // screen nor a metric follows.
    if (!answer || !answer->Succeeded)
        co_return;

    // This is the box as it was at the tap, kept by value across the wait; the slots were read
    // again above and may no longer hold it.
    Bootstrap::Instance->ShowRewardReport({GameEngine::RewardSource::LootBox, info});
    const GameEngine::LootBoxPrototype& box = *info.LootBoxItem->Prototype();
    Metrics::Instance->LBGetReward(box);
    if (crystals)
        Metrics::Instance->PurchaseWithCrystals_LootBox_Open(*crystals, box);
    Metrics::Instance->ReceiveReward_LootBox(data ? data->RewardReport : nullptr, box);
}
}
