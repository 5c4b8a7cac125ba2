/*
 * Turns small YAML documents into assets, asks those assets for the game's runtime records, and
 * checks the records and the database that finds them by GUID. A test writes YAML through Make or
 * SetDocument, calls Unwrap, GetConfig or GetTConfig, and compares fields or pointers. Loading a
 * DatabaseWrapper fills the global Database on the way, so a Get that follows reads what that list
 * built. Assets stay editable after loading: several tests change one and unwrap it again, which
 * shows what is copied, when it is copied, and that the record keeps its address. Documents that
 * are referred to by name are set before the load that resolves them.
 */
#include "data-assets/board/ShapeConfigWrapper.h"
#include "data-assets/conditions/ComparingConditionWrappers.h"
#include "data-assets/conditions/ConditionPrototypeWrapper.h"
#include "data-assets/conditions/ProgressConditionWrappers.h"
#include "data-assets/database/DatabaseWrapper.h"
#include "data-assets/database/DBConfigWrapper.h"
#include "data-assets/items/CurrencyWrappers.h"
#include "data-assets/items/PlayerShipConfigWrapper.h"
#include "data-assets/items/ShieldConfigWrapper.h"
#include "data-assets/items/WeaponConfigWrapper.h"
#include "data-assets/map/MapTreeGraph.h"
#include "data-assets/rewards/LootBoxWrappers.h"
#include "data-assets/rewards/RandomRewardPlaceConfigWrapper.h"
#include "data-assets/rewards/RewardConfigWrapper.h"
#include "data-assets/scripting/LabelWrapper.h"
#include "data-assets/shop/ShopGroupWrapper.h"
#include "data-assets/shop/ShopItemWrapper.h"
#include "data-assets/shop/TimedShopGroupWrappers.h"
#include "data-assets/visuals/MetaVisualIds.h"
#include "model/battle/shapes/ShapeConfig.h"
#include "model/battle/ship/DamageConfig.h"
#include "model/battle/ship/WeaponAbilityConfig.h"
#include "model/meta/conditions/ComparingConditions.h"
#include "model/meta/conditions/MultiConditionPrototype.h"
#include "model/meta/conditions/ProgressConditions.h"
#include "model/meta/database/Database.h"
#include "model/meta/database/DBConfig.h"
#include "model/meta/inventory/LootBoxPrototype.h"
#include "model/meta/inventory/StaminaCurrencyPrototype.h"
#include "model/meta/rewards/RandomRewardPlace.h"
#include "model/meta/rewards/RewardConfig.h"
#include "model/meta/shop/AdsShopGroupPrototype.h"
#include "model/meta/shop/ShopItemPrototype.h"
#include "tests/data-assets/ContentFixture.h"

