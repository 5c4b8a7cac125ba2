/*
 * Offers a random reward in return for a video ad or for crystals, and shows the candidates on a
 * turning carousel. UpdateState reads the draw of the signed-in user, checks it and builds the
 * cards; Update then turns them and keeps the buttons, the countdown and the price current. A tap
 * goes through OnGetRewardClick to GetRewardRoutine, which shows the ad if one is due, asks the
 * server, shows the reward and calls UpdateState for the next draw. Unusable data and failed ads
 * end in ErrorHandler, which leaves the screen.
 */
#include "screens/shop/rewards/RandomRewardPanel.h"

#include "app/Bootstrap.h"
#include "app/BSExtensions.h"
#include "app/services/AdsManager.h"
#include "app/services/Metrics.h"
#include "app/session/Login.h"
#include "app/session/Net.h"
#include "engine/assets/ContentFields.h"
#include "engine/async/Wait.h"
#include "engine/scene/Time.h"
#include "engine/widgets/Control.h"
#include "engine/widgets/Label.h"
#include "model/meta/database/Database.h"
#include "model/meta/database/DBConfig.h"
#include "model/meta/inventory/CurrencyItem.h"
#include "model/meta/profile/GenericGameplayData.h"
#include "model/meta/profile/User.h"
#include "model/meta/rewards/RandomRewardPlace.h"
#include "model/meta/rewards/RewardReport.h"
#include "model/meta/shop/ShopItemCost.h"
#include "scene-toolkit/Extensions.h"
#include "screens/map/MapPanel.h"
#include "screens/shop/CommonTexts.h"
#include "screens/shop/NoResourcePanel.h"
#include "screens/UICurrencyUtils.h"
#include "ui/controls/CostCustomButton.h"
#include "ui/dialogs/Busy.h"
#include "ui/dialogs/MessagePanel.h"
#include "ui/navigation/NavigationManager.h"
#include "ui/text/TimeSpanExtensions.h"
#include "utility/Log.h"

