#pragma once

#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tween.h"

namespace GameEngine
{
class WeaponItem;
}

namespace Game
{
class AudioRef;
class WeaponAbilityVisual;
class WeaponData;
class WeaponEffect;
class WeaponSlot;
class WeaponWrapper;

// A turret on the ship's picture, in the hangar as in battle. It wears the colour of the pieces that feed it, turns to
// its target, fires, recoils, and turns back.
class WeaponVisual : public Engine::Component
{
public:
    DESCRIBED(WeaponVisual);

    Engine::AssetRef<WeaponData> Data;
    // May be unset when the effects make all the noise.
    Engine::AssetRef<AudioRef> FireAudio;
    std::shared_ptr<GameEngine::WeaponItem> Config;
    Engine::Ref<WeaponSlot> Slot;
    // Empty outside a battle.
    Engine::Ref<Game::WeaponWrapper> WeaponWrapper;

    void Init(WeaponSlot& slot, std::shared_ptr<GameEngine::WeaponItem> weaponItem, bool abilityVisualHide);
    void SetWrapper(Game::WeaponWrapper* wrapper);
    void Destroy() { Owner().Destroy(); }

    Engine::Color Color() const;
    WeaponAbilityVisual& AbilityVisual() const { return *_abilityVisual; }
    // Applies only if the weapon is, or is not, part of the ship, as `isEmbedded` says.
    void SetAbilityHide(bool hide, bool isEmbedded);

    void SetTargetTransform(Engine::SceneObject* target);
    void Fire(Engine::SceneObject* target);
    void WarpShift(float time, bool isReverse);
    void Rotate();

private:
    void Wake() override;
    void Update() override;

    bool _isRotate = false;
    float _timeRotate = 0;
    Engine::Vector3 _defalutPosition{0};
    Engine::Ref<Engine::SceneObject> _targetTransform;
    Engine::Ref<Engine::SceneObject> _visual;
    Engine::Ref<Engine::SceneObject> _rotatePoint;
    std::vector<Engine::Ref<WeaponEffect>> _weaponEffects;
    Engine::Ref<Engine::SpriteRenderer> _weaponColor;
    Engine::Ref<WeaponAbilityVisual> _abilityVisual;
    Engine::Tween _blinkAnim;
};
}
