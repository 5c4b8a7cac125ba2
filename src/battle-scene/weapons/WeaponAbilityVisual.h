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

    // Shows one kind of ability on the visual, from its creation until it is stopped.
    class AbilityHandler
    {
    public:
        explicit AbilityHandler(WeaponAbilityVisual& visual) : _visual(visual) {}
        virtual ~AbilityHandler() = default;
        virtual void Stop() {}

        // Throws InvalidOperationException for a kind that has no handler.
        static std::unique_ptr<AbilityHandler> GetHandler(WeaponAbilityVisual& visual,
                                                          GameEngine::WeaponAbility& ability);

    protected:
        WeaponAbilityVisual& _visual;
    };

private:
    class ShapeSpawnAbilityHandler;

    void Wake() override { Owner().SetActive(false); }
    void ShowShape(const GameEngine::ShapeConfig& shape);

    Engine::Ref<CircleProgressBar> _progressBar;
    bool _isAbilityHide = false;
    std::unique_ptr<AbilityHandler> _abilityHandler;
    Engine::Ref<Engine::SceneObject> _areaIcon;
};
}
