#pragma once

#include "battle-scene/enemies/ITapTarget.h"
#include "engine/assets/Template.h"
#include "engine/render/SpriteRenderer.h"

namespace Game
{
class AimIndicator;
class EnemyShipVisualIdWrapper;
class EnemyShipWrapper;
class ProgressIndicator;
class WeaponEffect;

// What is drawn of an enemy ship: its hull, its guns, and the glow that marks it as one that the level asks for.
class EnemyShipVisual : public Engine::Component, public ITapTarget
{
public:
    DESCRIBED(EnemyShipVisual);

    Engine::Ref<EnemyShipWrapper> Wrapper;
    const EnemyShipVisualIdWrapper* VisualWrapper = nullptr;
    // Half its size in space.
    float AimIndicatorScale = 1;
    // A strength bar of its own, for a ship too large for the common one; without it the ship has the common one.
    Engine::Template<ProgressIndicator> StrengthBar;

    void Init(EnemyShipWrapper& wrapper, const EnemyShipVisualIdWrapper& visualWrapper);
    GameEngine::MetaEnitity* TapEntity() const override;
    void OnPointerClick() override;
    void Fire(Engine::SceneObject* target);
    void ContolIndicator(AimIndicator& aimIndicator);
    // A wreck must not take the taps that are meant for what is behind it.
    void StopTapping();
    void OnWrapperDestroy() { Owner().Destroy(); }

private:
    void Update() override;

    Engine::Ref<Engine::SpriteRenderer> _renderer;
    Engine::Ref<Engine::SpriteRenderer> _border;
    std::vector<Engine::Ref<WeaponEffect>> _weaponEffects;
    Engine::Ref<Engine::SceneObject> _collider;
};
}