namespace Game
{
namespace
{
using namespace GameEngine;
using Engine::Assets;
using testing::HasSubstr;
using DatabaseAssets = ContentFixture;

// The currency holds the weapon's GUID and the weapon holds the currency's, so no order of the
// list would do if GUIDs were given out one by one while unwrapping. The condition likewise names
// an episode that comes after it.
TEST_F(DatabaseAssets, AnObjectSeesTheGuidOfOneListedAfterIt)
{
    // An entry in brackets is a GUID followed by the asset that gets it. The `skipped` entry has a
    // null asset and must not stop the build.
    Make<DatabaseWrapper>("Objects: [[shards, fragments/flare-lance], [skipped, ~], [lance, weapons/flare-lance], "
                          "[done, conditions/first-episode], [lane, episodes/shattered-lane]]");

    // Five entries less the null one leave 4 records.
    EXPECT_EQ(Database::DatabaseReadOnly()->size(), 4);
    // The typed Get asks for the record as a CurrencyPrototype, which is the type that has the
    // fragment fields.
    const auto shards = Database::Get<CurrencyPrototype>("shards");
    EXPECT_TRUE(shards->IsFragments);
    EXPECT_EQ(shards->FragmentsFor, "lance");
    EXPECT_EQ(Database::Get<UpgradeableItemPrototype>("lance")->FragmentsGuid, "shards");
    // The episode does not unwrap the condition again, so only stamping every GUID first gives it the right one.
    EXPECT_EQ(Database::Get<EpisodeCompletedConditionPrototype>("done")->EpisodeGuid(), "lane");
    // Of leads back from a record to the asset that made it. The path is still the asset's own,
    // although the record is filed under the GUID `shards`.
    EXPECT_EQ(DatabaseObjectWrapper::Of(*shards)->Path(), "fragments/flare-lance");
    // AssetName is the last part of the path, without the folder.
    EXPECT_EQ(shards->AssetName, "flare-lance");
    // The metric name is built from the asset name: `flare-lance` becomes `flare_lance`, and the
    // `_fragments` ending keeps it apart from the weapon, whose asset has the same name.
    EXPECT_EQ(shards->MetricId, "flare_lance_fragments");
}

// The records go with an empty list, but the configuration is reached through its own accessor and
// must outlive them. Code that keeps a reference from DBConfig() relies on this.
TEST_F(DatabaseAssets, AnEmptyListEmptiesTheDatabaseButKeepsTheConfiguration)
{
    // An entry without brackets uses the asset's path as its GUID, so these two are
    // `currencies/coins` and `config`.
    Make<DatabaseWrapper>("Objects: [currencies/coins, config]");
    // The address is kept, not a copy, so the check after the empty build proves that it is the
    // same object and not an equal one.
    const GameEngine::DBConfig* config = &Database::DBConfig();
    Make<DatabaseWrapper>("Objects: []");

    EXPECT_TRUE(Database::DatabaseReadOnly()->empty());
    EXPECT_EQ(&Database::DBConfig(), config);

    // Of two configurations the one listed last is the game's.
    Assets::SetDocument("spare", "{extends: config, BaseLootBoxSlots: 3}");
    // `spare` takes its content from `config` and changes one number, so the value 3 shows which
    // of the two is in force.
    Make<DatabaseWrapper>("Objects: [[main, config], [spare, spare]]");
    EXPECT_EQ(Database::DatabaseReadOnly()->size(), 2);
    // Compares addresses: the current configuration is the very record that the database holds
    // under `spare`.
    EXPECT_EQ(&Database::DBConfig(), Database::Get("spare").get());
    EXPECT_EQ(Database::DBConfig().BaseLootBoxSlots, 3);
}

// The record belongs to the asset, not to the list entry. Two entries for one asset therefore give
// two keys that lead to one object.
TEST_F(DatabaseAssets, AnAssetListedTwiceIsOneRecordUnderBothGuids)
{
    Make<DatabaseWrapper>("Objects: [[old, currencies/coins], [new, currencies/coins]]");

    // Without this check the comparison below would also pass if both lookups returned null.
    ASSERT_TRUE(Database::Get("old"));
    EXPECT_EQ(Database::Get("old"), Database::Get("new"));
    // A record has one Guid field, so the later entry overwrites the earlier one, while the key
    // `old` still finds the record.
    EXPECT_EQ(Database::Get("old")->Guid, "new");
}

// Covers an asset that must go on answering to a GUID from before it was moved, while the wildcard
// also picks it up under its present path.
TEST_F(DatabaseAssets, AMovedAssetKeepsItsOldGuidThoughItsFolderIsListed)
{
    // The wildcard alone would file the coins under `currencies/coins`. The explicit pair replaces
    // that GUID with `currencies/gold`, and the rest of the folder keeps its paths as GUIDs.
    Make<DatabaseWrapper>("Objects: [currencies/*, [currencies/gold, currencies/coins]]");

    const auto gold = Database::Get<CurrencyPrototype>("currencies/gold");
    ASSERT_TRUE(gold);
    EXPECT_EQ(DatabaseObjectWrapper::Of(*gold)->Path(), "currencies/coins");
    // The path is no longer a key, so the asset has one GUID here and not two.
    EXPECT_FALSE(Database::Get("currencies/coins"));
    EXPECT_TRUE(Database::Get("currencies/stamina"));
}

// Pointers to records are held elsewhere across a rebuild, so InitDb has to write into the
// existing records. New ones would leave the holders with stale values.
TEST_F(DatabaseAssets, BuildingAgainRefillsTheSameRecords)
{
    auto& root = Make<DatabaseWrapper>("Objects: [currencies/*]");
    const auto stamina = Database::Get<StaminaCurrencyPrototype>("currencies/stamina");

    // Changes the asset and not the record. The next line shows that the record keeps its old
    // number until the database is built again.
    Assets::Load<StaminaCurrencyPrototypeWrapper>("currencies/stamina").MaxValue = 77;
    EXPECT_NE(stamina->MaxValue, 77);
    // Puts values into the record that the asset does not give it. The rebuild must reset these
    // too, so refilling cannot skip fields just because the asset has nothing for them.
    stamina->IsFragments = true;
    stamina->FragmentsFor = "currencies/coins";
    root.InitDb();
    EXPECT_EQ(stamina->MaxValue, 77);
    EXPECT_FALSE(stamina->IsFragments);
    EXPECT_EQ(stamina->FragmentsFor, std::nullopt);
    // The same pointer comes back, so the values above were written in place.
    EXPECT_EQ(Database::Get("currencies/stamina"), stamina);
}

// Unwrapping an item also refills the record of the fragments it names. Nothing in the loop asks
// the fragment asset for its record, so the changes can arrive only through the item.
TEST_F(DatabaseAssets, AShipOrWeaponRefreshesItsFragmentsOnTheWay)
{
    // As the first asset made in this test it gets the name `sample`, which both documents below
    // use as FragmentsPrototype.
    auto& fragments = Make<FragmentCurrencyPrototypeWrapper>("AssetGuid: parts");
    // Taken once before the loop, so the checks on `parts` also prove that its record is refilled
    // and not replaced.
    const auto parts = fragments.GetTConfig();
    Assets::SetDocument("ship", "{type: PlayerShipConfigWrapper, extends: ships/kestrel, FragmentsPrototype: sample}");
    Assets::SetDocument("weapon", "{type: WeaponConfigWrapper, ResourceId: resources/hull, FragmentsPrototype: sample, "
                                  "LevelData: {BaseDamage: {}}}");

    // The two rounds want different values: `ship-parts` with CanDouble true, then `weapon-parts`
    // with false. What the ship left behind cannot pass for the weapon's work.
    for (const std::string item : {"ship", "weapon"})
    {
        fragments.AssetGuid = item + "-parts";
        fragments.CanDouble = item == "ship";
        // Loads through the base type that ships and weapons share; the document's `type` decides
        // which class is built.
        const auto record = Assets::Load<UpgradeablePrototypeWrapper>(item).UnwrapObject();
        // A cast to a reference throws on the wrong type, so a record that is no upgradeable item
        // fails here instead of giving a null pointer.
        EXPECT_EQ(dynamic_cast<UpgradeableItemPrototype&>(*record).FragmentsGuid, item + "-parts");
        EXPECT_EQ(parts->Guid, item + "-parts");
        EXPECT_EQ(parts->CanDouble, item == "ship");
    }
}

// The two lists are shared with the asset and the plain numbers are copied. An edit to a list is
// seen at once, while an edit to a number waits for the next Unwrap.
TEST_F(DatabaseAssets, ThePriceListsAreTheConfigurationsOwnAndTheOtherValuesAreCopiedOnUnwrap)
{
    auto& asset = Make<DBConfigWrapper>(
        "{BaseLootBoxSlots: 2, LootBoxSlotBuyCosts: [{Crystals: 50}], MatchingDamageMult: [{Length: 3, Mult: 1.5}]}");
    const auto config = asset.Unwrap();

    // These three edits come after the Unwrap and before the next one. The push_back may move the
    // elements, so the configuration has to refer to the list itself and not to its former
    // storage.
    asset.LootBoxSlotBuyCosts[0].Crystals = 70;
    asset.MatchingDamageMult.push_back({5, 2});
    asset.BaseLootBoxSlots = 3;
    EXPECT_EQ(config->LootBoxSlotBuyCosts.at(0).Crystals, 70);
    // The list has lengths 3 and 5 and none for 6. The answer 2 comes from the entry for 5, so a
    // longer match takes the value of the longest entry that it reaches.
    EXPECT_EQ(config->GetMatchingDamageMult(6), 2);
    EXPECT_EQ(config->BaseLootBoxSlots, 2);
    // Does two things: it shows that the same record comes back, and it copies the 3 that the next
    // line expects. The two lines cannot change places.
    EXPECT_EQ(asset.Unwrap(), config);
    EXPECT_EQ(config->BaseLootBoxSlots, 3);
}

// References to other assets become pointers to those assets' own records, so code may compare a
// currency or condition by address with the one in the configuration.
TEST_F(DatabaseAssets, TheConfigurationHoldsTheRecordsOfTheAssetsThatItNames)
{
    auto& asset = Assets::Load<DBConfigWrapper>("config");
    const auto config = asset.Unwrap();
    // Both sides must be one object. A configuration that built its own copy of the currency would
    // fail here even with equal fields.
    EXPECT_EQ(config->StaminaCurrency,
              Assets::Load<StaminaCurrencyPrototypeWrapper>("currencies/stamina").GetTConfig());
    EXPECT_EQ(config->AdsUnlockCondition, Assets::Load<ConditionPrototypeWrapper>("conditions/level-3").GetConfig());

    const auto cost = config->DoubleRewardCost;
    // Adds a cost with no currency to the asset. The Unwrap in the next line must carry it into
    // the cost record that is already held, as `cost` was taken before the edit.
    asset.DoubleRewardCost.CurrencyCosts.emplace_back();
    EXPECT_EQ(asset.Unwrap()->DoubleRewardCost, cost);
    // The size must be right before the index below is used. The new cost is kept as an entry with
    // a null currency and is not dropped.
    ASSERT_EQ(cost->CurrencyCosts.size(), 2u);
    EXPECT_EQ(cost->CurrencyCosts[1].Currency, nullptr);
}

// Uses a configuration that names some references and leaves others out, so it covers both the
// copying and what an unset reference turns into.
TEST_F(DatabaseAssets, TheConfigurationCopiesItsNumbersAndTheGuidOfItsFirstEpisode)
{
    auto& asset = Make<DBConfigWrapper>(R"({CoinsCurrency: currencies/coins, CrystalsCurrency: currencies/crystals,
        LevelStartStamincaCost: {Base: 2, Incompleted: 3, CollectableSPKey: 4, CollectableSPLB: 5},
        SPBaseOpenTimeMult: 1.5, SPTimeMultIncrement: 0.25, SPMaxCycleForTimeIncrement: 7,
        RandomRewardPlaceConfig: {RewardCount: 3}, MatchingDamageMultUnlockCondition: conditions/level-2})");
    const auto config = asset.Unwrap();

