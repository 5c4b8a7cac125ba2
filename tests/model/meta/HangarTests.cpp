/*
 * Checks when ships and weapons may be built, upgraded and mounted, and which reason is given when
 * they may not. The upgrade tests give currency and items to the fixture's inventory, ask CanBuild
 * or CanUpgrade, and read the message, flags, item and price of the answer. The fit tests turn the
 * stored fit, which knows only guids, into the live one with its weapon items and back, then try
 * mounting and validation against the same inventory. Answers depend on what is held at that
 * moment, so the order of gifts, additions and level changes within a test matters.
 */
#include "tests/model/meta/MetaTest.h"

#include "model/battle/ship/PlayerShipPrototype.h"
#include "model/battle/ship/ShieldStats.h"
#include "model/meta/inventory/CurrencyItem.h"
#include "model/meta/inventory/CurrencyPrototype.h"
#include "model/meta/inventory/ShipItem.h"
#include "model/meta/inventory/UpgradeExtensions.h"
#include "model/meta/inventory/WeaponItem.h"
#include "model/meta/log/InventoryEntries.h"
#include "model/meta/profile/FitExtensions.h"

namespace GameEngine
{
namespace
{
using UpgradeTest = MetaTest;

TEST_F(UpgradeTest, AWeaponIsBuiltAndRaisedToItsHighestLevel)
{
    // The coins are in the database, but as a currency; CanBuild looks for something upgradeable,
    // so a guid of another kind counts as not found.
    EXPECT_EQ(CanBuild(*user, "coins").Message, "Not found in database");
    EXPECT_EQ(CanBuild(*user, "tower").Message, "Embeded entities not supported");
    EXPECT_TRUE(CanBuild(*user, "torch").CanBuild) << "what costs nothing needs no currency";
    EXPECT_EQ(CanUpgrade(*user, "laser").Message, "Item laser not found in inventory");

    Give("laser-parts", 3);
    // Each pair reads held/needed: 3/2 fragments suffice and 0/100 coins do not. The flag speaks
    // of the fragments alone, so it is true while the build as a whole is still refused.
    EXPECT_EQ(CanBuild(*user, "laser").Message, "Fragments: 3/2 Coins: 0/100");
    EXPECT_TRUE(CanBuild(*user, "laser").IsEnoughFragments);
    Give("coins", 100);
    EXPECT_TRUE(CanBuild(*user, "laser").CanBuild);
    // Adding the item takes no payment: the 100 coins and 3 fragments are still there for the
    // upgrade checks below.
    EXPECT_EQ(inventory.AddStaticItem("laser", &tt), (RewardInfo{RewardType::StaticItem, "laser", 0, 1}));
    EXPECT_EQ(CanBuild(*user, "laser").Message, "Already builded");

    // Both parts fall short here, with 100 of 400 coins and 3 of 5 fragments. The coins are
    // checked first, so the fragments are named only once 400 coins are held.
    EXPECT_EQ(CanUpgrade(*user, "laser").Message, "Not enough coins: Cost: 400 User: 100");
    Give("coins", 300);
    EXPECT_EQ(CanUpgrade(*user, "laser").Message, "Not enough fragmets: Cost: 5 User: 3");
    Give("laser-parts", 2);
    EXPECT_TRUE(CanUpgrade(*user, "laser").CanUpgrade);
    // The entry is created with the guid alone; the upgrade fills in the old level 0 and the new
    // level 1 that the log shows below.
    inventory.UpgradeItemNoCost("laser", tt.Schedule(UpgradeItemEntry::Create("laser")).get());
    EXPECT_EQ(CanUpgrade(*user, "laser").Message, "Item at max Level 4(display)");
    // The displayed number is the stored level plus 3 for the laser: level 1 reads as 4 and level
    // 7 as 10.
    inventory.GetValue<WeaponItem>("laser")->Level = 7;
    EXPECT_EQ(CanUpgrade(*user, "laser").Message, "Item at max Level 10(display)") << "beyond the top is the top";

    EXPECT_THAT(tt.Take(), ElementsAre(R"({"SubType":"ReceiveStaticItemEntry","ItemGuid":"laser"})",
                                       R"({"SubType":"UpgradeItemEntry","ig":"laser","old":0,"new":1})"));
}

// The screens read more of an answer than its message: the balances looked at, the item and the price.
TEST_F(UpgradeTest, AnAnswerCarriesWhatItLookedAt)
{
    Give("laser-parts", 3);
    Give("coins", 500);
    // The answers are compared with these very objects and not with their amounts, so an equal
    // copy would not pass.
    const auto parts = inventory.GetValue<CurrencyItem>("laser-parts");
    const auto coins = inventory.Coins();
    const CanBuildResult build = CanBuild(*user, "laser");
    EXPECT_TRUE(build.CanBuild);
    EXPECT_EQ(build.Prototype, Database::Get<UpgradeableItemPrototype>("laser"));
    EXPECT_EQ(build.Currencies.Fragments, parts);
    EXPECT_EQ(build.Currencies.Coins, coins);
    EXPECT_EQ(CanBuild(*user, "tower").Prototype, Database::Get<UpgradeableItemPrototype>("tower"));
    EXPECT_EQ(CanBuild(*user, "torch").Currencies.Coins, nullptr) << "a free part of a price looks nothing up";

    inventory.AddStaticItem("laser", nullptr);
    const auto laser = inventory.GetValue<WeaponItem>("laser");
    // GetValue gives null for an item of another kind too, so a null does not prove that the guid
    // is missing. Contains answers that.
    EXPECT_EQ(inventory.GetValue<ShipItem>("laser"), nullptr) << "a weapon is held, but not as a ship";
    EXPECT_TRUE(inventory.Contains("laser"));
    CanUpgradeResult upgrade = CanUpgrade(*user, "laser");
    EXPECT_FALSE(upgrade.CanUpgrade);
    EXPECT_FALSE(upgrade.IsEnoughFragments);
    EXPECT_EQ(upgrade.Item, laser);
    EXPECT_EQ(upgrade.UpgradeCost, (UpgradeCost{5, 400}));
    EXPECT_EQ(upgrade.Currencies.Fragments, parts);
    EXPECT_EQ(upgrade.Currencies.Coins, coins);
    Give("laser-parts", 2);
    // This turns the shortage round: 500 - 400 leaves 100 coins, while the fragments have reached
    // 5. The fragments flag must be filled in even though the coins alone already refuse the
    // upgrade.
    inventory.ConsumeCurrencyItem("coins", 400, false, nullptr);
    upgrade = CanUpgrade(*user, "laser");
    EXPECT_TRUE(upgrade.IsEnoughFragments);
    EXPECT_EQ(upgrade.Message, "Not enough coins: Cost: 400 User: 100");

    // A ship's own weapon is never held, and one held all the same is still not upgraded on its own.
    EXPECT_EQ(CanUpgrade(*user, "tower").Message, "Item tower not found in inventory");
    inventory.AddStaticItem("tower", nullptr);
    EXPECT_EQ(CanUpgrade(*user, "tower").Message, "Embeded entities not supported");
    inventory.AddStaticItem("torch", nullptr);
    for (const std::string guid : {"tower", "torch"})
    {
        upgrade = CanUpgrade(*user, guid);
        EXPECT_EQ(upgrade.Item, inventory.GetValue<WeaponItem>(guid)) << guid;
        EXPECT_EQ(upgrade.UpgradeCost, UpgradeCost()) << guid;
    }

    // It starts out pointing at the coins to show that it gets cleared: a cost of 0 is met without
    // a lookup and leaves no item behind.
    std::shared_ptr<CurrencyItem> looked = coins;
    EXPECT_TRUE(HaveEnoughCurrency(*user, 0, "coins", looked));
    EXPECT_EQ(looked, nullptr);
}

// Unlike the upgrade message, which names one shortage, the build message lists both parts,
// including the one that suffices.
TEST_F(UpgradeTest, TooFewFragmentsAreNamedEvenWhenTheCoinsSuffice)
{
    Give("laser-parts", 1);
    Give("coins", 100);
    const CanBuildResult build = CanBuild(*user, "laser");
    EXPECT_FALSE(build.CanBuild);
    EXPECT_FALSE(build.IsEnoughFragments);
    EXPECT_EQ(build.Message, "Fragments: 1/2 Coins: 100/100");
}

// A ship reads its price, picture and number from the entries of its level; its fragments name their currency.
TEST_F(UpgradeTest, AShipReadsItsFiguresAtItsLevel)
{
    inventory.AddStaticItem("scout", nullptr);
    const auto ship = *inventory.Ships().begin();
    // The reference matters: the edits must reach the prototype that the ship reads from, and a
    // copy would leave it unchanged.
    auto& levels = ship->Prototype()->LevelData;
    levels.BaseLevel = 4;
    levels.LevelInfos[1].UpgradeCost = {3, 50};
    levels.LevelInfos[1].VisualId = VisualId(11);
    levels.LevelInfos[2].UpgradeCost = {6, 90};
    levels.LevelInfos[2].VisualId = VisualId(12);

    // The price comes from the entry of the next level and the picture from that of the present
    // one. At level 0 that is the price of entry 1 and the picture of entry 0, still the default;
    // at level 1 it is the price of entry 2 and picture 11.
    EXPECT_EQ(ship->UpgradeCost(), (UpgradeCost{3, 50}));
    // The displayed number is base level + level + 1: 4 + 0 + 1 = 5, then 6, and 7 at the top.
    EXPECT_EQ(ship->DisplayLevel(), 5);
    EXPECT_EQ(ship->VisualId(), VisualId());
    ship->Level = 1;
    EXPECT_EQ(ship->UpgradeCost(), (UpgradeCost{6, 90}));
    EXPECT_EQ(ship->DisplayLevel(), 6);
    EXPECT_EQ(ship->VisualId(), VisualId(11));
    EXPECT_EQ(CanUpgrade(*user, "scout").Message, "Not enough coins: Cost: 90 User: 0");
    ship->Level = 2;
    EXPECT_EQ(CanUpgrade(*user, "scout").Message, "Item at max Level 7(display)");
    EXPECT_EQ(ship->Shield().Prototype, ship->Prototype()->ShieldConfig);

    EXPECT_EQ(ship->Prototype()->GetFragmentsPrototype(), Database::Get<CurrencyPrototype>("scout-parts"));
    const auto torch = Database::Get<UpgradeableItemPrototype>("torch");
    EXPECT_EQ(torch->GetFragmentsPrototype(), nullptr);
    for (const char* guid : {"", "rumour"})
    {
        // A guid that finds no currency gives null and does not throw, so callers have to test the
        // result.
        torch->FragmentsGuid = guid;
        EXPECT_EQ(torch->GetFragmentsPrototype(), nullptr) << guid;
    }
}

// The torch is added first so that the next addition is a duplicate. It is at its highest level as
// soon as it is added, while the laser is not held at all, which gives the two different upgrade
// refusals.
TEST_F(UpgradeTest, Refusals)
{
    inventory.AddStaticItem("torch", nullptr);
    for (const auto& [guid, reason] : {std::pair("torch", "Static item already added"),
                                       {"rumour", "Prototype not found in database"},
                                       {"coins", "CurrencyPrototype is neither a ship nor a weapon"}})
        ExpectRefused(Utility::Format("Can't add item ({0}). {1}", guid, reason),
                      [&] { inventory.AddStaticItem(guid, &tt); });
    ExpectRefused("Can't add item (null).", [&] { inventory.AddStaticItem(std::shared_ptr<StaticItem>(), &tt); });

    for (const auto& [guid, message] : {std::pair("", "Item guid is null"),
                                        {"laser", "Item laser not found or not upgradeable"},
                                        {"torch", "Item torch at max level"}})
        ExpectRefused(message, [&] { inventory.UpgradeItemNoCost(guid, nullptr); });

    // Whether something is already built is judged by what is held now, so a removed torch may be
    // built again.
    inventory.RemoveEntry("torch");
    EXPECT_TRUE(inventory.Weapons().empty());
    EXPECT_TRUE(CanBuild(*user, "torch").CanBuild);
}

// The scout has its tower, two open mounts and one that opens at level 2. Laser and torch are of one colour.
class FitTest : public MetaTest
{
protected:
    // Everything starts at level 0, so the third mount stays locked until a test raises the ship.
    // The stored fit names "sold" in mount 2, which is never added to the inventory.
    FitTest()
    {
        for (const char* guid : {"scout", "laser", "torch", "cannon"})
            inventory.AddStaticItem(guid, nullptr);
        user->ShipFits.push_back({"scout", {{1, "laser"}, {2, "sold"}}});
    }
};

TEST_F(FitTest, TheLiveFitHasEveryMountAndTheStoredOneOnlyThePlayers)
{
    (*inventory.Ships().begin())->Level = 2;
    const auto fit = user->GetFit(0);
    ASSERT_EQ(fit->Weapons.size(), 4u);
    EXPECT_EQ(fit->Ship->Strength(), 200);
    EXPECT_EQ(fit->Weapons[0].WeaponItem->Level, 1) << "the tower grows with the ship, as far as it can";
    (*inventory.Ships().begin())->Level = 0;
    EXPECT_EQ(user->GetFit(0)->Weapons[0].WeaponItem->Level, 0);
    // Mount 0 is left out because its tower belongs to the ship. Mount 2 comes back empty, since
    // nothing called "sold" is held and the live fit had no weapon to put there.
    EXPECT_EQ(fit->GetShipFitData(), (PlayerShipFitData{"scout", {{1, "laser"}, {2}, {3}}}));
    PlayerShipFitData overwritten = fit->GetShipFitData();
    PlayerShipFit().PopulateShipFitData(overwritten);
    EXPECT_EQ(overwritten, PlayerShipFitData()) << "without a ship there is nothing to store";
    PlayerShipFit bare = *fit;
    // Only mounts 0 and 1 remain, so the entries for 2 and 3 have to come from the ship's own list
    // of mounts.
    bare.Weapons.resize(2);
    EXPECT_EQ(bare.GetShipFitData(), (PlayerShipFitData{"scout", {{1, "laser"}, {2}, {3}}}))
        << "a mount that the live fit lacks is stored empty";
    SetWeaponMount(bare, 1, {fit->Ship->Prototype(), 1, inventory.GetValue<WeaponItem>("cannon")});
    EXPECT_EQ(GetWeaponMount(bare, 1).WeaponItem->Key(), "cannon");
    // Setting a mount never enlarges the fit: index 2 is the first one past the end here and
    // throws.
    EXPECT_THROW(SetWeaponMount(bare, 2, {}), std::out_of_range);

    user->ShipFits.push_back({"sold", {{1, "laser"}}});
    const auto unowned = user->GetFit(1);
    EXPECT_EQ(unowned->Ship, nullptr);
    EXPECT_THAT(unowned->Weapons, IsEmpty()) << "a ship that is not owned has no mounts";
    PlayerShipFit refilled = *fit;
    user->ShipFits[1].PopulateShipFit(refilled, *user);
    EXPECT_THAT(refilled.Weapons, IsEmpty()) << "refilling a fit forgets the mounts that it had";
    user->ShipFits[0].PopulateShipFit(refilled, *user);
    EXPECT_EQ(refilled.Weapons.size(), 4u);
    // One fit is left, so the range below reads [0..1]. Its upper bound is excluded, which is why
    // id 1 is refused.
    user->ShipFits.pop_back();

    ExpectRefused("Id -1 is out of range [0..1]", [&] { user->GetFit(-1); });
    ExpectRefused("Id 1 is out of range [0..1]", [&] { user->GetFit(1); });
    user->ShipFits.clear();
    ExpectRefused("User don't have any fits", [&] { user->GetFit(0); });
}

// Several rows have more than one reason against them, which fixes the order of the checks. The
// tower is not held, and that comes before mount 0 being unchangeable; the laser in mount 3 is
// stopped by the lock before its use in mount 1 counts. The torch is refused for mount 1 as well,
// although it would replace the laser whose colour it shares.
TEST_F(FitTest, MountingGivesTheFirstReasonAgainstIt)
{
    using enum CanChangeResult;
    const auto fit = user->GetFit(0);
    const std::tuple<int, std::string, CanChangeResult> cases[] = {
        {0, "tower", NotAwailable}, {0, "cannon", NotChangeable}, {3, "laser", SlotNotUnlocked},
        {1, "laser", SameItem},     {2, "laser", UsedElsewhere},  {2, "torch", ColorUsed},
        {1, "torch", ColorUsed},    {2, "cannon", True},
    };
    for (const auto& [mount, guid, expected] : cases)
    {
        std::shared_ptr<WeaponItem> weapon;
        EXPECT_EQ(CanSetWeapon(*fit, *user, mount, guid, weapon), expected) << guid << " into " << mount;
        // The weapon is handed out with every refusal except the one that says it is not held.
        EXPECT_EQ(weapon == nullptr, expected == NotAwailable);
    }
    EXPECT_THROW(CanRemoveWeapon(*fit, -1), std::out_of_range);
}

TEST_F(FitTest, ValidationNamesTheFirstFault)
{
    // Rows that list a single mount still get the fault of that mount, so the number of mounts is
    // judged after them. In the last row a repeated 1 and the mounts -1 and 4, which the scout
    // lacks, do not raise the count: four entries give an actual 1. A fit with neither ship nor
    // weapons is valid.
    const std::pair<PlayerShipFitData, std::string> cases[] = {
        {{}, ""},
        {user->GetFit(0)->GetShipFitData(), ""},
        {{"", {{1}}}, "Ship missing, but weapons not empty"},
        {{"laser"}, "Wrong ship guid"},
        {{"scout", {{0}}}, "Custom weapon in embeded slot 0"},
        {{"scout", {{2, "scout"}}}, "Wrong weapon guid in slot 2"},
        {{"scout", {{1, "laser"}, {2, "torch"}}}, "Color used in other slot"},
        {{"scout", {{3, "cannon"}}}, "Weapon in not unlocked slot 3"},
        {{"scout", {{1}, {1}, {-1}, {4}}}, "Wrong number of weapon slots: expected 4, actual 1"},
    };
    // One string serves all rows, so a valid fit must clear the text left by the row before it.
    std::string error;
    for (const auto& [fitData, expected] : cases)
    {
        EXPECT_EQ(ValidateFit(fitData, *user, error), expected.empty());
        EXPECT_EQ(error, expected);
    }
    EXPECT_FALSE(ValidateFit(nullptr, *user, error));
    EXPECT_EQ(error, "Fit is null");
}
}
}
