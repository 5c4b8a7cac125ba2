#pragma once

#include "screens/shop/store/ProductItems.h"
#include "ui/navigation/NavigationData.h"

namespace Game
{
class CurrencyVisualIdWrapper;
class LocalizedUiText;
class MarkerViewShopFreeItem;
class ShopGroup;
class ShopManager;
class ShopGroupVisualIdWrapper;
class VisualPanelData;
struct BuyResult;
struct CommonAnswerLocalData;
struct CommonCurrenciesLocalData;

// The button of one tab. Its glow marks the one that is shown.
class ShopItemTab : public Engine::Component
{
public:
    DESCRIBED(ShopItemTab);

    std::string tabId;
    Engine::Ref<Engine::Image> tabImage, tabGlowImage;

    void AddButtonHundler(std::function<void(const std::string& tabId)> handler);
    void SwitchActive(bool isActive);
    // Makes its badge count that group's free items.
    void SetMarkerArgs(const std::string& shopGroupGuid);

private:
    void Wake() override { SwitchActive(false); }

    Engine::Ref<Engine::Button> button;
    Engine::Ref<MarkerViewShopFreeItem> marker;
};

// The shop: a tab each for energy, daily deals, ads and coins. Every showing first unlocks what can be unlocked and
// refills the lists. To open it on a tab, call FilterShopList before navigating.
class ShopPanel : public BasePanel
{
public:
    DESCRIBED(ShopPanel);

    using GroupVisual = Engine::AssetRef<ShopGroupVisualIdWrapper>;

    // The first tab that has something to take for nothing or for an ad. The lists write it.
    struct SHaveFreeOrAdsItem
    {
        bool isHave = false;
        std::string group;
    };

    SHaveFreeOrAdsItem IsHaveFreeOrAds;
    // Opened from the navigation bar, it picks its own tab.
    bool IsNeedFilter = false;

    // Shared with the lists and cards, and set when the screen wakes: the timer text and its object, and the visual ids
    // of the three tabs that behave apart.
    static inline Engine::Ref<Engine::Label> Timer;
    static inline Engine::Ref<Engine::SceneObject> TimerGO;
    static GroupVisual StaminaGroup() { return _sharedStaminaGroup; }
    static GroupVisual DailyDealGroup() { return _sharedDailyDealGroup; }
    static GroupVisual AdsGroup() { return _sharedAdsGroup; }
    // The groups that its tabs show, by their looks.
    std::vector<GroupVisual> Shelves() const { return {_staminaGroup, _deailyDealGroup, _adsGroup, _coinGroup}; }

    // Once, at start-up.
    void ShopInit();
    Engine::Task<> SetVisible(bool visible, Callback callback = {}, bool instant = false) override;
    void FilterShopList(const std::string& shopListType);
    void PurchaseItem(ShopSlot itemController, ShopProductList& productList, bool withConfirm, Engine::Vector3 pos);
    // The countdown of the list that is shown; none hides the line.
    void ShowTimer(std::optional<std::string> text);
    void Return();

private:
    void Wake() override;
    void FirstFrame() override;
    void ApplyRule(const RuleContext& context);

    Engine::Task<> ShopReinit();
    void ItemCreate();
    // The tab's list, made on first use. Null while its group is missing or locked.
    ShopProductList* ListFor(GroupVisual visualId, int siblingIndex, bool isMarker, const LocalizedText& section);
    ShopProductList& CreateProductList(std::shared_ptr<ShopGroup> group, GroupVisual visualId, int siblingIndex,
                                       bool isMarker);

    void RebuildScreensBelow();
    Engine::Task<> PurchaseInternalItemAsync(ShopSlot itemController, Engine::Ref<ShopProductList> productList,
                                             Engine::Vector3 pos);
    Engine::Task<> BuyReportHandler(BuyResult buyResult);

    Engine::AssetRef<GenericPanelRef> _ref, _topBarRef, _notResourcePanelRef, _questionPanelRef;
    Engine::Ref<Engine::AlphaGroup> _canvasGroup;
    Engine::Ref<Engine::SceneObject> _contentTr, _tabTr, _timerGo;
    Engine::Ref<Engine::Label> _title, _timer;
    Engine::Ref<Engine::Button> _returnButton;
    Engine::Template<ShopProductList> shopProductlistTemplate;
    Engine::Template<ShopItemTab> _tabTemplate;
    GroupVisual _staminaGroup, _deailyDealGroup, _adsGroup, _coinGroup, _crystalGroup;
    Engine::AssetRef<CurrencyVisualIdWrapper> _energy, _coin, _crystal;
    Engine::AssetRef<CommonCurrenciesLocalData> _currencieLocalData;
    Engine::AssetRef<CommonAnswerLocalData> _answerLocalData;
    LocalizedText _dayliDealLocal, _adsLocal;
    LocalizedText _purchaseFaildedLocal, _purchaseFaildedDescriptionLocal, _purchaseFaildedRemarkLocal;
    Engine::Ref<LocalizedUiText> _sectionLocal, _timerdescr;
    Engine::AssetRef<VisualPanelData> _errorPanelVisualData;

    // Behind StaminaGroup, DailyDealGroup and AdsGroup.
    static inline GroupVisual _sharedStaminaGroup, _sharedDailyDealGroup, _sharedAdsGroup;

    // Taken at start-up, when the manager is known to exist.
    Engine::Ref<ShopManager> _shopManager;
    std::vector<Engine::Ref<ShopProductList>> _shopProductLists;
};
}
