#pragma once

#include "engine/async/Task.h"
#include "screens/shop/store/ProductItems.h"

namespace Engine
{
class Grid;
}

namespace Game
{
class ShopGroup;
class ShopGroupVisualIdWrapper;
class ShopItemTab;
class ShopItemVisualIdWrapperBase;
class ShopPanel;

// The sizes of a list and of its cells.
class ShopPanelItemData : public Utility::SceneKit::WindowedDataAsset
{
public:
    DESCRIBED(ShopPanelItemData);

    int widthTr = 0, heightTr = 0, cellWidth = 0, cellHeight = 0;
};

// The cards of one tab. While it is shown it runs its group's timer, and asks for the next offer when that runs out.
class ShopProductList : public Engine::Component
{
public:
    DESCRIBED(ShopProductList);

    Engine::Ref<Game::ShopPanel> ShopPanel;
    std::string type; // the tab's key
    Engine::Ref<ShopItemTab> tab;
    int tabPosition = 0; // its tab's place in the whole row
    LocalizedText SectionLocal;
    LocalizedText TimerDescr;

    // ShopPanel must be set.
    void Init(std::shared_ptr<ShopGroup> group, const ShopGroupVisualIdWrapper& visualId);
    // Cards are reused and hidden, never destroyed.
    void InitInternalItem(PurchaseHandler handler, Engine::Lazy<Engine::Sprite> back);
    void InitItemStamina(const std::vector<ShopSlot>& controllerList, PurchaseHandler handler);
    void UpdateProductList();
    void SwitchActive(bool isActive) { Owner().SetActive(isActive); }
    void SwitchAllItems(bool isActive);

    bool IsExpirable() const { return isExpiriable; }
    bool IsExpiring() const;
    bool IsDailyDeals() const;
    // The group's slots as a list of the caller's own; empty without a group.
    std::vector<ShopSlot> GetFilteredItemController() const;
    // Asks for the next period of the expired group, then refills the list.
    Engine::Task<> RefreshTimer();

private:
    void Update() override;
    ShopProductItem& CreateInternalItem(const ShopItemVisualIdWrapperBase& visual);
    void SizeInit(const ShopPanelItemData& data);
    void GetHaveFreeOrAds(const GameEngine::ShopItemController& slot) const;

    Engine::Ref<Engine::Box> _rectTr;
    Engine::Ref<Engine::SceneObject> _contentParent;
    Engine::Ref<Engine::Grid> _layoutGroup;
    Engine::Template<BigShopItem> bigShopItemTemplate;
    Engine::Template<ShopProductItem> commonShopItemTemplate;
    Engine::AssetRef<ShopPanelItemData> bigShopItemData, commonShopItemData;
    LocalizedText _dailyDealsTimerDescr, _adsTimerDescr;
    Engine::AssetRef<CommonTimerShortCutData> _timeShortCutData;

    std::shared_ptr<ShopGroup> _group;
    const ShopGroupVisualIdWrapper* _groupVisualId = nullptr;
    // The kind of a group does not change when its controller is rebuilt, so it is read once.
    bool isExpiriable = false;
    bool isRequest = false; // a refresh is under way
    bool _isSizeInit = false;
    PurchaseHandler _handler;
    std::vector<Engine::Ref<ShopProductItem>> shopItemList;
    Engine::Ref<BigShopItem> bigShopItem;
};
}