    EXPECT_EQ(config->CoinsCurrency, Assets::Load<CurrencyPrototypeWrapper>("currencies/coins").Unwrap());
    EXPECT_EQ(config->CrystalsCurrency, Assets::Load<CurrencyPrototypeWrapper>("currencies/crystals").Unwrap());
    // StaminaCurrency is not in the document. A missing reference in the configuration gives null
    // and does not fail the unwrap.
    EXPECT_EQ(config->StaminaCurrency, nullptr);
    const auto& cost = config->LevelStartStamincaCost;
    // The four costs differ, so a value copied into a neighbouring field shows up. The same holds
    // for the other groups compared as tuples.
    EXPECT_EQ(std::tuple(cost.Base, cost.Incompleted, cost.CollectableSPKey, cost.CollectableSPLB),
              std::tuple(2, 3, 4, 5));
    EXPECT_EQ(std::tuple(config->SPBaseOpenTimeMult, config->SPTimeMultIncrement, config->SPMaxCycleForTimeIncrement),
              std::tuple(1.5f, 0.25f, 7));
    ASSERT_TRUE(config->RandomRewardPlaceConfig);
    EXPECT_EQ(config->RandomRewardPlaceConfig->RewardCount, 3);
    EXPECT_EQ(config->MatchingDamageMultUnlockCondition,
              Assets::Load<ConditionPrototypeWrapper>("conditions/level-2").GetConfig());
    EXPECT_EQ(config->AdsUnlockCondition, nullptr);
    // No episode is named above, so the GUID is absent, not an empty string.
    EXPECT_EQ(config->FirstEpisodeGuid, std::nullopt);

