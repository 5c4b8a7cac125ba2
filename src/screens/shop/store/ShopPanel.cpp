/*
 * Runs the shop screen: it builds the tabs, shows one at a time and carries a card's tap through
 * to the purchase. ShopInit has to come first, as it fetches the manager that the rest uses. Each
 * opening lets the manager unlock groups, then adds lists for those now open and fills the
 * existing ones again. A tap goes through the check of the balance, then a question if asked for,
 * then the request under a busy cover, and ends with the report and a redraw of this list and the
 * screens below.
 */
#include "screens/shop/store/ShopPanel.h"

#include "app/Bootstrap.h"
#include "app/session/Login.h"
#include "data-assets/visuals/MetaVisualIds.h"
#include "engine/assets/ContentFields.h"
#include "engine/widgets/Control.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/Label.h"
#include "model/meta/inventory/CurrencyItem.h"
#include "screens/hangar/ArsenalPanel.h"
#include "screens/hangar/PreLevelPanel.h"
#include "screens/hangar/WeaponInfoPanel.h"
#include "screens/hud/NaviBar.h"
#include "screens/hud/TopBar.h"
#include "screens/map/markers/MarkerViews.h"
#include "screens/shop/CommonTexts.h"
#include "screens/shop/NoResourcePanel.h"
#include "screens/shop/store/ShopErrors.h"
#include "screens/shop/store/ShopManager.h"
#include "screens/shop/store/ShopProductList.h"
#include "screens/UICurrencyUtils.h"
#include "ui/dialogs/Busy.h"
#include "ui/dialogs/QuestionPanel.h"
#include "ui/localization/CLocalizeDB.h"
#include "ui/localization/LocalizedUiText.h"
#include "ui/navigation/NavigationManager.h"
#include "utility/Log.h"

#include <algorithm>

