#include "screens/hangar/FitEditor.h"

#include "app/BSExtensions.h"
#include "app/session/Login.h"
#include "data-assets/GameData.h"
#include "model/battle/shapes/ShapeConfig.h"
#include "model/battle/ship/WeaponAbilityConfig.h"
#include "model/battle/ship/WeaponPrototype.h"
#include "model/meta/inventory/ShipItem.h"
#include "model/meta/inventory/WeaponItem.h"
#include "model/meta/profile/User.h"
#include "model/meta/rewards/RewardInfo.h"
#include "screens/hangar/UIArsenalUtils.h"
#include "tests/utility/ErrorLines.h"
#include "utility/Errors.h"

namespace Game
{
using GameEngine::WeaponItem;
using testing::ElementsAre;

namespace
{
const std::string Cannon = "weapons/ember-cannon";
const std::string Driver = "weapons/rail-driver";
const std::string Tower = "weapons/ion-tower";

// In local mode nothing is sent, so every operation is done when it returns.
class FitEditing : public testing::Test, ISelectedFitProvider
{
protected:
    FitEditing()
    {
        GameData::Load();
        User = GameData::NewUser();
    }

    void Open() { Editor = FitEditor::CreateAsync(User, *this, false).Result(); }
    std::shared_ptr<WeaponItem> Owned(const std::string& guid) const
    {
        return User->Inventory.GetValue<WeaponItem>(guid);
    }

    // As the user's stored fit has them.
    std::vector<std::string> Mounts() const
    {
        std::vector<std::string> guids;
        for (const auto fit = User->GetFit(Selected); const auto& mount : fit->Weapons)
            guids.push_back(mount.WeaponItem ? mount.WeaponItem->Key() : "");
        return guids;
    }

