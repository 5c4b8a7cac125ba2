/*
 * Walks the player through one reward report: the opening of the box, if there was one, then the
 * cards in turn, then a grid in which rewards may be doubled for an ad. ShowRewards drives this as
 * a coroutine that sleeps in WaitFor until a button handler sets _continue or _collect. A cell
 * copies its look from the card before the card is destroyed, and keeps its own copy of its report
 * line. After a doubling the whole report is replaced and the cells read their lines again.
 * SetVisible resets the panel, so it belongs before ShowRewards, not during it.
 */
#include "screens/shop/rewards/RewardPanel.h"

#include "app/BSExtensions.h"
#include "app/services/AdsManager.h"
#include "app/services/Metrics.h"
#include "app/session/Login.h"
#include "app/session/Net.h"
#include "data-assets/visuals/IRewardVisualWrapper.h"
#include "data-assets/visuals/VisualIdWrapper.h"
#include "engine/assets/ContentFields.h"
#include "engine/async/Wait.h"
#include "engine/widgets/Control.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/Label.h"
#include "engine/widgets/Layout.h"
#include "model/meta/database/Database.h"
#include "model/meta/database/DBConfig.h"
#include "model/meta/inventory/CurrencyItem.h"
#include "model/meta/inventory/LootBoxPrototype.h"
#include "model/meta/inventory/ShipItem.h"
#include "model/meta/inventory/WeaponItem.h"
#include "model/meta/profile/GenericGameplayData.h"
#include "model/meta/profile/User.h"
#include "model/meta/shop/ShopItemCost.h"
#include "scene-toolkit/Extensions.h"
#include "screens/shop/boxes/LootBoxAnimItem.h"
#include "screens/shop/rewards/RewardDisplay.h"
#include "screens/UICurrencyUtils.h"
#include "ui/dialogs/Busy.h"
#include "ui/text/TimeSpanExtensions.h"
#include "utility/Log.h"
#include "utility/ScopedFlag.h"
#include "utility/text/Format.h"