namespace Game
{
using namespace GameEngine;
using Engine::Ref;
using Engine::Task;
using Utility::Log;

namespace
{
// A tab is tied to its groups by visual id alone, so several groups may share one; they keep the
// manager's order.
std::vector<std::shared_ptr<ShopGroup>> GetFilteredGroups(ShopManager& shopManager, ShopPanel::GroupVisual filter)
{
    std::vector<std::shared_ptr<ShopGroup>> groups;
    for (const auto& group : shopManager.GetShopGroups())
        if (group->Controller->Prototype->VisualId == GetIdSafe(filter))
            groups.push_back(group);
    return groups;
}

// The first group of the tab, or null.
std::shared_ptr<ShopGroup> GetFilteredGroup(ShopManager& shopManager, ShopPanel::GroupVisual filter)
{
    const auto groups = GetFilteredGroups(shopManager, filter);
    return groups.empty() ? nullptr : groups.front();
}

// Joins the slots of all the tab's groups, invisible ones included, which the stamina cards'
// container skips.
std::vector<ShopSlot> GetFilteredItemController(ShopManager& shopManager, ShopPanel::GroupVisual filter)
{
    std::vector<ShopSlot> slots;
    for (const auto& group : GetFilteredGroups(shopManager, filter))
        std::ranges::copy(group->Controller->GetShopItems(), std::back_inserter(slots));
    return slots;
}
}

DESCRIBE(ShopItemTab)
{
    BASE(Engine::Component);
    FIELDS(tabImage, tabGlowImage, button, marker);
}

DESCRIBE(ShopPanel)
{
    BASE(BasePanel);
    FIELDS(_ref, _topBarRef, _notResourcePanelRef, _questionPanelRef, _canvasGroup, _contentTr, _tabTr, _title, _timer,
           _timerGo, _returnButton, shopProductlistTemplate, _tabTemplate, _staminaGroup, _deailyDealGroup, _adsGroup,
           _coinGroup, _crystalGroup, _energy, _coin, _crystal, _currencieLocalData, _answerLocalData, _dayliDealLocal,
           _adsLocal, _purchaseFaildedLocal, _purchaseFaildedDescriptionLocal, _purchaseFaildedRemarkLocal,
           _sectionLocal, _timerdescr, _errorPanelVisualData);
}

void ShopItemTab::AddButtonHundler(std::function<void(const std::string&)> handler)
{
    button->Clicked.Clear();
    // The id is read at the tap and not when subscribing, so it may be set or changed after this
    // call.
    button->Clicked.Subscribe(this, [this, handler = std::move(handler)] { handler(tabId); });
}

void ShopItemTab::SwitchActive(bool isActive)
{
    tabGlowImage->Owner().SetActive(isActive);
}

void ShopItemTab::SetMarkerArgs(const std::string& shopGroupGuid)
{
    // Adds to the arguments and does not replace them, so a second call would leave both GUIDs in
    // the marker.
    marker->argsList.emplace_back(shopGroupGuid);
}

void ShopPanel::Wake()
{
    Timer = _timer;
    TimerGO = _timerGo;
    _sharedStaminaGroup = _staminaGroup;
    _sharedDailyDealGroup = _deailyDealGroup;
    _sharedAdsGroup = _adsGroup;
    _timer->Text.clear();
    _ref->Init(this);
    Navigator().NavigationData().AddShowRule(_ref, [this](RuleContext& context) { ApplyRule(context); });
}

void ShopPanel::FirstFrame()
{
    _returnButton->Clicked.Subscribe(this, &ShopPanel::Return);
    SetVisible(false, {}, true);
}

void ShopPanel::ApplyRule(const RuleContext& context)
{
    // Coming back to the shop keeps the bars, the return button and the filter flag as the last
    // opening set them.
    if (context.IsBack)
        return;
    // When the navigation bar opens the shop, SetVisible picks a tab; otherwise it leaves the tab
    // alone, and the return button is offered.
    IsNeedFilter = context.EventArgs.SenderIs<NaviBar>();
    HudDisplayType = IsNeedFilter ? HudDisplayType::All : HudDisplayType::Top;
    _returnButton->Owner().SetActive(!IsNeedFilter);
}

void ShopPanel::Return()
{
    Navigator().Back(this);
}

Task<> ShopPanel::SetVisible(bool visible, Callback callback, bool instant)
{
    if (visible)
    {
        // The lists have to exist and be filled before one is picked, and the fade waits for both,
        // so the screen does not appear half built.
        co_await ShopReinit();
        if (IsNeedFilter)
            FilterShopList(IsHaveFreeOrAds.isHave ? IsHaveFreeOrAds.group : _crystalGroup->EntityNameKey);
    }
    co_await CanvasGroupeFade(_canvasGroup, visible, std::move(callback), instant);
}

Task<> ShopPanel::ShopReinit()
{
    {
        // The inner block ends the cover as soon as the request is done.
        const BusyScope busy(Engine::Vector3(0));
        co_await _shopManager->HandleOpenAsync();
    }
    ItemCreate();
    // Not waited for: the report waits for the navigator, which is still showing this screen.
    Bootstrap::Instance->ShowRewardReport();
}

void ShopPanel::ShopInit()
{
    _shopManager = ShopManager::Instance;
    ItemCreate();
}

void ShopPanel::ItemCreate()
{
    // Cleared before the lists are filled, so a tab named by an earlier pass does not decide which
    // one opens.
    IsHaveFreeOrAds = {};
    const PurchaseHandler handler = std::bind_front(&ShopPanel::PurchaseItem, this);

    // The energy tab comes first, and the others are built only after it.
    const auto refills = GetFilteredItemController(*_shopManager, _staminaGroup);
    if (refills.empty())
        return;
    ShopProductList* energy = ListFor(_staminaGroup, 0, false, _currencieLocalData->Energie);
    if (!energy)
        return;
    energy->InitItemStamina(refills, handler);

    const auto fill = [&](GroupVisual visualId, int siblingIndex, bool isMarker, const LocalizedText& section) {
        // A tab whose group is absent or locked is passed over, and a later pass tries it again.
        if (ShopProductList* list = ListFor(visualId, siblingIndex, isMarker, section))
            list->InitInternalItem(handler, visualId->SlotBackround);
    };
    fill(_deailyDealGroup, 1, true, _dayliDealLocal);
    fill(_adsGroup, 2, false, _adsLocal);
    fill(_coinGroup, 4, true, _currencieLocalData->Coins);
}

ShopProductList* ShopPanel::ListFor(GroupVisual visualId, int siblingIndex, bool isMarker, const LocalizedText& section)
{
    const auto group = GetFilteredGroup(*_shopManager, visualId);
    // The unlockable test guards the cast, which is null for other groups; those count as open.
    if (!group || (group->IsUnlockable() && !group->AsUnlockable()->IsUnlocked()))
        return nullptr;
    // A list made by an earlier pass is found by its type, so running ItemCreate again adds no
    // second tab.
    for (const Ref<ShopProductList>& list : _shopProductLists)
        if (list->type == visualId->EntityNameKey)
            return list.Get();

    ShopProductList& list = CreateProductList(group, visualId, siblingIndex, isMarker);
    list.SectionLocal = section;
    // The top bar's buttons lead to a tab only once it exists.
    TopBar& topBar = *_topBarRef->GetPanel<TopBar>();
    if (visualId == _staminaGroup)
        topBar.StaminaFilter = list.type;
    if (visualId == _coinGroup)
        topBar.CoinFilter = list.type;
    if (list.type == _crystalGroup->EntityNameKey)
        topBar.CrystalFilter = list.type;
    return &list;
}

ShopProductList& ShopPanel::CreateProductList(std::shared_ptr<ShopGroup> group, GroupVisual visualId, int siblingIndex,
                                              bool isMarker)
{
    ShopProductList& list = *_shopProductLists.emplace_back(shopProductlistTemplate.Instantiate(_contentTr.Get()));
    list.ShopPanel = this;
    // Stays hidden until FilterShopList picks it.
    list.SwitchActive(false);
    list.Init(group, *visualId);
    list.type = visualId->EntityNameKey;
    list.tabPosition = siblingIndex;

    ShopItemTab& tab = _tabTemplate.Instantiate(_tabTr.Get());
    list.tab = tab;
    // A shelf reached while the screen lives goes among the tabs already there, after those that come before it in
    // the whole row, so that the order is the same as after a restart.
    const auto before = std::ranges::count_if(_shopProductLists, [&](const Ref<ShopProductList>& other) {
        // With energy at 0 and deals at 1 present, coins at 4 counts 2 and takes index 2. When ads
        // at 2 appears later it also counts 2 and goes in front of coins. The new list is already
        // in the vector, so it is left out of the count.
        return other.Get() != &list && other->tabPosition < siblingIndex;
    });
    tab.Owner().SetSiblingIndex(static_cast<int>(before));
    tab.tabImage->Sprite = visualId->Sprite;
    tab.tabGlowImage->Sprite = visualId->Glow;
    tab.tabId = list.type;
    tab.AddButtonHundler(std::bind_front(&ShopPanel::FilterShopList, this));
    if (isMarker)
        tab.SetMarkerArgs(group->Controller->Prototype->Guid);
    return list;
}

void ShopPanel::FilterShopList(const std::string& shopListType)
{
    _title->Text = CLocalizeDB::GetLocalizedTextValue(shopListType);
    // All the lists are visited, so the one shown before is hidden in the same pass.
    for (const Ref<ShopProductList>& list : _shopProductLists)
    {
        const bool chosen = list->type == shopListType;
        list->SwitchActive(chosen);
        list->tab->SwitchActive(chosen);
        if (!chosen)
            continue;
        _sectionLocal->SetText(list->SectionLocal);
        _timerGo->SetActive(list->IsExpiring());
        _timerdescr->TextComponent()->Text.clear();
        _timerdescr->SetText(list->TimerDescr);
    }
    // Wipes the old tab's time until ShowTimer brings the new one.
    _timer->Text.clear();
}

// No text hides the timer, while an empty text leaves its object showing with nothing in it.
void ShopPanel::ShowTimer(std::optional<std::string> text)
{
    _timerGo->SetActive(text.has_value());
    _timer->Text = text.value_or("");
}

void ShopPanel::PurchaseItem(ShopSlot itemController, ShopProductList& productList, bool withConfirm,
                             Engine::Vector3 pos)
{
    // A slot without a price asks for nothing.
    const CurrencyCost cost = itemController->SelectedCost();
    // A currency the user does not hold at all counts as too little. With a price of 100, holding
    // 100 passes; holding 80 leads to the dialog, which gets the full 100 and not the 20 that are
    // short.
    if (const auto held =
            cost.IsEmpty() ? nullptr : UICurrencyUtils::GetCurrencyValue(Login::RequireUser(), cost.Currency->Guid);
        !cost.IsEmpty() && (!held || held->Quantity() < cost.Amount))
    {
        if (itemController->CostType() == ItemCostType::Ads)
            return Log::W("no ad views available");
        // The kind is found by comparing visuals; a currency that matches none of the three is
        // passed as UNKNOWN.
        const auto* visual = VisualIdExtensions::Get<CurrencyVisualIdWrapper>(cost.Currency->VisualId);
        const EProductType kind = _energy == visual    ? EProductType::ENERGY
                                  : _coin == visual    ? EProductType::COINS
                                  : _crystal == visual ? EProductType::CRYSTALS
                                                       : EProductType::UNKNOWN;
        return _notResourcePanelRef->GetPanel<NoResourcePanel>()->SetPanel(kind, cost.Amount);
    }

    // Captures by value, because the question may run it after this method has returned and its
    // reference to the list is gone.
    const auto buy = [=, this, list = Ref<ShopProductList>(productList)] {
        PurchaseInternalItemAsync(itemController, list, pos);
    };
    if (!withConfirm)
        return buy();
    const auto question = _questionPanelRef->GetPanel<QuestionPanel>();
    question->SetText(_answerLocalData->ConfirmOperationFor.Value() + " ", "");
    question->SetPanel({}, buy);
    question->SetVisible(true);
}

Task<> ShopPanel::PurchaseInternalItemAsync(ShopSlot itemController, Ref<ShopProductList> productList,
                                            Engine::Vector3 pos)
{
    // A purchase that ends in a restart keeps the cover up until the dialog comes: a tap in between would buy again.
    BusyUnlessFailed busy(pos);
    const BuyResult result = co_await _shopManager->BuyItemAsync(itemController->ShopBuyArgs);
    busy.Release();
    // Waited for, so the redraws start once the report or the error box is done. They run after a
    // refusal or a cancel as well, as the result is not looked at here.
    co_await BuyReportHandler(result);

    _topBarRef->GetPanel<TopBar>()->ShowUpdate();
    productList->UpdateProductList();
    IsHaveFreeOrAds = {};
    RebuildScreensBelow();
}

// The screens that the shop was opened over show what was bought when the player goes back to them: coins bought from
// the hangar's not-enough dialog bring back its upgrade button, fragments show on the arsenal's cards and on the weapon
// screen, with the build or upgrade they now allow. The arsenal and the weapon screen are drawn again for what they
// were opened for, and after the hangars, whose rebuild along their previous screens draws an arsenal as a plain list.
void ShopPanel::RebuildScreensBelow()
{
    const auto history = Navigator().History();
    for (const auto& entry : history)
        if (entry && entry->GetPanel<PreLevelPanel>())
            entry->Value->RebuildPanel();
    for (const auto& entry : history)
    {
        if (!entry)
            continue;
        // An entry is redrawn as one kind at most, and screens of other kinds are left as they
        // are.
        if (const auto arsenal = entry->GetPanel<ArsenalPanel>())
            arsenal->Redraw();
        else if (const auto weapon = entry->GetPanel<WeaponInfoPanel>())
            weapon->Redraw();
    }
}

// A success waits for the reward report, a cancel such as a dropped ad is just logged, and
// everything else shows the error box.
Task<> ShopPanel::BuyReportHandler(BuyResult buyResult)
{
    if (buyResult.Result.Type == ResultType::Succeded)
        co_return co_await Bootstrap::Instance->ShowRewardReport();
    if (buyResult.Result.Type == ResultType::Canceled)
        co_return Log::W("Canceled");

    // The player reads these general texts; the actual reason goes to the log, once the box is
    // closed.
    const SMessageBaseData texts{_purchaseFaildedLocal.Value(), _purchaseFaildedDescriptionLocal.Value(),
                                 _purchaseFaildedRemarkLocal.Value()};
    co_await ErrorMessageAsync(texts, _answerLocalData->Ok.Value(), _errorPanelVisualData);
    Log::E(buyResult.Result.Error.value_or(""));
}
}
