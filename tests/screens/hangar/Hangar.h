#pragma once

#include "app/BSExtensions.h"
#include "engine/assets/Assets.h"
#include "model/meta/inventory/WeaponItem.h"
#include "model/meta/profile/PlayerShipFit.h"
#include "model/meta/profile/User.h"
#include "screens/hangar/FitEditor.h"
#include "screens/hangar/PreLevelPanel.h"
#include "screens/hangar/WeaponInfoPanel.h"
#include "tests/app/RunningGame.h"
#include "ui/Refs.h"

namespace Game
{
// A new player's hangar.
class Hangar : public RunningGame
{
protected:
    void SetUp() override
    {
        SignIn();
        OpenTheHangar();
    }

    // From the map, for the first level.
    void OpenTheHangar()
    {
        driver.Tap("Level 1");
        driver.WaitFor("Hangar/Launch");
        driver.Sleep(0.7f);
    }
    // After what was granted in the stored profile.
    void RelaunchIntoTheHangar()
    {
        launcher.Relaunch();
        WaitForTheMap();
        OpenTheHangar();
    }
    // The arsenal that chooses a weapon for the desk's right mount, on the tab of every weapon.
    void OpenTheRightMountsArsenal()
    {
        driver.Tap("Hangar/Desk/RightSlot");
        driver.WaitFor("Arsenal/Back");
        driver.Tap("Arsenal/AllTab");
        driver.Sleep(0.5f);
    }

    static WeaponInfoPanel& Screen()
    {
        return *Engine::Assets::Load<GenericPanelRef>("refs/weapon-info").GetPanel<WeaponInfoPanel>();
    }
    static FitEditor& Editor()
    {
        return *Engine::Assets::Load<GenericPanelRef>("refs/hangar").GetPanel<PreLevelPanel>()->FitEditor();
    }
    static std::shared_ptr<GameEngine::WeaponItem> Owned(const std::string& guid)
    {
        return Login::User->Inventory.GetValue<GameEngine::WeaponItem>(guid);
    }
    static int MountWhere(bool (*holds)(const GameEngine::WeaponMountFit&))
    {
        for (int i = 0; i < Editor().WeaponMountsCount(); ++i)
            if (holds(Editor().GetWeaponMount(i)))
                return i;
        return -1;
    }
    static bool IsShown(const std::string& target) { return !Drive::FindVisible("WeaponInfo/" + target).empty(); }
    // What the user's stored fit holds in that mount.
    static std::string Stored(int mount, const GameEngine::User& user = *Login::User)
    {
        const auto fit = BSExtensions::GetSelectedFit(user);
        const auto& weapon = fit->Weapons.at(mount).WeaponItem;
        return weapon ? weapon->Key() : "";
    }
};

// With the weapon screen opened over it from the desk.
class WeaponScreen : public Hangar
{
protected:
    void SetUp() override
    {
        Hangar::SetUp();
        driver.Tap("LeftSlot/Info");
        driver.WaitFor("WeaponInfo/Close");
        driver.Sleep(0.5f);
    }
};
}
