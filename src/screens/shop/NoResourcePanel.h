#pragma once

#include "engine/math/Color.h"
#include "ui/panels/BasePanel.h"

namespace Game
{
class ShopGroupVisualIdWrapper;
struct CommonCurrenciesLocalData;

enum class EProductType
{
    UNKNOWN = 0,
    ENERGY = 1,
    CRYSTALS = 2,
    COINS = 3,
    ADS = 4,
    DAILYDEAL = 5
};

// Says which resource is short and how much is needed, and offers the shop's tab that sells it.
class NoResourcePanel : public BasePanel
{
public:
    DESCRIBED(NoResourcePanel);

    // Fills and shows it. `count` is the cost of what was refused.
    void SetPanel(EProductType resourceType, int count);
    Engine::Task<> SetVisible(bool visible, Callback callback = {}, bool instant = false) override;

    // The two buttons.
    void Refill();
    void Return();

private:
    void Wake() override { _ref->Init(this); }
    void FirstFrame() override;

    Engine::AssetRef<GenericPanelRef> _ref;
    Engine::AssetRef<GenericPanelRef> _shopPanelref;
    Engine::Color _needColor;
    Engine::Color _defaultColor;
    Engine::Ref<Engine::Image> _resourceImage, _descriptionImage;
    Engine::Ref<Engine::Label> _count, _title, _description, _hint;
    Engine::Ref<Engine::Button> _cancelButton, _refilButton;
    Engine::Ref<Engine::AlphaGroup> _canvasGroup;
    Engine::AssetRef<ShopGroupVisualIdWrapper> _staminaGroup, _coinGroup, _crystalGroup;
    Engine::AssetRef<CommonCurrenciesLocalData> _currencyLocalData;
    std::string _resourceType; // the key of the shop's tab
};
}