namespace Game
{
using namespace GameEngine;
using Engine::Task;
using Utility::Log;

namespace
{
// Worked out anew at each call from the signed-in user, so a caller that needs one price across a
// wait has to keep the result, as GetRewardRoutine does.
RandomRewardCost CurrentCost()
{
    return RandomRewardPlaceSpan::GetRandomRewardCost(Login::RequireUser());
}

int Crystals()
{
    return UICurrencyUtils::Balance(Database::DBConfig().CrystalsGuid());
}

// Takes the first line that is not marked BeforeExchange. A missing report, or one with no such
// line, gives a default RewardInfo.
RewardInfo FirstKeptLine(const std::shared_ptr<RewardReport>& report)
{
    if (report)
        for (const RewardInfo& line : report->Rewards)
            if (line.ExchangeType != ExchangeType::BeforeExchange)
                return line;
    return {};
}
}

DESCRIBE(RandomRewardPanel)
{
    BASE(BasePanel);
    FIELDS(_ref, _noResourcePanelRef, _backButton, _watchTimer, _hint, _getRewardButton, _getRewardButtonCG,
           _carouselItemTemplate, _carouselItemContainerTr, _watchTimerGo, _watchButtonGo, _boostRewardButton,
           _answerLocal, _errorLocal, _invalidRewardLocal, _timeShortCutData, watchButtonDefaultAlpha,
           watchButtonDisableAlpha, carouselData);
}

void RandomRewardPanel::Wake()
{
    _ref->Init(this);
    // False asks for the draw that an ad pays for, true for the one that crystals pay for.
    _getRewardButton->Clicked.Subscribe(this, [this] { OnGetRewardClick(false); });
    _boostRewardButton->AddHandler([this] { OnGetRewardClick(true); });
    _backButton->Clicked.Subscribe(this, &RandomRewardPanel::OnBackClick);
    Navigator().NavigationData().AddRule(_ref, [this](RuleContext& context) { ApplyRule(context); });
    SetVisible(false, {}, true);
}

// Keeps the PrevHide of a Show that the map sent, and puts it in as NewShow on any other action
// the map sends. Events from other senders change nothing.
void RandomRewardPanel::ApplyRule(RuleContext& context)
{
    if (!context.EventArgs.SenderIs<MapPanel>())
        return;
    if (context.NavigateAction == NavigateAction::Show)
        _prevHideAction = context.Args.PrevHide;
    else
        context.Args.NewShow = _prevHideAction;
}

Task<> RandomRewardPanel::SetVisible(bool visible, Callback callback, bool instant)
{
    Owner().SetActive(visible);
    if (visible)
        UpdateState();
    return SwitchObject(visible, std::move(callback), instant);
}

void RandomRewardPanel::UpdateState()
{
    // Stays false until the draw is checked and the carousel is built, so the early return below
    // leaves it off.
    isActive = false;
    _timer = carouselData->carouselTimerPeriod;
    // The new, empty list goes in before the old cards are destroyed, so CarouselRotate has no
    // reference left to them.
    _carouselList.emplace();
    Utility::SceneKit::DestroyChilds(*_carouselItemContainerTr);

    const auto& config = Database::DBConfig().RandomRewardPlaceConfig;
    const auto& draw = Login::RequireUser().RandomRewardPlaceSpan;
    // These checks cover what the code below uses without asking: the config with its cost, and
    // the draw that BuildCarousel reads.
    if (!config || !draw || !draw->IsValid(*config) || !config->Cost || config->Cost->Main().IsEmpty())
        return ErrorHandler(true);

    // Must be set before DataUpdate, which looks up the player's free draws by this id.
    _currGUID = config->Cost->Main().Currency->Guid;
    if (const CurrencyCost paid = CurrentCost().PaidCost; paid.Currency)
    {
        _boostRewardButton->Set(paid.Amount, CurrencyIcon(*paid.Currency));
        // The buttons compare the crystal balance with this stored amount; the request itself
        // takes its price from CurrentCost.
        _rewardBoostCost = paid.Amount;
    }
    DataUpdate();
    BuildCarousel();
    isActive = true;
}

void RandomRewardPanel::BuildCarousel()
{
    const std::vector<int>& indexes = Login::RequireUser().RandomRewardPlaceSpan->RewardsIndexes;
    _rewardCount = static_cast<int>(indexes.size());
    // The row is centred on x = 0. With 5 rewards and a step of 100 the limit is 200, the cards
    // stand at -200, -100, 0, 100 and 200, and the centre index is 2. With 4 rewards the limit is
    // 150, no card stands at 0, and the index is just 0.
    _step = Engine::Box::Of(&_carouselItemTemplate.Prototype())->Size().x + carouselData->carouselIndent;
    _isOddCount = _rewardCount % 2 == 1;
    _centerElementIndex = _isOddCount ? (_rewardCount + 1) / 2 - 1 : 0;
    const float limit = _step * static_cast<float>(_rewardCount - 1) / 2;

    for (int i = 0; i < _rewardCount; ++i)
    {
        const auto& candidate = Database::DBConfig().RandomRewardPlaceConfig->RewardConfigs.at(indexes[i]).Value;
        const auto currency = candidate ? Database::Get<CurrencyPrototype>(candidate->Guid) : nullptr;
        // A reward without a known currency leaves a gap: the others keep the index and the place
        // they would have had, and _rewardCount still counts it.
        if (!currency)
            continue;
        CarouselItem& item = CreateCarouselItem(i, limit, -limit);
        _carouselList->emplace_back(item);
        item.SetData(*currency, candidate->Amount);
    }
}

CarouselItem& RandomRewardPanel::CreateCarouselItem(int index, float rigtLimitX, float leftLimitX)
{
    CarouselItem& item = _carouselItemTemplate.Instantiate(_carouselItemContainerTr.Get());
    item.index = index;
    item.SetMovingData(rigtLimitX, leftLimitX, IsCenter(index));
    item.Owner().SetLocalPosition({leftLimitX + _step * static_cast<float>(index), 0, 0});
    return item;
}

void RandomRewardPanel::Update()
{
    if ((!isActive && !_carouselList) || !Login::User)
        return;
    if (_timer > 0)
        _timer -= Engine::Time::Delta();
    else
    {
        CarouselRotate();
        _timer = carouselData->carouselTimerPeriod;
    }
    // DataUpdate decides whether the paid button shows, and SetLaunchButton skips a hidden one; in
    // this order a button that has just appeared gets its price in the same frame.
    DataUpdate();
    SetLaunchButton();
}

void RandomRewardPanel::CarouselRotate()
{
    for (const auto& item : *_carouselList)
    {
        // Each index goes down by one and 0 wraps to the end: with 5 rewards, 3 becomes 2 and 0
        // becomes 4. The target position is one step to the left even for the card that wraps; the
        // limits were given to the card in CreateCarouselItem.
        item->index = (item->index > 0 ? item->index : _rewardCount) - 1;
        item->Move(item->Owner().LocalPosition() - Engine::Vector3(_step, 0, 0), IsCenter(item->index));
    }
}

void RandomRewardPanel::DataUpdate()
{
    ControlUpdate(UICurrencyUtils::GetCurrencyValue(Login::RequireUser(), _currGUID));
}

// `currItem` holds the free draws left, and the time until the next one.
void RandomRewardPanel::ControlUpdate(const std::shared_ptr<CurrencyItem>& currItem)
{
    // Three cases follow. With free draws left, the hint and the free button show. With none left
    // but a paid draw on offer, the paid button takes the free one's place beside the countdown.
    // With neither, the free button stays visible but disabled, again with the countdown. A null
    // item counts as no free draws.
    const bool free = currItem && currItem->Quantity() > 0;
    const bool paid = !free && CurrentCost().IsPaidAvailable;

    _hint->SetEnabled(free);
    _watchTimerGo->SetActive(!free);
    _watchButtonGo->SetActive(!paid);
    _boostRewardButton->SwitchActive(paid);
    // Behind the paid button the free one keeps its state.
    if (free != _getRewardButton->Interactable() && (free || !paid))
        UpdateWatchButtonState(free);
    if (!free)
        TimerUpdate(currItem);
}

void RandomRewardPanel::TimerUpdate(const std::shared_ptr<CurrencyItem>& currItem)
{
    _watchTimer->Text = TimeSpanExtensions::TimerVisualisation(currItem ? currItem->Timer() : Utility::TimeSpan(), 20,
                                                               *_timeShortCutData);
}

void RandomRewardPanel::UpdateWatchButtonState(bool isInteractable)
{
    _getRewardButton->SetInteractable(isInteractable);
    _getRewardButtonCG->Alpha = isInteractable ? watchButtonDefaultAlpha : watchButtonDisableAlpha;
}

void RandomRewardPanel::SetLaunchButton()
{
    if (!_boostRewardButton->Owner().IsActiveSelf())
        return;
    // A price of 0 hides the cost part of the button and needs no colour or amount.
    _boostRewardButton->SwitchActiveCostObject(_rewardBoostCost != 0);
    if (_rewardBoostCost == 0)
        return;
    _boostRewardButton->SwitchColor(Crystals() >= _rewardBoostCost);
    if (!_boostRewardButton->IsInit())
        _boostRewardButton->Set(_rewardBoostCost, UICurrencyUtils::CrystalsCost(_rewardBoostCost).Sprite);
    // Rewrites the amount and keeps the icon.
    _boostRewardButton->Set(_rewardBoostCost);
}

void RandomRewardPanel::OnGetRewardClick(bool isPaid)
{
    // Compares with the price stored by UpdateState. When the crystals fall short, the screen goes
    // back and the offer of more crystals opens for that amount; no request is sent.
    if (isPaid && Crystals() < _rewardBoostCost)
    {
        OnBackClick();
        _noResourcePanelRef->GetPanel<NoResourcePanel>()->SetPanel(EProductType::CRYSTALS, _rewardBoostCost);
    }
    else
        GetRewardRoutine(isPaid);
}

Task<> RandomRewardPanel::GetRewardRoutine(bool isPaid)
{
    // Read once, before the ad and the request, so that the request and the metrics speak of the
    // same price even though UpdateState moves on to the next draw before the metrics are sent.
    // The isPaid argument only decides whether an ad comes first.
    const RandomRewardCost cost = CurrentCost();
    BusyScope busy(_getRewardButton->Owner().Position());
    if (!isPaid && !co_await WatchAd())
        co_return;

    // A copy and not a reference, because handling the answer can replace the user's draw; the
    // refusal branch below compares the two.
    const auto asked = Login::RequireUser().RandomRewardPlaceSpan;
    const WebClient::GetRandomRewardRequest request{cost.IsPaid, cost.PaidCost.Amount, cost.PaidBuyCount};
    const auto answer = co_await Net::Instance().UserProfileApi->ApiUserProfileGetRandomRewardPostAsync(request);
    BSExtensions::Data data;
    BSExtensions::Parse(answer, data);
    BSExtensions::LogError(BSExtensions::HandleParsed(answer, data, true), "Get random reward");
    busy.Release();
    if (!answer || !answer->Succeeded)
    {
        // A refusal can bring the server's copy of the player with another draw than the one shown: when the answer
        // to a granted draw was lost, say. The screen then shows that draw and the price that the next tap is charged.
        const auto& held = Login::RequireUser().RandomRewardPlaceSpan;
        if (data && data->User && asked && held &&
            (held->RewardsIndexes != asked->RewardsIndexes || held->PaidBuyCount != asked->PaidBuyCount))
            UpdateState();
        co_return;
    }

    Bootstrap::Instance->ShowRewardReport();
    // The reward is on show by now, and the carousel is rebuilt for the next draw. The report may
    // be null from here on, which FirstKeptLine allows for.
    UpdateState();
    const auto report = data ? data->RewardReport : nullptr;
    Metrics::Instance->WatchAd_Fortune(FirstKeptLine(report), cost);
    Metrics::Instance->PurchaseWithCrystals_Fortune(cost);
    Metrics::Instance->ReceiveReward_Fortune(report, cost);
}

// Gives true only when the ad reports success. For any other outcome ErrorHandler has already
// begun to leave the screen, so the caller just stops. An error also brings up a message, while a
// result that is neither success nor error goes back without one.
Task<bool> RandomRewardPanel::WatchAd()
{
    Result ad;
    try
    {
        ad = co_await AdsManager::TryShowVideoAdAsync();
    }
    catch (const std::exception& error)
    {
        // An ad that throws is logged before the screen gives up; one that answers with an error, after.
        Log::E(std::string("GetRandomReward ads error ") + error.what());
        ErrorHandler(true);
        co_return false;
    }

    if (ad.Type != ResultType::Succeded)
        ErrorHandler(ad.Type == ResultType::Error);
    if (ad.Type == ResultType::Error)
        Log::E("GetRandomReward ads error " + ad.Error.value_or(""));
    co_return ad.Type == ResultType::Succeded;
}

void RandomRewardPanel::ErrorHandler(bool displayError)
{
    // Going back happens in either case; displayError only adds the message and the log line.
    isActive = false;
    // An unusable draw is found while the navigator is still showing this screen, and it would refuse to go back.
    Engine::WaitUntil([this] { return !Navigator().IsBusy(); }).Then([this] { OnBackClick(); });
    if (!displayError)
        return;
    RunErrorMessagePanel();
    Log::E("Invalid random reward data");
}

Task<> RandomRewardPanel::RunErrorMessagePanel()
{
    // A shell that is going has no message box left to show it on.
    const Engine::CancellationToken token = Bootstrap::DestroyToken();
    // Asked before Bootstrap::Instance is touched. The same token goes on to RunMessage, so the
    // request can also reach a message that is already open.
    if (token.IsCancellationRequested())
        co_return;
    co_await Bootstrap::Instance->MessagePanel().RunMessage(
        MessagePanel::MessageOptions::Simple(_errorLocal.Value(), _invalidRewardLocal.Value(),
                                             _answerLocal->Ok.Value()),
        token);
}

void RandomRewardPanel::OnBackClick()
{
    Navigator().Back(this);
}
}