    int Selected = 0;
    std::shared_ptr<GameEngine::User> User;
    std::shared_ptr<FitEditor> Editor;

private:
    int SelectedFit() const override { return Selected; }
    void SetSelectedFit(int index) override { Selected = index; }
};
}

TEST_F(FitEditing, ScrollsRoundTheShipsAndGivesEachAFit)
{
    User->Inventory.AddStaticItem("ships/bastion", nullptr);
    User->Inventory.AddStaticItem("ships/tempest", nullptr);
    Selected = 7;
    Open();
    EXPECT_EQ(Selected, 0);
    int changes = 0;
    Editor->FitChanged.Subscribe([&] { ++changes; });

    Editor->PrevAsync().Result();
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(Editor->GetShip()->Key(), "ships/tempest");
    EXPECT_EQ(Selected, 1);
    EXPECT_THAT(Mounts(), ElementsAre(Tower, "", ""));
    Editor->NextAsync().Result();
    EXPECT_THAT(Mounts(), ElementsAre(Tower, Cannon, ""));
}

// With one ship there is nothing to scroll to, and the fit is not opened again.
TEST_F(FitEditing, OneShipStaysPut)
{
    Open();
    int changes = 0;
    Editor->FitChanged.Subscribe([&] { ++changes; });
    Editor->NextAsync().Result();
    Editor->PrevAsync().Result();
    EXPECT_EQ(changes, 0);
    Editor->SelectShipAsync(0).Result();
    EXPECT_EQ(changes, 1);
}

// Emptying a mount that is already empty is allowed, and is saved like any other change.
TEST_F(FitEditing, EmptyingAnEmptyMountIsAllowedAndSaved)
{
    Open();
    ASSERT_THAT(Mounts(), ElementsAre(Tower, Cannon, ""));
    EXPECT_EQ(Editor->CanRemoveWeapon(2), GameEngine::CanChangeResult::True);
    User->ShipFits.clear();
    Editor->RemoveWeaponAsync(2).Result();
    ASSERT_EQ(User->ShipFits.size(), 1u);
    EXPECT_THAT(Mounts(), ElementsAre(Tower, Cannon, ""));
}

// The selected index only finds the ship; the ship's first fit is the one that opens.
TEST_F(FitEditing, OfTwoFitsForAShipTheFirstOpens)
{
    auto second = User->ShipFits[0];
    second.WeaponGuids[0].WeaponGuid = Driver;
    User->ShipFits.push_back(second);
    Selected = 1;
    Open();
    EXPECT_EQ(Selected, 0);
    EXPECT_EQ(Editor->GetWeaponMount(1).WeaponItem->Key(), Cannon);
    // Both stay in the list.
    EXPECT_EQ(Editor->FitsCount(), 2);
    // No weapon is in no mount, however many mounts are empty.
    EXPECT_EQ(Editor->IndexOf(nullptr), -1);
}

TEST_F(FitEditing, DropsFitsOfLostShipsAndEmptiesOneThatBreaksTheRules)
{
    User->ShipFits[0].WeaponGuids[1].WeaponGuid = Cannon;
    User->ShipFits.insert(User->ShipFits.begin(), {.ShipGuid = "ships/bastion"});
    Selected = 1;
    const Utility::ErrorLines errors;
    Open();
    EXPECT_THAT(errors.Lines, ElementsAre(testing::StartsWith("Fit 0 invalid: ")));
    EXPECT_EQ(User->ShipFits.size(), 1u);
    EXPECT_THAT(Mounts(), ElementsAre(Tower, "", ""));
}

TEST_F(FitEditing, SwapsAWeaponOfAUserThatHasSinceBeenReplaced)
{
    const auto staleCannon = Owned(Cannon);
    User = GameData::NewUser();
    Open();
    UIArsenalUtils::PutWeapon({2, Owned(Driver), Editor}, {}).Result();

    int callbacks = 0;
    UIArsenalUtils::PutWeapon({2, staleCannon, Editor}, [&] { ++callbacks; }).Result();
    EXPECT_THAT(Mounts(), ElementsAre(Tower, Driver, Cannon));

    // The ship's own weapon stays where it is.
    UIArsenalUtils::PutWeapon({0, staleCannon, Editor}, [&] { ++callbacks; }).Result();
    EXPECT_THAT(Mounts(), ElementsAre(Tower, Driver, Cannon));
    EXPECT_EQ(callbacks, 1);
    EXPECT_THROW(Editor->RemoveWeaponAsync(3).Result(), std::exception);
}

// A player without fits gets an empty one for the first ship, at once written into the player.
TEST_F(FitEditing, AUserWithoutFitsGetsAnEmptyOneForTheFirstShip)
{
    User->Inventory.AddStaticItem("ships/bastion", nullptr);
    User->ShipFits.clear();
    Selected = 3;
    Open();
    EXPECT_EQ(Selected, 0);
    EXPECT_EQ(Editor->GetShip()->Key(), "ships/kestrel");
    ASSERT_EQ(User->ShipFits.size(), 1u);
    EXPECT_EQ(User->ShipFits[0].ShipGuid, "ships/kestrel");
    EXPECT_FALSE(Editor->IsChanged);
    EXPECT_THAT(Mounts(), ElementsAre(Tower, "", ""));
}

// A player who owns no ship has nothing to fit: opening the editor fails with a clear error, and the stored fits are
// left as they were.
TEST_F(FitEditing, AUserWithoutAShipCannotOpenTheEditorAndKeepsItsFits)
{
    const auto fits = User->ShipFits;
    ASSERT_FALSE(fits.empty());
    for (const auto& ship : Utility::ToVector(User->Inventory.Ships()))
        User->Inventory.RemoveEntry(ship->Key());
    try
    {
        Open();
        ADD_FAILURE() << "The editor opened without a ship";
    }
    catch (const Utility::ArgumentOutOfRangeException& error)
    {
        EXPECT_STREQ(error.what(), "The user owns no ship");
    }
    EXPECT_EQ(User->ShipFits, fits);
}

// A move is only for a weapon that is mounted: one that is not stops it before anything changes.
TEST_F(FitEditing, MovingAWeaponThatIsNotMountedFailsAndChangesNothing)
{
    Open();
    int callbacks = 0;
    EXPECT_THROW(UIArsenalUtils::ChangeWeapon({2, Owned(Driver), Editor}, [&] { ++callbacks; }).Result(),
                 std::out_of_range);
    EXPECT_EQ(callbacks, 0);
    EXPECT_THAT(Mounts(), ElementsAre(Tower, Cannon, ""));
    EXPECT_FALSE(Editor->IsChanged);
}

// The stored index is clamped into the fits of owned ships; the fit it names decides the ship.
TEST_F(FitEditing, OpensTheFitThatTheClampedIndexNames)
{
    const struct
    {
        int stored;
        int selected;
        std::string ship;
    } cases[] = {{7, 2, "ships/tempest"}, {-3, 0, "ships/kestrel"}, {1, 1, "ships/bastion"}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.stored);
        User = GameData::NewUser();
        for (const std::string ship : {"ships/bastion", "ships/tempest"})
        {
            User->Inventory.AddStaticItem(ship, nullptr);
            User->ShipFits.push_back({.ShipGuid = ship});
        }
        Selected = c.stored;
        Open();
        EXPECT_EQ(Selected, c.selected);
        EXPECT_EQ(Editor->GetShip()->Key(), c.ship);
    }

    // The index counts in the fits of owned ships only, and a save leaves the others out of the user too.
    User = GameData::NewUser();
    User->Inventory.AddStaticItem("ships/tempest", nullptr);
    User->ShipFits.push_back({.ShipGuid = "ships/bastion"});
    User->ShipFits.push_back({.ShipGuid = "ships/tempest"});
    Selected = 1;
    Open();
    EXPECT_EQ(Editor->GetShip()->Key(), "ships/tempest");
    EXPECT_EQ(User->ShipFits.size(), 3u);
    Editor->SetWeaponAsync(1, Cannon).Result();
    ASSERT_EQ(User->ShipFits.size(), 2u);
    EXPECT_EQ(User->ShipFits[1].ShipGuid, "ships/tempest");
}

