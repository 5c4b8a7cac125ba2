#pragma once

#include "battle-scene/weapons/WeaponEffect.h"
#include "engine/assets/Template.h"
#include "engine/render/LineRenderer.h"

namespace Game
{
class WeaponLaserData : public WeaponBulletData
{
public:
    DESCRIBED(WeaponLaserData);

    // How fast the two textures run along the beam, in their own lengths a second.
    float RelativeImpulsSpeed = 0;
    float RelativeBodySpeed = 0;
    Engine::Color FireColor;
    Engine::Color ImpulsMaterialColor;
    // Moves the end of an enemy's beam.
    Engine::Vector3 DebugFireOffset{0};
};

// A beam that stays on its target until it is cleared or the target is gone. Its line has two materials: the body, and
// the impulses that run along it.
class LaserLight : public Engine::Component
{
public:
    DESCRIBED(LaserLight);

    void Init(const WeaponData& weaponData) { _weaponData = &weaponData; }
    void Fire(Engine::SceneObject& target, bool isReverse);
    void Clear();
    void UpdateLaser(float dt);
    void SetPosition();
    void UpdatePositions() { SetPosition(); }

private:
    void Wake() override;
    void Update() override;
    Engine::Material& _bodyMaterial() const { return _lineRenderer->OwnMaterial(0); }
    Engine::Material& _impulsMaterial() const { return _lineRenderer->OwnMaterial(1); }

    bool _isReverse = false;
    bool _isActive = false;
    float _materialimpulseShift = 0;
    float _materialBodyShift = 0;
    const WeaponData* _weaponData = nullptr;
    Engine::AssetRef<WeaponLaserData> _laserData;
    Engine::Ref<Engine::LineRenderer> _lineRenderer;
    Engine::Template<> _explosiveEffectTemplate;
    Engine::Ref<Engine::SceneObject> _targetTransform;
};
}