    auto& shipped = Assets::Load<DBConfigWrapper>("config");
    // The GUID is changed after the configuration was loaded and before it is unwrapped. That the
    // new value arrives shows that it is read from the episode at unwrap time.
    Assets::Load<DatabaseObjectWrapper>("episodes/shattered-lane").AssetGuid = "lane";
    EXPECT_EQ(shipped.Unwrap()->FirstEpisodeGuid, "lane");
}

// Goes through currencies, a ship with its shield, and a weapon with an ability. Fields that are
// compared together get different numbers, and nested parts are written inline to keep other
// assets out of it.
TEST_F(DatabaseAssets, ItemsCopyEveryFieldIntoTheirRecords)
{
    const auto stamina = Make<StaminaCurrencyPrototypeWrapper>(
                             "{VisualId: {Id: 901}, CanDouble: true, CurrencyType: Free, MaxValue: 20, "
                             "RegenInterval: 90.5}")
                             .GetTConfig();
    // IsFragments is false for an ordinary currency, while the other three values are those of the
    // document.
    EXPECT_EQ(std::tuple(stamina->VisualId.Id, stamina->CanDouble, stamina->CurrencyType, stamina->IsFragments),
              std::tuple(901, true, CurrencyType::Free, false));
    EXPECT_EQ(std::tuple(stamina->MaxValue, stamina->RegenInterval), std::tuple(20, 90.5f));
    const auto ads = Make<AdCurrencyPrototypeWrapper>("{CountPerCycle: 10, CycleLength: 3600.5}").GetTConfig();
    EXPECT_EQ(std::tuple(ads->CountPerCycle, ads->CycleLength), std::tuple(10, 3600.5f));
    const auto loose = Make<FragmentCurrencyPrototypeWrapper>("{}").GetTConfig();
    // The flag does not follow from the wrapper's class: a fragment currency with no item tied to
    // it is not marked as fragments and names no owner.
    EXPECT_EQ(std::tuple(loose->IsFragments, loose->FragmentsFor), std::tuple(false, std::nullopt));

    // Values in brackets fill fields by position. A weapon mount is slot, weapon, unlock level; a
    // ship level is its cost as fragments and coins, then strength, healing and visual; a shield
    // level is visual, strength, healing, recharge speed, recharge delay. Changing the order of
    // those fields changes what such documents mean.
    const auto ship = Make<PlayerShipConfigWrapper>(R"({HealResourceId: {Id: 911}, IsEmbeded: true,
        WeaponMounts: [[{Id: 921}, weapons/flare-lance, 3], [~, ~, 0]],
        LevelData: {BaseLevel: 2, BaseStrength: 300, BaseHealMult: 8, LevelInfos: [[[1, 2], 1.5, 2.5, {Id: 931}]]},
        ShieldMount: {Frame: {Id: 941}, ShieldConfig: {HealResourceId: {Id: 912}, LevelData: {BaseStrength: 100,
            BaseRechargeSpeed: 2, BaseRechargeDelay: 6, BaseHealMult: 7, LevelInfos: [[{Id: 951}, 1.1, 1.2, 1.3, 1.4]]}}}})")
                          .GetConfig();
    // The ship names no fragments, so FragmentsGuid stays unset.
    EXPECT_EQ(std::tuple(ship->HealResourceId.Id, ship->IsEmbeded, ship->FragmentsGuid),
              std::tuple(911, true, std::nullopt));
    // Both mounts must be there, the empty one included. Dropping it would shift the index of the
    // mounts after it.
    ASSERT_EQ(ship->WeaponMounts.size(), 2u);
    EXPECT_EQ(std::tuple(ship->WeaponMounts[0].WeaponSlotId.Id, ship->WeaponMounts[0].UnlockAtLevel),
              std::tuple(921, 3));
    EXPECT_EQ(ship->WeaponMounts[0].WeaponPrototype,
              Assets::Load<WeaponConfigWrapper>("weapons/flare-lance").GetConfig());
    // A null slot reads as Id 0 and a null weapon as a null pointer, so code that walks the mounts
    // has to expect both.
    EXPECT_EQ(std::tuple(ship->WeaponMounts[1].WeaponSlotId.Id, ship->WeaponMounts[1].WeaponPrototype),
              std::tuple(0, nullptr));
    const auto& levels = ship->LevelData;
    EXPECT_EQ(std::tuple(levels.BaseLevel, levels.BaseStrength, levels.BaseHealMult), std::tuple(2, 300.0f, 8.0f));
    ASSERT_EQ(levels.LevelInfos.size(), 1u);
    const auto& level = levels.LevelInfos[0];
    // The cost [1, 2] arrives as 1 fragment and 2 coins, followed by the multipliers 1.5 and 2.5.
    EXPECT_EQ(std::tuple(level.UpgradeCost.FragmentsCost, level.UpgradeCost.CoinsCost, level.StrengthMult,
                         level.HealMult, level.VisualId.Id),
              std::tuple(1, 2, 1.5f, 2.5f, 931));
    const auto& shield = *ship->ShieldConfig;
    // The frame 941 is written on the ship's mount, not on the shield, yet it ends up in the
    // shield's record.
    EXPECT_EQ(std::tuple(shield.HealResourceId.Id, shield.ShieldFrameId.Id), std::tuple(912, 941));
    const auto& guard = shield.LevelData;
    EXPECT_EQ(std::tuple(guard.BaseStrength, guard.BaseRechargeSpeed, guard.BaseRechargeDelay, guard.BaseHealMult),
              std::tuple(100.0f, 2.0f, 6.0f, 7.0f));
    ASSERT_EQ(guard.LevelInfos.size(), 1u);
    const auto& step = guard.LevelInfos[0];
    // LvlUpCost is not among the five values of the document and stays 0. The others check the
    // positions: 1.1 is strength, 1.2 healing, 1.3 recharge speed and 1.4 recharge delay.
    EXPECT_EQ(std::tuple(step.LvlUpCost, step.VisualId.Id, step.StrengthMult, step.HealMult, step.RechargeSpeedMult,
                         step.RechargeDelayMult),
              std::tuple(0, 951, 1.1f, 1.2f, 1.3f, 1.4f));

    // Ability is given by a `type` of its own, so the level can hold different kinds of ability
    // through one base pointer.
    auto& weapon = Make<WeaponConfigWrapper>(R"({Mask: masks/laser, ResourceId: {Id: 913}, IsTower: true,
        IsEmbeded: true, LevelData: {BaseLevel: 1, BaseDamage: {InitialDamage: 20, ShakingRange: 0.25, ReactionDelay: 0.5}, LevelInfos:
        [{UpgradeCost: [10, 300], DamageMult: 1.5, VisualId: {Id: 961}, Ability: {type: ShapeSpawnAbilityConfigWrapper,
        DisplayLevel: 2, ResourceToTrigger: 12, SpawnShape: pieces/red}}]}})");
    const auto gun = weapon.GetConfig();
    EXPECT_EQ(gun->Mask, Assets::Load<LabelMaskWrapper>("masks/laser").Mask());
    EXPECT_EQ(std::tuple(gun->ResourceId.Id, gun->IsTower, gun->IsEmbeded, gun->LevelData.BaseLevel),
              std::tuple(913, true, true, 1));
    const auto& damage = *gun->LevelData.BaseDamage;
    EXPECT_EQ(std::tuple(damage.InitialDamage, damage.ShakingRange, damage.ReactionDelay), std::tuple(20, 0.25f, 0.5f));
    ASSERT_EQ(gun->LevelData.LevelInfos.size(), 1u);
    const auto& shot = gun->LevelData.LevelInfos[0];
    EXPECT_EQ(std::tuple(shot.UpgradeCost.FragmentsCost, shot.UpgradeCost.CoinsCost, shot.DamageMult, shot.VisualId.Id),
              std::tuple(10, 300, 1.5f, 961));
    ASSERT_TRUE(shot.Ability);
    // The record must have the class that belongs to the `type` in the document; the cast throws
    // otherwise.
    const auto& ability = dynamic_cast<GameEngine::ShapeSpawnAbilityConfig&>(*shot.Ability);
    EXPECT_EQ(std::tuple(ability.DisplayLevel, ability.ResourceToTrigger), std::tuple(2, 12.0f));
    EXPECT_EQ(ability.SpawnShape, Assets::Load<ShapeConfigWrapper>("pieces/red").GetConfig());
    // Clears the reference after a first unwrap. The record must fall back to an empty mask and
    // not keep the bits of the laser mask.
    weapon.Mask = {};
    EXPECT_EQ(weapon.GetConfig()->Mask, GameEngine::LongLabel());

    // A ship or shield that names no repairing resource is broken.
    for (const char* broken : {"{ShieldMount: {Frame: {}, ShieldConfig: {HealResourceId: {}}}}",
                               "{HealResourceId: {}, ShieldMount: {Frame: {}, ShieldConfig: {}}}"})
        EXPECT_THAT(FailureOf([&] { Make<PlayerShipConfigWrapper>(broken).GetConfig(); }), HasSubstr("HealResourceId"))
            << broken;
}

