#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace Game
{
class FitEditor;
class WeaponMountItemPanel;

// The hangar's panels over the ship's weapon mounts. It shows the active fit and never changes it.
class WeaponDeskPanel : public Engine::Component
{
public:
    DESCRIBED(WeaponDeskPanel);

    void SetWeaponInfo(const FitEditor& editor, bool isHaveVacanteWeapon);
    const std::vector<Engine::Ref<WeaponMountItemPanel>>& Slots() const { return weaponMountItrmList; }

private:
    // Puts each panel on its mount.
    void Init();

    bool _isInited = false;
    std::vector<Engine::Ref<WeaponMountItemPanel>> weaponMountItrmList;
};
}
