#pragma once

#include "battle-scene/entity/BaseEntityData.h"
#include "battle-scene/entity/BaseEntityWrapper.h"
#include "battle-scene/pieces/PieceTargets.h"
#include "model/battle/ship/Weapon.h"

namespace Game
{
class CameraData;
class WeaponData;
class WeaponVisual;

// The view of a weapon in a battle. It draws nothing itself: it finds the turret that the ship display put in the
// weapon's slot, and tells it when to aim and fire.
class WeaponWrapper : public BaseEntityWrapperOf<GameEngine::Weapon, WeaponData>,
                      public IResourceTarget,
                      public IShapeSource
{
public:
    DESCRIBED(WeaponWrapper);

    // Empty when the ship on screen has no turret for it. The battle then goes on without drawing its shots.
    Engine::Ref<Game::WeaponVisual> WeaponVisual;

    std::optional<Engine::Vector3> ResourcePoint() const override;
    std::optional<Engine::Vector3> SpawnPoint() const override;
    void OnEvent(GameEngine::Weapon& sender, const GameEngine::Weapon::Args& args);

private:
    void EventsAction(Utility::SubAction subAction) override;
    void OnStarted() override;
    void OnDestroyed() override;
};

class WeaponData : public BaseEntityDataOf<GameEngine::Weapon, WeaponData, WeaponWrapper>
{
public:
    DESCRIBED(WeaponData);

    // The recoil.
    Engine::Vector3 Punch{0};
    // How long a beam burns, and how long the turret recoils and stays on its target.
    float FireDuration = 0;
    float BulletSpeed = 0;
    int PunchVibrato = 0;
    Engine::AssetRef<Game::CameraData> CameraData;
};
}