// The frame is stored in the shield's record, and that record is shared. Each unwrap of a ship
// writes its own frame there, so the frame seen depends on which ship was unwrapped last.
TEST_F(DatabaseAssets, ShipsThatMountOneShieldShareItsRecordWithTheFrameOfTheLastUnwrapped)
{
    Assets::SetDocument("shield", "{type: ShieldConfigWrapper, HealResourceId: resources/shield}");
    Assets::SetDocument("frame", "{type: ShieldFrameIdWrapper, Id: 502}");
    auto& first = Make<PlayerShipConfigWrapper>(
        "{HealResourceId: resources/hull, ShieldMount: {Frame: visuals/ships/shield-frame, ShieldConfig: shield}}");
    auto& second = Make<PlayerShipConfigWrapper>(
        "{HealResourceId: resources/hull, ShieldMount: {Frame: frame, ShieldConfig: shield}}");

    // Holds the shared record, so the checks below watch one object change.
    const auto shield = first.GetConfig()->ShieldConfig;
    // Unwrapping the second ship writes frame 502, which the next line reads. The order of these
    // lines matters.
    EXPECT_EQ(second.GetConfig()->ShieldConfig, shield);
    EXPECT_EQ(shield->ShieldFrameId.Id, 502);
    // Called for its effect alone: it puts the first ship's frame back into the shared shield.
    first.GetConfig();
    EXPECT_NE(shield->ShieldFrameId.Id, 502);
}

// Covers a single item with its prices, then a common group and an ads group. Entries without an
// item, currency or condition are kept and hold null.
TEST_F(DatabaseAssets, ShopAssetsCopyTheirFields)
{
    // A price is a currency and an amount, so this item costs either 1 of the ads currency or 9
    // coins, at the indexes 0 and 1.
    Assets::SetDocument("item", R"({type: ShopItemWrapper, SortOrder: 4, VisualId: {type: ShopItemVisualIdWrapper,
        Id: 981}, RewardConfig: {Guid: currencies/coins, Amount: 50}, Cost: [[currencies/ads, 1], [currencies/coins, 9]]})");
    auto& item = Assets::Load<ShopItemWrapper>("item");
    const auto sold = item.GetConfig();
    EXPECT_EQ(std::tuple(sold->SortOrder, sold->VisualId.Id, sold->RewardConfig->Amount), std::tuple(4, 981, 50));
    ASSERT_EQ(sold->Cost->CurrencyCosts.size(), 2u);
    EXPECT_EQ(sold->Cost->CurrencyCosts[1].Currency,
              Assets::Load<CurrencyPrototypeWrapper>("currencies/coins").Unwrap());
    // With two prices the valid indexes are 0 and 1, so -1 and 2 are the nearest ones outside.
    // Both give an empty cost of amount 0 and do not throw.
    for (const int outside : {-1, 2})
    {
        const auto none = item.Cost.SelectedCost(outside);
        EXPECT_TRUE(none.IsEmpty() && none.Amount == 0) << outside;
    }
    EXPECT_EQ(item.Cost.SelectedCost(1).Amount, 9);
    // A price with no currency keeps its amount. Removing it would shift the indexes by which
    // slots choose a price.
    const auto unpriced = Make<ShopItemWrapper>("Cost: [[~, 7]]").GetConfig()->Cost->CurrencyCosts;
    ASSERT_EQ(unpriced.size(), 1u);
    EXPECT_EQ(std::tuple(unpriced[0].Currency, unpriced[0].Amount), std::tuple(nullptr, 7));

    const auto common =
        Make<CommonShopGroupWrapper>(
            "{VisualId: {Id: 982}, ShopItems: [{SlotItem: [item, 1], UnlockCondition: conditions/level-2},"
            " {SlotItem: [~]}]}")
            .GetTConfig();
    EXPECT_EQ(common->VisualId.Id, 982);
    ASSERT_EQ(common->ShopItems.size(), 2u);
    // The slot [item, 1] refers to the record already held in `sold` and chooses its second price,
    // the 9 coins.
    EXPECT_EQ(std::tuple(common->ShopItems[0].SlotItem.ShopItem, common->ShopItems[0].SlotItem.SelectedCostIndex),
              std::tuple(sold, 1));
    EXPECT_EQ(common->ShopItems[0].UnlockCondition,
              Assets::Load<ConditionPrototypeWrapper>("conditions/level-2").GetConfig());
    // `[~]` gives a slot with no item, and its missing condition is null as well. The slot still
    // counts towards the size.
    EXPECT_EQ(std::tuple(common->ShopItems[1].SlotItem.ShopItem, common->ShopItems[1].UnlockCondition),
              std::tuple(nullptr, nullptr));

    const auto ads = Make<AdsShopGroupConfigWrapper>(R"({RefreshTime: 3600.5, TemplateRewardAmount: 5,
        TemplateVisualId: {Id: 983}, TemplateCost: [[currencies/ads, 1]], SelectedCostIndex: 1,
        SlotConfigs: [{UnlockCondition: conditions/level-2}, {}]})")
                         .GetTConfig();
    // SelectedCostIndex 1 is copied as written although TemplateCost has a single price:
    // unwrapping does not check the range.
    EXPECT_EQ(std::tuple(ads->RefreshTime, ads->TemplateRewardAmount, ads->TemplateVisualId.Id, ads->SelectedCostIndex),
              std::tuple(3600.5f, 5, 983, 1));
    ASSERT_TRUE(ads->TemplateCost);
    EXPECT_EQ(ads->TemplateCost->CurrencyCosts.size(), 1u);
    ASSERT_EQ(ads->SlotConfigs.size(), 2u);
    EXPECT_EQ(ads->SlotConfigs[0]->UnlockCondition,
              Assets::Load<ConditionPrototypeWrapper>("conditions/level-2").GetConfig());
    // An empty slot still gets a record of its own, and just its condition is null. The slot
    // pointer can therefore be followed here.
    EXPECT_EQ(ads->SlotConfigs[1]->UnlockCondition, nullptr);
}

