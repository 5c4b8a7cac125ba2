#include "battle-scene/ship/ShieldVisual.h"
#include "battle-scene/ship/ShipUI.h"
#include "battle-scene/weapons/WeaponAbilityVisual.h"
#include "battle-scene/weapons/WeaponVisual.h"
#include "engine/assets/Assets.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Scene.h"
#include "model/battle/ship/WeaponPrototype.h"
#include "model/meta/inventory/WeaponItem.h"
#include "model/meta/profile/User.h"
#include "screens/hangar/ArsenalPanel.h"
#include "tests/app/RunningGame.h"
#include "tests/screens/hangar/Hangar.h"

namespace Game
{
// The map fades in over the ship's place at the start: nothing may show through before the hangar builds a fit.
TEST_F(RunningGame, TheBareHullStaysOutOfSightUntilTheHangarBuildsAFit)
{
    SignIn();
    auto hull = [] {
        return Engine::Assets::Load<ShipUIRef>("battle/ship/data/display").Value->Owner().Get<Engine::SpriteRenderer>();
    };
    EXPECT_FALSE(hull()->IsEnabled());
    driver.Tap("Level 1");
    driver.WaitFor("Hangar/Launch");
    EXPECT_TRUE(hull()->IsEnabled());
}

// The ship on display holds one visual for each mounted weapon and one shield. Rebuilding without an editor changes
// nothing; a build over a build leaves the first fit's visuals behind; tearing down twice is harmless.
TEST_F(Hangar, TheShipOnDisplayHoldsAVisualForEachMountedWeaponAndItsShield)
{
    ShipUI& ship = *Engine::Assets::Load<ShipUIRef>("battle/ship/data/display").Value;
    const auto shown = [&] {
        driver.Step();
        const auto& root = Engine::Scene::Root();
        return std::pair(root.GetAllInChildren<WeaponVisual>().size(), root.GetAllInChildren<ShieldVisual>().size());
    };
    std::size_t mounted = 0;
    for (int i = 0; i < Editor().WeaponMountsCount(); ++i)
        mounted += Editor().GetWeaponMount(i).WeaponItem != nullptr;
    ASSERT_GT(mounted, 0u);
    const auto fit = std::pair(mounted, std::size_t(1));
    EXPECT_EQ(shown(), fit);

    ship.RebuildShip(nullptr);
    EXPECT_EQ(shown(), fit);
    ship.RebuildShip(&Editor());
    EXPECT_EQ(shown(), fit);
    ship.CreateShipEntity(Editor());
    EXPECT_EQ(shown(), std::pair(2 * mounted, std::size_t(2)));
    ship.DestroyShipEntity();
    ship.DestroyShipEntity();
    EXPECT_EQ(shown(), fit);
    for (WeaponVisual* weapon : Engine::Scene::Root().GetAllInChildren<WeaponVisual>())
        weapon->Destroy();
    for (ShieldVisual* shield : Engine::Scene::Root().GetAllInChildren<ShieldVisual>())
        shield->Destroy();
    ship.CreateShipEntity(Editor());
    EXPECT_EQ(shown(), fit);

    // Every weapon takes the warp's slide and the tutorial's hiding of the charge meant for its kind.
    const auto weapons = Engine::Scene::Root().GetAllInChildren<WeaponVisual>();
    // What slides is a part of the weapon, not the weapon itself.
    const auto lowest = [](const WeaponVisual& weapon) {
        float y = 0;
        for (const auto& part : weapon.Owner().Children())
            for (const auto& piece : part->Children())
                y = std::min({y, part->LocalPosition().y, part->LocalPosition().y + piece->LocalPosition().y});
        return y;
    };
    std::vector<float> rest;
    for (const WeaponVisual* weapon : weapons)
        rest.push_back(lowest(*weapon));
    ship.WarpShift(0.2f, false);
    driver.Sleep(0.3f);
    for (std::size_t i = 0; i < weapons.size(); ++i)
        EXPECT_LT(lowest(*weapons[i]), rest[i] - 0.01f) << i;
    ship.WarpShift(0.2f, true);
    driver.Sleep(0.3f);
    for (const bool embedded : {false, true})
    {
        ship.SetAbilitiesHide(true, embedded);
        for (const WeaponVisual* weapon : weapons)
            EXPECT_EQ(weapon->AbilityVisual().IsAbilityHide(),
                      weapon->Config->RequirePrototype<GameEngine::WeaponPrototype>().IsEmbeded == embedded);
        ship.SetAbilitiesHide(false, embedded);
    }
}

// Told the fit's mounts, the arsenal rebuilds the ship on display only while one of the player's weapons is in none of
// them, and it mounts nothing.
TEST_F(Hangar, TheShipOnDisplayIsRebuiltWhileAnOwnedWeaponIsLeftOut)
{
    const auto arsenal = Engine::Assets::Load<GenericPanelRef>("refs/arsenal").GetPanel<ArsenalPanel>();
    Engine::SpriteRenderer& hull =
        *Engine::Assets::Load<ShipUIRef>("battle/ship/data/display").Value->Owner().Get<Engine::SpriteRenderer>();
    const auto look = hull.Sprite;
    ASSERT_TRUE(look);
    const auto rebuilds = [&](const std::vector<GameEngine::WeaponMountFit>& mounts) {
        hull.Sprite = {};
        arsenal->MountMostPowerfullWeapon(mounts);
        const bool rebuilt = hull.Sprite == look;
        hull.Sprite = look;
        return rebuilt;
    };

    std::vector<GameEngine::WeaponMountFit> everyWeapon;
    for (const auto& weapon : ArsenalPanel::GetUserWeaponItem(*Login::User))
        everyWeapon.emplace_back(nullptr, 0, weapon);
    EXPECT_FALSE(rebuilds(everyWeapon));

    const auto mounts = Editor().ActiveFit().Weapons;
    ASSERT_FALSE(std::ranges::any_of(
        mounts, [&](const auto& mount) { return mount.WeaponItem == Owned("weapons/rail-driver"); }));
    EXPECT_TRUE(rebuilds(mounts));
    for (int i = 0; i < Editor().WeaponMountsCount(); ++i)
        EXPECT_EQ(Editor().GetWeaponMount(i).WeaponItem, mounts[i].WeaponItem) << i;
    EXPECT_FALSE(Editor().IsChanged);
}
}
