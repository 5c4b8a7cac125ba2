#pragma once

#include "screens/shop/store/ProductItems.h"
#include "ui/panels/BasePanel.h"

namespace Game
{
class CostCustomButton;

// Asks before a paid daily deal is bought. Its button calls the handler that the card would have called.
class DailyDealsModalPanel : public BasePanel
{
public:
    DESCRIBED(DailyDealsModalPanel);

    // Fills and shows it.
    void SetPanel(ShopSlot itemController, ShopProductList& shopList);
    void AddButtonHandlers(PurchaseHandler openNowHandler);
    Engine::Task<> SetVisible(bool visible, Callback callback = {}, bool instant = false) override;

    // The close button.
    void Return();

private:
    void Wake() override { _ref->Init(this); }
    void FirstFrame() override;
    void Update() override;
    // The deal shown is still the one in its slot, and still for sale.
    bool IsOnSale() const;

    Engine::AssetRef<GenericPanelRef> _ref;
    Engine::Ref<Engine::Image> _descriptionImage;
    Engine::Ref<Engine::Label> _title, _description;
    Engine::Ref<Engine::Button> _closeButton;
    Engine::Ref<CostCustomButton> _openNowButton;
    Engine::Ref<Engine::AlphaGroup> _canvasGroup;
    Engine::Ref<Engine::SceneObject> _fragmentsMark;
    ShopSlot _itemController;
    Engine::Ref<ShopProductList> _shopList;
};
}