// Checks the parameters of the conditions, then that a record in the database is refilled in
// place, and last which map nodes a condition accepts.
TEST_F(DatabaseAssets, ConditionsCopyTheirParameters)
{
    using GameEngine::FlagNumberComprasionType;
    // 5000000000 does not fit into 32 bits, whose unsigned limit is 4294967295. It arrives whole
    // only if parsing and copying both use 64 bits.
    const auto age = Make<AccountCreatedConditionPrototypeWrapper>(
                         "{VisualId: {Id: 991}, FlagComprasionType: NumberGreater, Seconds: 5000000000}")
                         .GetTConfig();
    EXPECT_EQ(std::tuple(age->VisualId.Id, age->FlagComprasionType, age->Seconds),
              std::tuple(991, FlagNumberComprasionType::NumberGreater, std::int64_t{5000000000}));
    const auto count =
        Make<SessionCountConditionPrototypeWrapper>("{FlagComprasionType: NumberLess, Parameter: 3}").GetTConfig();
    EXPECT_EQ(std::tuple(count->FlagComprasionType, count->Parameter),
              std::tuple(FlagNumberComprasionType::NumberLess, 3));
    const auto length = Make<SessionLengthConditionPrototypeWrapper>("{Parameter: 60}").GetTConfig();
    EXPECT_EQ(length->Parameter, 60);
    const auto all =
        Make<MultiConditionPrototypeWrapper>("{BoolComprasion: AnyFalse, Conditions: [conditions/level-2, ~]}")
            .GetTConfig();
    EXPECT_EQ(all->BoolComprasion, GameEngine::BoolComprasion::AnyFalse);
    // The null entry stays in its place, so code that evaluates the list meets a null pointer
    // there.
    EXPECT_THAT(
        all->Conditions,
        testing::ElementsAre(Assets::Load<ConditionPrototypeWrapper>("conditions/level-2").GetConfig(), nullptr));

    // Building again refills the record that the database already holds.
    Assets::SetDocument("count", "{type: SessionCountConditionPrototypeWrapper, Parameter: 3}");
    // This is the same asset that the database list below names, so a change to `leaf` is a change
    // to the asset behind `held`.
    auto& leaf = Assets::Load<SessionCountConditionPrototypeWrapper>("count");
    Make<DatabaseWrapper>("Objects: [[returning, count]]");
    const auto held = Database::Get<GameEngine::SessionCountConditionPrototype>("returning");
    ASSERT_TRUE(held);
    leaf.Parameter = 41;
    // Unwraps the asset alone, without InitDb. The database needs no rebuild to show 41, since it
    // holds the same record.
    leaf.Unwrap();
    EXPECT_EQ(held->Parameter, 41);
    EXPECT_EQ(Database::Get("returning"), held);

    // Without an episode the node is kept as it stands, and nothing is checked.
    auto& level = Make<LevelCompletedConditionPrototypeWrapper>("{NodeGuid: lane-2}");
    EXPECT_EQ(level.GetTConfig()->LevelGuid(), "lane-2");
    EXPECT_EQ(level.GetTConfig()->EpisodeGuid(), std::nullopt);
    auto& place = Make<SPUnlockedConditionPrototypeWrapper>("{NodeGuid: lane-chest-1}");
    EXPECT_EQ(place.GetTConfig()->SupportPlaceGuid(), "lane-chest-1");

    const auto& lane = Assets::Load<MapTree::MapTreeGraph>("episodes/shattered-lane");
    // `lane-2` is a level and `lane-chest-1` a support place. Each condition must accept its own
    // kind and refuse the other, so the two expectations are opposite in each round.
    for (const char* node : {"lane-2", "lane-chest-1"})
    {
        // The comparison goes through std::string because `==` on two char pointers would compare
        // addresses and not text.
        EXPECT_EQ(level.IsValidNode(lane.FindNode(node)), node == std::string("lane-2")) << node;
        EXPECT_EQ(place.IsValidNode(lane.FindNode(node)), node == std::string("lane-chest-1")) << node;
    }
}

// The asset keeps the detail record of a kind even while another kind is chosen. Switching the
// type away and back returns the same object, refilled.
TEST_F(DatabaseAssets, ARewardKeepsOneRecordOfEachKindOfDetail)
{
    Assets::SetDocument("coins", "{type: RewardConfigWrapper, Guid: currencies/coins, Amount: 3}");
    // The second reward is null on purpose: it must stay in the list as null, at index 1.
    auto& reward = Make<RewardConfigWrapper>("{Type: Multiple, Rewards: [coins, ~], MaxDoubleRewards: 2}");
    const auto config = reward.Unwrap();
    const auto several = config->MultipleRewardInfo();
    ASSERT_TRUE(several);
    EXPECT_EQ(several->Rewards.at(1), nullptr);
    EXPECT_EQ(several->MaxDoubleRewards, 2);

    reward.Type = RewardType::Currency;
    // A currency reward has no detail, so the pointer is cleared, although the record behind
    // `several` lives on.
    EXPECT_EQ(reward.Unwrap()->AdditionalRewardInfo, nullptr);
    reward.Type = RewardType::Multiple;
    // Removes the null entry while the type is switched back. The held record must then show 1
    // reward, which proves that its list is replaced and not added to.
    reward.Rewards.pop_back();
    EXPECT_EQ(reward.Unwrap()->AdditionalRewardInfo, several);
    EXPECT_EQ(several->Rewards.size(), 1u);

    // A random reward is a weight followed by the reward, so `coins` has weight 2 and the null
    // entry weight 1.
    const auto random =
        Make<RewardConfigWrapper>("{Type: Random, RandomRewards: [[2, coins], [1, ~]], MaxDoubleRewards: 3}").Unwrap();
    ASSERT_TRUE(random->RandomRewardInfo());
    EXPECT_EQ(random->RandomRewardInfo()->MaxDoubleRewards, 3);
    const auto& weighted = random->RandomRewardInfo()->Rewards;
    ASSERT_EQ(weighted.size(), 2u);
    EXPECT_EQ(weighted[0].Probability, 2);
    EXPECT_EQ(weighted[0].Value, Assets::Load<RewardConfigWrapper>("coins").Unwrap());
    EXPECT_EQ(weighted[1].Value, nullptr);

    // No Type is written here, and the record comes out as Currency, which is thus the default.
    const auto coins = Make<RewardConfigWrapper>("{Guid: currencies/coins, Amount: 3, AllowOverflow: true}").Unwrap();
    EXPECT_EQ(std::tuple(coins->Type, coins->Guid, coins->Amount, coins->AllowOverflow),
              std::tuple(RewardType::Currency, "currencies/coins", 3, true));

    // Gives the content a GUID that differs from its path. The reward below stores the GUID, so
    // `small` and not `boxes/small-content` is expected.
    Assets::Load<DatabaseObjectWrapper>("boxes/small-content").AssetGuid = "small";
    auto& box = Make<RewardConfigWrapper>("{Type: Lootbox, Content: boxes/small-content, MaxDoubleRewards: 2}");
    const auto content = box.Unwrap()->LootBoxRewardInfo();
    ASSERT_TRUE(content);
    // Unwrapping again returns the same detail record, so a pointer to it stays good.
    EXPECT_EQ(box.Unwrap()->LootBoxRewardInfo(), content);
    EXPECT_EQ(content->LootBoxRewardGuid, "small");
    box.Content = {};
    // Without content the detail record is still there, but its GUID is unset. The old `small`
    // must not remain.
    EXPECT_EQ(box.Unwrap()->LootBoxRewardInfo()->LootBoxRewardGuid, std::nullopt);
}

