#pragma once

#include "engine/assets/Lazy.h"
#include "engine/math/Color.h"
#include "engine/scene/Component.h"
#include "ui/Fwd.h"

#include <functional>

namespace GameEngine
{
class CurrencyPrototype;
struct CanUpgradeResult;
}

namespace Game
{
// The currency's small icon; unset if it has no visual.
Engine::Lazy<Engine::Sprite> CurrencyIcon(const GameEngine::CurrencyPrototype& currency);

// An action button with a price, whose colour says whether the player can pay.
class CostCustomButton : public Engine::Component
{
public:
    DESCRIBED(CostCustomButton);

    bool IsInit() const { return _isInit; }
    void AddHandler(std::function<void()> handler);
    // Removes them all.
    void RemoveHandler();

    void SwitchActive(bool isActive) { Owner().SetActive(isActive); }
    void SwitchActiveCostObject(bool isActive) { _costObject->SetActive(isActive); }
    // Without a sprite the icon stays.
    void Set(int cost, Engine::Lazy<Engine::Sprite> sprite = nullptr);
    void SwitchColor(bool isHaveResource);
    // As an upgrade button: shown as soon as the fragments suffice, whether or not the coins do.
    void SwitchActive(const GameEngine::CanUpgradeResult& canUpgradeResult);

private:
    void Set(const GameEngine::CanUpgradeResult& canUpgradeResult);

    bool _isInit = false;
    Engine::Color _defaultColor;
    Engine::Color _notResourceColor;
    Engine::Ref<Engine::SceneObject> _costObject;
    Engine::Ref<Engine::Button> _button;
    Engine::Ref<Engine::Image> _resourceImage;
    Engine::Ref<Engine::Label> _costText;
};

// A plain price.
class CostLabel : public Engine::Component
{
public:
    DESCRIBED(CostLabel);

    Engine::Ref<Engine::Label> cost;
    Engine::Ref<Engine::Image> currencyImage;
};
}