namespace Game
{
using namespace GameEngine;
using Engine::Task;
using Utility::Format;
using Utility::Log;

DESCRIBE(RewardGridData)
{
    BASE(WindowedDataAsset);
    FIELDS(minColumnLimit, rowLimit, x8Grid, x6Grid);
}

DESCRIBE(RewardGridDisplay)
{
    BASE(Engine::Component);
    FIELDS(visualModule, _canDoubleModule, _doubleButton);
}

DESCRIBE(RewardPanel)
{
    BASE(BasePanel);
    FIELDS(_ref, _blockerButton, _rewardVisualHolder, _rewardGrid, _lootBoxAnimItem, _tapToGetRewardHint,
           _doubleRewardHint, _doubleRewardTimerHint, _doubleRewardModule, _watchAdButtonCG, _watchAdButton,
           _collectButton, _doubleRewardTimer, _rewardGridDisplaySmallTemplate, _rewardGridDisplayBigTemplate,
           _rewardGridData, _gridLayout, _timeShortCutData, watchButtonDefaultAlpha, watchButtonDisableAlpha);
}

void RewardGridDisplay::Wake()
{
    _doubleButton->Clicked.Subscribe(this, &RewardGridDisplay::OnDoubleButtonClick);
}

// The reset comes first because it would hide parts that the copy switches on. The panel and the
// index are set before UpdateState, which uses both to fetch the report line.
void RewardGridDisplay::Init(RewardPanel& rewardPanel, const RewardDisplay& rewardDisplay, int index, bool adsAvailable)
{
    visualModule->ResetModule();
    InitVisualModule(rewardDisplay.VisualModule());
    _rewardPanel = rewardPanel;
    Index = index;
    UpdateState(adsAvailable);
}

// The cell shows what the card showed.
void RewardGridDisplay::InitVisualModule(const RewardVisualModule& module)
{
    visualModule->CopyFrom(module);
}

// Takes a fresh copy of the line, since the panel swaps in a new report after a doubling. The ad
// offer needs both an available view and a line that can be doubled; the x2 mark depends on the
// line alone, so a doubled reward keeps it when the views run out.
void RewardGridDisplay::UpdateState(bool adsAvailable)
{
    RewardInfo = _rewardPanel->GetRewardInfo(Index);
    const bool can = adsAvailable && RewardInfo.DoubleState == DoubleState::CanDouble;
    visualModule->adsIconImage->SetEnabled(can);
    visualModule->x2IconImage->SetEnabled(RewardInfo.DoubleState == DoubleState::Doubled);
    _canDoubleModule->SetActive(can);
    _doubleButton->SetInteractable(can);
    can ? visualModule->SetAdsBack() : visualModule->ReturnActiveBack();
}

void RewardGridDisplay::OnDoubleButtonClick()
{
    if (RewardInfo.DoubleState == DoubleState::CanDouble)
        _rewardPanel->GetDoubleReward(Index, Owner().Position());
}

void RewardPanel::Wake()
{
    _ref->Init(this);
    _blockerButton->Clicked.Subscribe(this, &RewardPanel::OnContinue);
    _watchAdButton->Clicked.Subscribe(this, &RewardPanel::OnWatchAdClick);
    _collectButton->Clicked.Subscribe(this, &RewardPanel::OnCollectClick);
    _lootBoxAnimItem->Init();
    SetVisible(false, {}, true);
}

Task<> RewardPanel::SetVisible(bool visible, Callback, bool instant)
{
    ResetPanel();
    _lootBoxAnimItem->SwitchActive(false);
    return SwitchObject(visible, {}, instant);
}

void RewardPanel::ResetPanel()
{
    _doubleRewardModule->SetActive(false);
    _tapToGetRewardHint->Owner().SetActive(false);
    _doubleRewardHint->Owner().SetActive(false);
    _doubleRewardCurrencyItem = nullptr;
    _isAdsAwailable = _isAdsTimer = false;
}

// The user and the report are taken by value so that the coroutine holds a share of each across
// its waits. A second call during a running show logs an error and leaves the first alone.
Task<> RewardPanel::ShowRewards(std::shared_ptr<User> user, std::shared_ptr<RewardReport> rewardReport,
                                RewardSourceContext context)
{
    if (_running)
        co_return Log::E("Show rewards already running");

    const Utility::ScopedFlag running(_running);
    const int count = static_cast<int>(Utility::Require(rewardReport, "The reward report").Rewards.size());
    ClearShow(); // in case the last show ended in an error
    _lootBoxAnimItem->CountText("");
    _rewardReport = std::move(rewardReport);
    // Needs the new report in place, as it counts the lines that can be doubled, and comes before
    // the queue, which hands the resulting flag to each new cell.
    CheckAdsAvailable();
    _rewardGrid->SetActive(false);
    _doubleRewardModule->SetActive(false);
    _tapToGetRewardHint->Owner().SetActive(true);
    SetRewardGrid(count);

    co_await PlayFirstRewardAnim(count - 1, context);
    co_await ShowQueue(user);
    _tapToGetRewardHint->Owner().SetActive(false);
    co_await PlaySecondRewardAnim(context);

    // With a doubling on offer only the collect button ends the show; a tap on the blocker does
    // not. Otherwise the grid closes on a tap, and a report of exactly one line ends without a
    // grid.
    if (_rewardReport->HaveDouble)
    {
        UpdateWatchButtonState();
        _rewardGrid->SetActive(true);
        _doubleRewardModule->SetActive(true);
        co_await WaitFor(_collect);
    }
    else if (count != 1)
    {
        _rewardGrid->SetActive(true);
        co_await WaitFor(_continue);
    }
    ClearShow();
}

// Shows the cards in report order and fills the inactive grid behind them. The number on the box
// is the lines still to come: with three lines it reads 2, 1, 0. A BeforeExchange line or one
// without a card gets neither a tap nor a cell, yet still counts down.
Task<> RewardPanel::ShowQueue(std::shared_ptr<User> user)
{
    const int count = static_cast<int>(_rewardReport->Rewards.size());
    for (int i = 0; i < count; ++i)
    {
        _lootBoxAnimItem->CountText(std::to_string(count - 1 - i));
        const RewardInfo line = GetRewardInfo(i);
        if (line.ExchangeType == ExchangeType::BeforeExchange)
            continue;
        const Engine::Ref<RewardDisplay> card = ShowReward(*user, line);
        if (!card)
        {
            Log::E(Format("Reward not displayed. Type: {0} GUID: {1}", line.RewardType, line.RewardGuid));
            continue;
        }

        co_await WaitFor(_continue);
        // A single reward that may be doubled needs its cell too: the watch button doubles cells.
        if (count > 1 || _rewardReport->HaveDouble)
        {
            RewardGridDisplay& cell = _rewardGridDisplayTemplate.Instantiate(_rewardGrid.Get());
            cell.Init(*this, *card, i, _isAdsAwailable);
            _rewardGridDisplays.emplace_back(cell);
        }
        // Only now may the card go: the cell's Init has copied its pictures and amount.
        card->Owner().Destroy();
    }
}

// Finds the item behind the line, takes the card template from its visual and lets the matching
// Init fill the new card. Currencies, ships and weapons have to be in the user's inventory; a box
// is looked up in the database by its prototype. On null, ShowQueue logs the line and moves on.
RewardDisplay* RewardPanel::ShowReward(const User& user, const RewardInfo& rewardInfo)
{
    // The template is checked before anything is created, so a failed lookup leaves no empty card
    // in the holder. `fill` runs before this returns, so the lambdas below may capture locals by
    // reference.
    const auto deal = [this](VisualId visualId, auto fill) -> RewardDisplay* {
        const auto* visual = dynamic_cast<const IRewardVisualWrapper*>(VisualIdExtensions::Get(visualId));
        if (!visual || !visual->GetRewardDisplayTemplate())
            return nullptr;
        RewardDisplay& card = visual->GetRewardDisplayTemplate().Instantiate(_rewardVisualHolder.Get());
        fill(card);
        return &card;
    };

    const std::string& guid = rewardInfo.RewardGuid;
    switch (rewardInfo.RewardType)
    {
    case RewardType::Currency:
        if (const auto item = user.Inventory.GetValue<CurrencyItem>(guid))
            return deal(item->Prototype()->VisualId, [&](RewardDisplay& card) {
                item->Prototype()->IsFragments ? card.InitFragments(user, *item, rewardInfo)
                                               : card.Init(*item, rewardInfo);
            });
        return nullptr;
    case RewardType::StaticItem:
        if (const auto ship = user.Inventory.GetValue<ShipItem>(guid))
            return deal(ship->VisualId(), [&](RewardDisplay& card) { card.Init(*ship, rewardInfo); });
        if (const auto weapon = user.Inventory.GetValue<WeaponItem>(guid))
            return deal(weapon->VisualId(), [&](RewardDisplay& card) { card.Init(*weapon, rewardInfo); });
        if (const auto other = user.Inventory.GetValue<StaticItem>(guid))
            Log::E("Unsupported reward item type " + other->SubType());
        return nullptr;
    case RewardType::Lootbox:
        if (const auto box = Database::Get<LootBoxPrototype>(guid))
            return deal(box->VisualId, [&](RewardDisplay& card) { card.Init(*box); });
        return nullptr;
    default: return Log::E<RewardDisplay*>(Format("Unsupported reward type {0}", rewardInfo.RewardType), nullptr);
    }
}

// Returns at once for a show that does not come from a box. While the box moves, _isAnimProgress
// lets a tap cut the movement short.
Task<> RewardPanel::PlayFirstRewardAnim(int counter, RewardSourceContext context)
{
    if (context.resource != RewardSource::LootBox)
        co_return;
    _lootBoxAnimItem->SetData(context.boxInfo);
    const Utility::ScopedFlag animating(_isAnimProgress);
    _lootBoxAnimItem->SwitchActive(true);
    co_await _lootBoxAnimItem->BoxAnimMoveToActiveDownPosition();
    _lootBoxAnimItem->CountText(std::to_string(counter));
}

Task<> RewardPanel::PlaySecondRewardAnim(RewardSourceContext context)
{
    if (context.resource != RewardSource::LootBox)
        co_return;
    _lootBoxAnimItem->CountText("");
    const Utility::ScopedFlag animating(_isAnimProgress);
    co_await _lootBoxAnimItem->BoxAnimMoveToActiveUpPosition();
}

// A tap counts only for the wait during which it is made.
Task<> RewardPanel::WaitFor(bool& flag)
{
    // This is no coroutine: the flag is cleared at the call itself. The wait keeps a reference to
    // it, so pass a field, not a local.
    flag = false;
    return Engine::WaitUntil([&flag] { return flag; });
}

// Picks the cell size by whether the lines fit the smaller number of columns. With 3 columns and 2
// rows, 6 lines fit and get big cells in 3 columns; 7 do not, and get small cells in 4.
void RewardPanel::SetRewardGrid(int count)
{
    const bool big = _rewardGridData->minColumnLimit * _rewardGridData->rowLimit >= count;
    _gridLayout->Columns = _rewardGridData->minColumnLimit + (big ? 0 : 1);
    _gridLayout->Cell = big ? _rewardGridData->x6Grid : _rewardGridData->x8Grid;
    _rewardGridDisplayTemplate = big ? _rewardGridDisplayBigTemplate : _rewardGridDisplaySmallTemplate;
}

void RewardPanel::ClearShow()
{
    _rewardGridDisplays.clear();
    Utility::SceneKit::DestroyChilds(*_rewardVisualHolder);
    Utility::SceneKit::DestroyChilds(*_rewardGrid);
}

// A tap during a box movement finishes it at once, and the exchange lets just the first tap do so.
// The _continue set here is cleared by the next WaitFor, so skipping the opening does not dismiss
// the first card too.
void RewardPanel::OnContinue()
{
    _continue = true;
    if (std::exchange(_isAnimProgress, false))
        _lootBoxAnimItem->SetInstantState();
}

void RewardPanel::Update()
{
    if (!_isAdsTimer || !_doubleRewardCurrencyItem)
        return;
    if (const Utility::TimeSpan wait = _doubleRewardCurrencyItem->Timer(); wait == Utility::TimeSpan::Zero())
        CheckAdsAvailable();
    else
        _doubleRewardTimer->Text = TimeSpanExtensions::TimerVisualisation(wait, 20, *_timeShortCutData);
}

// An ad view is one unit of the currency in the doubling cost: with at least one, doubling is
// offered, and with none the timer runs, so the two flags end up opposite. With no cost, no
// logged-in player or no such currency item the flags keep their values and Update has nothing to
// count.
void RewardPanel::CheckAdsAvailable()
{
    const auto& cost = Database::DBConfig().DoubleRewardCost;
    const auto currency = cost ? cost->Main().Currency : nullptr;
    _doubleRewardCurrencyItem =
        currency && Login::User ? UICurrencyUtils::GetCurrencyValue(*Login::User, currency->Guid) : nullptr;
    if (!_doubleRewardCurrencyItem)
        return;

    _isAdsAwailable = _doubleRewardCurrencyItem->Quantity() >= 1;
    _isAdsTimer = !_isAdsAwailable;
    _doubleRewardTimer->Owner().SetActive(_isAdsTimer);
    _doubleRewardTimerHint->Owner().SetActive(_isAdsTimer);
    _doubleRewardHint->Owner().SetActive(_isAdsAwailable);
    // With views left, a button that nothing can be doubled with keeps whatever state it had.
    if (!_isAdsAwailable)
        SetWatchButton(false);
    else if (GetDoubleRewardCount() > 0)
        SetWatchButton(true);
    UpdateGridItems();
}

void RewardPanel::UpdateGridItems()
{
    for (const auto& cell : _rewardGridDisplays)
        cell->UpdateState(_isAdsAwailable);
}

int RewardPanel::GetDoubleRewardCount() const
{
    return static_cast<int>(
        std::ranges::count(_rewardReport->Rewards, DoubleState::CanDouble, &RewardInfo::DoubleState));
}

void RewardPanel::UpdateWatchButtonState()
{
    SetWatchButton(_isAdsAwailable && GetDoubleRewardCount() > 0);
}

void RewardPanel::SetWatchButton(bool usable)
{
    _watchAdButton->SetInteractable(usable);
    _watchAdButtonCG->Alpha = usable ? watchButtonDefaultAlpha : watchButtonDisableAlpha;
}

void RewardPanel::OnWatchAdClick()
{
    const auto target = std::ranges::find(_rewardGridDisplays, DoubleState::CanDouble,
                                          [](const auto& cell) { return cell->RewardInfo.DoubleState; });
    if (target != _rewardGridDisplays.end())
        GetDoubleReward((*target)->Index, _watchAdButton->Owner().Position());
}

void RewardPanel::GetDoubleReward(int index, Engine::Vector3 pos)
{
    if (!_collect)
        GetDoubleRewardRoutine(index, pos);
}

// Plays the ad, then asks the server to double the line, named by its index in the report. A
// failed ad ends the routine before any request. The busy scope is a local, so it ends on every
// way out.
Task<> RewardPanel::GetDoubleRewardRoutine(int index, Engine::Vector3 pos)
{
    const BusyScope busy(pos);
    if (const Result ad = co_await AdsManager::TryShowVideoAdAsync(); ad.Type != ResultType::Succeded)
        co_return Log::E("GetDoubleReward ads error " + ad.Error.value_or(""));
    Metrics::Instance->WatchAd_DoubleReward(GetRewardInfo(index));

    const auto response = co_await Net::Instance().UserProfileApi->ApiUserProfileGetDoubleRewardIndexPostAsync(index);
    BSExtensions::Data data;
    BSExtensions::Parse(response, data);
    // Has to run before the report is read from Login, as the answer may bring a new copy of the
    // player.
    BSExtensions::LogError(BSExtensions::HandleParsed(response, data, true), "Double reward");
    if (!response || !Login::RequireUser().DoubleRewardrReport)
        co_return;
    // A refusal may bring the server's copy of the player, whose report is ahead of the one shown when the answer to
    // an earlier doubling was lost: its lines then show what was doubled. Without a copy, or with a report of other
    // lines, the screen stays as it was.
    const auto& held = Login::RequireUser().DoubleRewardrReport;
    if (!response->Succeeded && (!data || !data->User || held->Rewards.size() != _rewardReport->Rewards.size()))
        co_return;
    // The report is swapped first because both calls below read it. CheckAdsAvailable refreshes
    // the cells; UpdateWatchButtonState then disables the button if the last line has been
    // doubled, a case in which CheckAdsAvailable leaves it as it was.
    _rewardReport = held;
    CheckAdsAvailable();
    UpdateWatchButtonState();
}
}