// Moving a mounted weapon empties both mounts and fills them again; a mount that may not change stops it all.
TEST_F(FitEditing, MovesAMountedWeaponOnlyBetweenMountsThatMayChange)
{
    const struct
    {
        std::string name;
        bool onBastion; // whose right mount opens only at the next level
        int into;
        std::vector<std::string> mounts;
        int callbacks;
    } cases[] = {
        {"into an empty mount", false, 2, {Tower, "", Cannon}, 1},
        {"into its own mount", false, 1, {Tower, Cannon, ""}, 1},
        {"onto the ship's own weapon", false, 0, {Tower, Cannon, ""}, 0},
        {"into a locked mount", true, 2, {Tower, Cannon, ""}, 0},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        User = GameData::NewUser();
        Selected = 0;
        if (c.onBastion)
        {
            User->Inventory.AddStaticItem("ships/bastion", nullptr);
            User->ShipFits = {{.ShipGuid = "ships/bastion"}};
        }
        Open();
        if (c.onBastion)
            Editor->SetWeaponAsync(1, Cannon).Result();
        ASSERT_THAT(Mounts(), ElementsAre(Tower, Cannon, ""));

        int callbacks = 0;
        UIArsenalUtils::ChangeWeapon({c.into, Owned(Cannon), Editor}, [&] { ++callbacks; }).Result();
        EXPECT_EQ(Mounts(), c.mounts);
        EXPECT_EQ(callbacks, c.callbacks);
        EXPECT_FALSE(Editor->IsChanged);
    }
}

// A blueprint shows the ability of its second level, an owned weapon that of its own; only a piece-spawning ability
// gives anything to show.
TEST_F(FitEditing, AWeaponsAbilityIsDrawnFromThePieceItSpawns)
{
    const auto cannon = Owned(Cannon);
    const UIArsenalUtils::AbilityData owned = UIArsenalUtils::GetAbilityData(*cannon);
    const UIArsenalUtils::AbilityData blueprint = UIArsenalUtils::GetAbilityData(*cannon->Prototype());
    EXPECT_EQ(std::tuple(owned.displayLevel, owned.resourceToTrigger), std::tuple(1, 14.0f));
    EXPECT_EQ(std::tuple(blueprint.displayLevel, blueprint.resourceToTrigger), std::tuple(2, 12.0f));
    const auto& piece =
        dynamic_cast<const GameEngine::ShapeSpawnAbilityConfig&>(*cannon->Prototype()->LevelData.GetAbilityConfig(0));
    EXPECT_EQ(owned.abilityNameKey, piece.SpawnShape->EntityNameKey);
    EXPECT_TRUE(owned.isArea);
    EXPECT_TRUE(owned.abilitySprite && owned.extensionAbilitySprite && owned.shapeSprite);

    const UIArsenalUtils::AbilityData none = UIArsenalUtils::CommonAbilityData(nullptr, *cannon->Prototype());
    EXPECT_FALSE(none.isArea || none.abilitySprite || none.shapeSprite || none.extensionAbilitySprite);
    EXPECT_EQ(std::tuple(none.displayLevel, none.resourceToTrigger, none.abilityNameKey), std::tuple(0, 0.0f, ""));
    EXPECT_EQ(none.abilityColor, Engine::Color::Clear());
    EXPECT_EQ(none.extensionAbilityColor, Engine::Color::Clear());
}

// A mounted weapon can be exchanged only while a second mount holds one, the ship's own weapon included. A build that
// the coins do not cover is refused here, and nothing is sent.
TEST_F(FitEditing, AWeaponIsExchangedOnlyBesideAnotherMountedOneAndAnUnpaidBuildIsRefused)
{
    Open();
    const auto cannon = Owned(Cannon);
    EXPECT_EQ(UIArsenalUtils::GetNonEmptyWeaponMountFitCount(*Editor), 2);
    const struct
    {
        const WeaponItem* weapon;
        int mounted;
        bool changable;
    } cases[] = {{cannon.get(), 1, false}, {nullptr, 3, false}, {cannon.get(), 2, true}};
    for (const auto& c : cases)
        EXPECT_EQ(UIArsenalUtils::CheckChangable(c.weapon, c.mounted), c.changable) << c.mounted;

    User->Inventory.AddCurrencyItem("fragments/sun-spear", 10, true, nullptr);
    User->Inventory.RemoveEntry("currencies/coins");
    // Enough fragments make a weapon upgradable, whatever the coins.
    Login::User = User;
    EXPECT_FALSE(UIArsenalUtils::CheckUpgradable(*cannon));
    User->Inventory.AddCurrencyItem("fragments/ember-cannon", 500, true, nullptr);
    EXPECT_TRUE(UIArsenalUtils::CheckUpgradable(*cannon));
    Login::User = nullptr;
    const auto answer = UIArsenalUtils::BuildWeapon(User, "weapons/sun-spear").Result();
    ASSERT_TRUE(answer);
    EXPECT_FALSE(answer->Succeeded);
    EXPECT_EQ(answer->Message, "No enough resources");
}
}
