#pragma once

#include "engine/assets/Asset.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace GameEngine
{
class WeaponItem;
}

namespace Game
{
class WeaponSlotIdWrapper;
class WeaponVisual;

// The place of one weapon on the ship's picture. While it is enabled, its id leads to it.
class WeaponSlot : public Engine::Component
{
public:
    DESCRIBED(WeaponSlot);

    // Logs an error and gives null when no slot has that id on screen.
    static WeaponSlot* ActiveFor(const WeaponSlotIdWrapper& slotId);

    bool MirrorX = false;
    Engine::Ref<WeaponVisual> ActiveVisual;

    // A weapon without a look leaves ActiveVisual as it was.
    Engine::Ref<WeaponVisual> CreateVisual(const std::shared_ptr<GameEngine::WeaponItem>& weaponItem,
                                           bool isAbilityHide);

private:
    void OnEnable() override;
    void OnDisable() override;

    Engine::AssetRef<WeaponSlotIdWrapper> _slotId;
};
}
