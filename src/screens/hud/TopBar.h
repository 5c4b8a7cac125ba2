#pragma once

#include "engine/assets/Lazy.h"
#include "ui/panels/BasePanel.h"

namespace Game
{
class CommonTimerShortCutData;

// One currency in the top bar. Its two buttons act together.
class HudIndicator : public Engine::Component
{
public:
    DESCRIBED(HudIndicator);

    void AddButtonHandler(const std::function<void()>& handler);
    void Init(Engine::Lazy<Engine::Sprite> icon, int quantity);
    void SetData(int quantity);
    void SwitchButtonActive(bool isActive);

private:
    Engine::Ref<Engine::Image> _image;
    Engine::Ref<Engine::Label> _text;
    Engine::Ref<Engine::Button> _button;
    Engine::Ref<Engine::Button> _auxButton;
};

// The player's coins, crystals and stamina, with the time to the next point. Each opens its tab of the shop.
class TopBar : public BasePanel
{
public:
    DESCRIBED(TopBar);

    // The keys of those tabs. The shop writes them.
    std::string StaminaFilter;
    std::string CrystalFilter;
    std::string CoinFilter;

    Engine::Task<> SetVisible(bool visible, Callback callback = {}, bool instant = false) override;
    void ShowUpdate();
    Engine::Task<> ShowShop(std::string filter);

private:
    void Wake() override { _ref->Init(this); }
    void FirstFrame() override;
    void Teardown() override;
    void Update() override;
    void RefreshStamina();

    bool _isActive = false;
    bool _isInitial = false;
    float counter = 0; // real seconds since the stamina was last refreshed
    Engine::AssetRef<GenericPanelRef> _ref;
    Engine::AssetRef<GenericPanelRef> _shopPanelRef;
    Engine::Ref<HudIndicator> _coinIndicator;
    Engine::Ref<HudIndicator> _crystalIIdicator;
    Engine::Ref<HudIndicator> _staminaIdicator;
    Engine::Ref<Engine::SceneObject> _staminaTimerGO;
    Engine::Ref<Engine::Label> _staminaTimer;
    Engine::AssetRef<CommonTimerShortCutData> _timeShortCutData;
};
}