// Covers the box, the content of a box and the place that hands out random rewards, with nested
// rewards and prices written inline.
TEST_F(DatabaseAssets, BoxesAndTheRandomRewardPlaceCopyTheirFields)
{
    const auto box =
        Make<LootBoxPrototypeWrapper>("{VisualId: {Id: 971}, TimeToOpen: 120.5, OpenCostCrystals: 3}").GetConfig();
    EXPECT_EQ(std::tuple(box->VisualId.Id, box->TimeToOpen, box->OpenCostCrystals), std::tuple(971, 120.5f, 3));
    auto& contents = Make<LootBoxRewardWrapper>(
        "{Content: {Guid: currencies/coins}, DisplayRewardCoins: 70, DisplayRewardFragments: 6}");
    const auto content = contents.GetConfig();
    EXPECT_EQ(std::tuple(content->DisplayRewardCoins, content->DisplayRewardFragments), std::tuple(70, 6));
    ASSERT_TRUE(content->RewardConfig);
    EXPECT_EQ(content->RewardConfig->Guid, "currencies/coins");
    // Clears the content after it has been unwrapped once, so the next GetConfig must reset the
    // pointer and not keep the earlier reward.
    contents.Content = {};
    EXPECT_EQ(contents.GetConfig()->RewardConfig, nullptr);

    const auto place = Make<RandomRewardPlaceConfigWrapper>(
                           "{RewardCount: 5, Cost: [[currencies/coins, 1]], UnlockCondition: conditions/level-5, "
                           "RewardConfigs: [[30, {Guid: currencies/coins, Amount: 80}]]}")
                           .GetConfig();
    EXPECT_EQ(place->RewardCount, 5);
    ASSERT_EQ(place->RewardConfigs.size(), 1u);
    // The pair [30, reward] gives the weight as a float and the reward as a pointer to its record.
    EXPECT_EQ(std::tuple(place->RewardConfigs[0].Probability, place->RewardConfigs[0].Value->Amount),
              std::tuple(30.0f, 80));
    ASSERT_TRUE(place->Cost);
    ASSERT_EQ(place->Cost->CurrencyCosts.size(), 1u);
    EXPECT_EQ(place->Cost->CurrencyCosts[0].Amount, 1);
    EXPECT_EQ(place->UnlockCondition, Assets::Load<ConditionPrototypeWrapper>("conditions/level-5").GetConfig());
}

// Slots and deals are assets of their own. Groups that name the same one get the same record, so a
// change to that record is seen in both groups.
TEST_F(DatabaseAssets, GroupsThatShareASlotOrADealShareItsRecord)
{
    Assets::SetDocument("slot", "{type: ShopGroupSlotConfigWrapper}");
    Assets::SetDocument("deal", "{type: DailyDealWrapper, Items: [[~, 2]]}");
    const auto first = Make<DailyDealsConfigWrapper>("{SlotConfigs: [slot], DailyDeals: [deal]}").GetTConfig();
    const auto second = Make<DailyDealsConfigWrapper>("{SlotConfigs: [slot, slot], DailyDeals: [deal]}").GetTConfig();

    // The slot is listed twice in the second group and gives two entries. Sharing a record does
    // not remove duplicates from the list.
    ASSERT_EQ(second->SlotConfigs.size(), 2u);
    EXPECT_EQ(first->SlotConfigs[0], second->SlotConfigs[1]);
    EXPECT_EQ(first->DailyDeals[0], second->DailyDeals[0]);
    ASSERT_EQ(first->DailyDeals[0]->Items.size(), 1u);
    // The deal's item is null, and the chosen price index 2 is copied all the same.
    EXPECT_EQ(first->DailyDeals[0]->Items[0].SelectedCostIndex, 2);
}

// A build can fail halfway, after it has already loaded assets. These cases check the message,
// that what was registered is taken back, and that the former database remains in use.
TEST_F(DatabaseAssets, AFailedBuildNamesTheCauseAndLeavesTheDatabaseAlone)
{
    // One record to start from. After each failure the database must still hold exactly this one.
    Make<DatabaseWrapper>("Objects: [currencies/coins]");
    // A condition that contains itself would unwrap without end, so the build has to notice it and
    // name the asset.
    Assets::SetDocument("ring", "{type: MultiConditionPrototypeWrapper, Conditions: [ring]}");
    Assets::SetDocument("bare", "type: WeaponConfigWrapper");
    // The shield's reference lies in a record that the file leaves out, so only the ship can say where.
    Assets::SetDocument("hull", "{type: PlayerShipConfigWrapper, HealResourceId: resources/hull}");

    // Counts the currency visuals in the global table of registered objects. Loading a currency
    // can add to that table, so a higher count after a failure would mean that something was left
    // behind.
    const auto looks = [] {
        std::size_t count = 0;
        for ([[maybe_unused]] auto* look : Utility::SceneKit::UIDObjectBase::Get<CurrencyVisualIdWrapper>())
            ++count;
        return count;
    };
    // Taken after the first build, so what the coins registered is part of the number that each
    // failure must return to.
    const std::size_t looksBefore = looks();

    // The first row spells out std::pair, which gives the element type for the braced rows after
    // it. Where a message starts with a file and line, it points to the faulty asset and not to
    // the list that named it.
    for (const auto& [objects, message] :
         {std::pair{"[[a, currencies/ads], [a, currencies/spins]]", "a is listed twice"},
          {"[['', currencies/ads]]", "currencies/ads has no GUID"},
          {"[ring]", "ring.yaml:1: ring contains itself"},
          {"[bare]", "bare.yaml:1: bare: ResourceId"},
          {"[hull]", "hull.yaml:1: hull: An asset reference is not set"},
          {"[nowhere/*]", "there are no assets in nowhere/*"}})
    {
        // A second try meets the same fault, not the asset that the first left unbuilt.
        Assets::SetDocument("broken", std::string("{type: DatabaseWrapper, Objects: ") + objects + "}");
        // Loading the list is what builds the database, so the exception comes out of Load itself.
        for (int attempt = 0; attempt < 2; ++attempt)
            EXPECT_THAT(FailureOf([] { Assets::Load<DatabaseWrapper>("broken"); }), HasSubstr(message)) << attempt;
        EXPECT_EQ(looks(), looksBefore) << "what the failed build registered leaves the table";
        EXPECT_EQ(Database::DatabaseReadOnly()->size(), 1);
        EXPECT_TRUE(Database::Get("currencies/coins"));
    }
}

