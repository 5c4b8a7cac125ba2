#pragma once

#include "engine/assets/Template.h"
#include "engine/scene/Component.h"

namespace Game
{
class WeaponData;

struct TargetData
{
    const WeaponData& weaponData;
    Engine::SceneObject& targetTransform;
    Engine::Vector3 sourcePos;
};

// A projectile that homes on its target. It is made as the target's child, and so vanishes with it.
class KineticShell : public Engine::Component
{
public:
    DESCRIBED(KineticShell);

    void Run(const TargetData& targetData);
    void DaMageEffect();

private:
    void Fly(float progress);

    Engine::Ref<Engine::SceneObject> _targetTransform;
    Engine::Template<> _explosiveEffectTemplate;
    Engine::Vector3 _startPosition{0};
};
}
