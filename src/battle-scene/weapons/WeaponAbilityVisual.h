#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "model/battle/ship/ShapeSpawnAbility.h"

namespace GameEngine
{
struct ShapeConfig;
}

namespace Game
{
class CircleProgressBar;
class WeaponVisual;

// Shows how far a weapon has charged towards the piece that it will throw onto the board. The piece's picture appears
// over the turret while the charge changes, and goes again.
class WeaponAbilityVisual : public Engine::Component
{
public:
    DESCRIBED(WeaponAbilityVisual);

    Engine::Ref<Game::WeaponVisual> WeaponVisual;

    void Init(Game::WeaponVisual& weaponVisual);
    // Null lets go of the ability.
    void SetAbility(GameEngine::WeaponAbility* ability);
    bool IsAbilityHide() const { return _isAbilityHide; }
    void SetAbilityHide(bool hide) { _isAbilityHide = hide; }
    void SetActiveProgressBar(bool isActive);

private:
    void Wake() override { Owner().SetActive(false); }
    void Stop();
    void ShowShape(const GameEngine::ShapeConfig& shape);
    void OnAbilityEvent(const GameEngine::ShapeSpawnAbility::ShapeAbilitiEventArgs& args);
    void UpdateProgress(float newProgress, bool instant);

    Engine::Ref<CircleProgressBar> _progressBar;
    bool _isAbilityHide = false;
    GameEngine::ShapeSpawnAbility* _ability = nullptr;
    std::weak_ptr<const void> _abilityLife;
    Engine::Ref<Engine::SceneObject> _areaIcon;
};
}
