#pragma once

#include "engine/assets/Asset.h"
#include "engine/assets/Lazy.h"
#include "engine/assets/Template.h"
#include "engine/scene/Component.h"
#include "model/meta/shop/ShopItemController.h"
#include "ui/localization/Localization.h"

#include <functional>

namespace Game
{
class CommonTimerShortCutData;
class GenericPanelRef;
class ShopProductList;
class UniversalItemProgressBar;

using ShopSlot = std::shared_ptr<GameEngine::ShopItemController>;
using PriorityFilter = std::function<void(const std::string& filter)>;
using PurchaseHandler =
    std::function<void(ShopSlot item, ShopProductList& list, bool withConfirm, Engine::Vector3 pos)>;

// Whether the slot sells fragments of a weapon or a ship, which its cards mark, as a picture of the weapon alone
// would read as the weapon itself.
bool GivesFragments(const GameEngine::ShopItemPrototype& prototype);

// The card of one slot of the shop. It shows the slot and hands a tap on; it never talks to the server.
class BaseProductItem : public Engine::Component
{
public:
    DESCRIBED(BaseProductItem);

    // No card of the shop narrows the list by itself, so `setPriorityFilter` is never called.
    virtual void InitCommonInternalItem(ShopProductList& productList, ShopSlot itemController,
                                        Engine::Lazy<Engine::Sprite> back, PriorityFilter setPriorityFilter = {});
    // Replaces the one before.
    void AddButtonHandler(PurchaseHandler handler);
    void SwitchActive(bool isActive) { Owner().SetActive(isActive); }

protected:
    virtual void OnClick();

    bool _isAds = false;
    bool _isNeedUpdate = false; // its look can change with time or with the balances
    std::string _currencyGuid;
    ShopSlot _itemController;
    Engine::Ref<ShopProductList> _shopList;
    PurchaseHandler _handler;

    Engine::Ref<Engine::Image> itemImage, priceImage;
    Engine::Ref<Engine::Label> title, priceText, timerText;
    Engine::Ref<Engine::Button> button;
    Engine::Ref<Engine::SceneObject> costGO;
};

// The ordinary card: for sale, free, cooling down, bought, locked or coming soon.
class ShopProductItem : public BaseProductItem
{
public:
    DESCRIBED(ShopProductItem);

    void InitCommonInternalItem(ShopProductList& productList, ShopSlot itemController,
                                Engine::Lazy<Engine::Sprite> back, PriorityFilter setPriorityFilter = {}) override;
    void OnClick() override;
    // Draws an available slot from the balance of its cost currency.
    void AvailableUpdate(const ShopSlot& itemController);

private:
    void Update() override;
    void UpdateVisualData();
    void ShowLocked();
    std::string GetSlotConditionText(const GameEngine::ConditionPrototype& condition) const;

    bool _isDaylyDeal = false;
    bool _isFree = false;
    GameEngine::ItemCostType _costTime{};

    Engine::AssetRef<GenericPanelRef> openddModalPanelRef;
    Engine::Ref<Engine::Label> freeText, descriptionText, _unlockConditionLocal, comingSoonText;
    Engine::AssetRef<CommonTimerShortCutData> _timeShortCutData;
    LocalizedText _andLocal, _orLocal;
    Engine::Ref<Engine::Image> backImage, lockedImage;
    Engine::Lazy<Engine::Sprite> freeBackSparite, lockedBackSprite;
    Engine::Ref<Engine::SceneObject> collectedGO;
    Engine::Ref<Engine::SceneObject> _fragmentsMark;
    bool _givesFragments = false;
};

// A stamina refill. A paid one shows while stamina is not full; the one for an ad appears when it runs low.
class EnergieProductItem : public BaseProductItem
{
public:
    DESCRIBED(EnergieProductItem);

    void InitCommonInternalItem(ShopProductList& productList, ShopSlot itemController,
                                Engine::Lazy<Engine::Sprite> back, PriorityFilter setPriorityFilter = {}) override;
    void CheckStaminaValue();

private:
    void Update() override;
    void UpdateAdsState();

    bool _isEnergyRefullAvailble = false;
    Engine::Ref<Engine::SceneObject> bodyGO;
    LocalizedText watchLocal;
    Engine::Ref<Engine::Label> amount;
};

// The energy tab's one card: the stamina bar over the refills.
class BigShopItem : public Engine::Component
{
public:
    DESCRIBED(BigShopItem);

    void InitItemsStamina(ShopProductList& productList, const std::vector<ShopSlot>& itemControllerList,
                          const PurchaseHandler& handler);
    // A new refill card, filled with that slot and answering taps with the handler.
    EnergieProductItem& CreateItemStamina(ShopProductList& productList, ShopSlot itemController,
                                          const PurchaseHandler& handler);
    void SwitchAllItems(bool isActive);
    // Every frame: the bar shows the stamina against its maximum.
    void CheckStaminaValue();
    // The card keeps nothing of an item of its own, so there is nothing to forget.
    void ResetPanel() {}

private:
    void Update() override { CheckStaminaValue(); }

    Engine::Ref<Engine::SceneObject> _contentParent;
    Engine::Template<EnergieProductItem> _energieProductTemplate;
    Engine::Ref<UniversalItemProgressBar> _progressBar;
    std::vector<Engine::Ref<EnergieProductItem>> shopItemList;
};

// Whether a slot gets a card at all.
bool IsShown(const GameEngine::ShopItemController& slot);
}