// Each case validates one asset and compares the whole report. Unlike a failed build, a finding
// here is text that the asset adds to a string, and nothing is thrown.
TEST_F(DatabaseAssets, ValidationReportsInItsOwnWords)
{
    // Rewards look up their Guid in the database, so it has to hold a currency, a box and a weapon
    // before the cases run.
    Make<DatabaseWrapper>("Objects: [currencies/coins, boxes/small, [lance, weapons/flare-lance], "
                          "[shards, fragments/flare-lance]]");
    // These are named documents because the report puts the asset's name before its finding, as in
    // `nothing: Empty subrewards not supported`. A null entry has no name and is reported by its
    // index, as in `[1]: Null reward`.
    Assets::SetDocument("nothing", "{type: RewardConfigWrapper, Type: Empty}");
    Assets::SetDocument("several", "{type: RewardConfigWrapper, Type: Multiple}");
    Assets::SetDocument("spin", "{type: RewardConfigWrapper, Type: Random}");
    Assets::SetDocument("item", "{type: ShopItemWrapper, Cost: [[currencies/coins, 1]]}");

    // A row holds the fields that follow `type: ` and the exact report, where an empty report
    // means that nothing is wrong. Reward lists stop at the first finding: in [{}, ~, nothing] the
    // null at index 1 is reported and the empty reward after it is not. A deal goes on: for an
    // item with one price the indexes 1 and -1 each add a line, and 0 is fine.
    const std::pair<std::string, std::string> cases[] = {
        {"RewardConfigWrapper, Guid: currencies/coins", ""},
        {"RewardConfigWrapper", "Guid is empty\n"},
        {"RewardConfigWrapper, Guid: gold", "Guid gold not found in database\n"},
        {"RewardConfigWrapper, Guid: boxes/small",
         "Guid boxes/small refferenced LootBoxPrototype, but expected CurrencyPrototype\n"},
        {"RewardConfigWrapper, Type: Lootbox, Guid: boxes/small", "LootBox content not set\n"},
        // The box is checked before its content, and a wrong box ends the check.
        {"RewardConfigWrapper, Type: Lootbox, Guid: currencies/coins",
         "Guid currencies/coins refferenced CurrencyPrototype, but expected LootBoxPrototype\n"},
        {"RewardConfigWrapper, Type: Lootbox", "Guid is empty\n"},
        {"RewardConfigWrapper, Type: Multiple, Rewards: [{}, ~, nothing]", "[1]: Null reward\n"},
        {"RewardConfigWrapper, Type: Multiple, Rewards: [nothing]", "nothing: Empty subrewards not supported\n"},
        {"RewardConfigWrapper, Type: Multiple, Rewards: [several]",
         "several: Multiple typed subrewards not supported\n"},
        {"RewardConfigWrapper, Type: Random, RandomRewards: [[1, nothing], [1, several]]",
         "several: Multiple or Random typed subrewards not supported\n"},
        {"RewardConfigWrapper, Type: Random, RandomRewards: [[1, nothing], [1, spin]]",
         "spin: Multiple or Random typed subrewards not supported\n"},
        {"RewardConfigWrapper, Type: Random, RandomRewards: [[1, nothing], [1, ~], [1, several]]",
         "[1]: Null reward\n"},
        {"RewardConfigWrapper, Type: StaticItem, Guid: currencies/coins",
         "Guid currencies/coins refferenced CurrencyPrototype, but expected UpgradeableItemPrototype\n"},
        {"RewardConfigWrapper, Type: StaticItem, Guid: lance", ""},
        {"WeaponConfigWrapper", "No level data\n"},
        {"ShieldConfigWrapper, HealResourceId: resources/shield", "No level data\n"},
        // Without levels of its own a ship is not compared with its shield.
        {"PlayerShipConfigWrapper, extends: ships/kestrel, LevelData: {LevelInfos: []}", "No level data\n"},
        {"PlayerShipConfigWrapper, extends: ships/kestrel, LevelData: {LevelInfos: [{}, {}, {}]}",
         "Levels count not match: ship levels (3) != (5) shield levels\n"},
        // A ship that outgrows its shield is as wrong: the shield has no figures for its top levels.
        {"PlayerShipConfigWrapper, extends: ships/kestrel, LevelData: {LevelInfos: [{}, {}, {}, {}, {}, {}]}",
         "Levels count not match: ship levels (6) != (5) shield levels\n"},
        {"DailyDealWrapper, Items: [[item, 1], [item, 0], [item, -1], [{}, 9]]",
         "Selected cost out of range\nSelected cost out of range\n"},
        {"DailyDealWrapper, Items: [~, [item, 0]]", ""},
        // A common group looks into its slots too, so a wrong cost index shows wherever the slot is.
        {"CommonShopGroupWrapper, ShopItems: [{SlotItem: [item, 0]}, {SlotItem: [item, 3]}, {SlotItem: [~]}]",
         "Selected cost out of range\n"},
        {"LevelCompletedConditionPrototypeWrapper, NodeGuid: a", ""},
        {"LevelCompletedConditionPrototypeWrapper, Episode: {}", "Node not selected\n"},
        {"LevelCompletedConditionPrototypeWrapper, Episode: {}, NodeGuid: a", "Node with guid a not found\n"},
        // Any node of the graph passes, whatever its kind.
        {"SPUnlockedConditionPrototypeWrapper, Episode: episodes/shattered-lane, NodeGuid: lane-2", ""},
        {"SPUnlockedConditionPrototypeWrapper, Episode: episodes/shattered-lane, NodeGuid: zz",
         "Node with guid zz not found\n"},
        // Naming a flag creates it, so no use of one is wrong.
        {"DestroyTaskConfigWrapper, CompleteAction: [{}]", ""},
        {"FlagFilterWrapper", ""},
        {"GroupConfigWrapper", ""},
        {"FlagCollectionWrapper", ""}};

    for (const auto& [fields, expected] : cases)
    {
        // A new string for each case, so the text of one cannot show up in the next.
        std::string report;
        // Made through the base class, so the `type` in the text picks the real one. The cast
        // throws if that class has no validation.
        auto& asset = dynamic_cast<Utility::IValidate&>(Make<Engine::Asset>("{type: " + fields + "}"));
        // Validate returns true when it has found something wrong, so the expected value is true
        // where a report is expected.
        EXPECT_EQ(asset.Validate(report), !expected.empty()) << fields;
        EXPECT_EQ(report, expected) << fields;
    }
}
}
}
