#include "data-assets/conditions/ProgressConditionWrappers.h"
#include "data-assets/database/DatabaseWrapper.h"
#include "data-assets/database/DBConfigWrapper.h"
#include "data-assets/items/CurrencyWrappers.h"
#include "data-assets/items/PlayerShipConfigWrapper.h"
#include "data-assets/items/ShieldConfigWrapper.h"
#include "data-assets/items/WeaponConfigWrapper.h"
#include "data-assets/rewards/RewardConfigWrapper.h"
#include "data-assets/shop/TimedShopGroupWrappers.h"
#include "model/meta/conditions/ProgressConditions.h"
#include "model/meta/database/Database.h"
#include "model/meta/database/DBConfig.h"
#include "model/meta/rewards/RandomRewardPlace.h"
#include "model/meta/inventory/StaminaCurrencyPrototype.h"
#include "model/meta/rewards/RewardConfig.h"
#include "tests/data-assets/ContentFixture.h"

namespace Game
{
namespace
{
using namespace GameEngine;
using Engine::Assets;
using testing::HasSubstr;
using DatabaseAssets = ContentFixture;

TEST_F(DatabaseAssets, AnObjectSeesTheGuidOfOneListedAfterIt)
{
    Make<DatabaseWrapper>("Objects: [[shards, fragments/flare-lance], [skipped, ~], [lance, weapons/flare-lance], "
                          "[done, conditions/first-episode], [lane, episodes/shattered-lane]]");

    EXPECT_EQ(Database::DatabaseReadOnly()->size(), 4);
    const auto shards = Database::Get<CurrencyPrototype>("shards");
    EXPECT_TRUE(shards->IsFragments);
    EXPECT_EQ(shards->FragmentsFor, "lance");
    EXPECT_EQ(Database::Get<UpgradeableItemPrototype>("lance")->FragmentsGuid, "shards");
    // The episode does not unwrap the condition again, so only stamping every GUID first gives it the right one.
    EXPECT_EQ(Database::Get<EpisodeCompletedConditionPrototype>("done")->EpisodeGuid(), "lane");
    EXPECT_EQ(DatabaseObjectWrapper::Of(*shards)->Path(), "fragments/flare-lance");
    EXPECT_EQ(shards->AssetName, "flare-lance");
    EXPECT_EQ(shards->MetricId, "flare_lance_fragments");
}

TEST_F(DatabaseAssets, AnEmptyListEmptiesTheDatabaseButKeepsTheConfiguration)
{
    Make<DatabaseWrapper>("Objects: [currencies/coins, config]");
    const GameEngine::DBConfig* config = &Database::DBConfig();
    Make<DatabaseWrapper>("Objects: []");

    EXPECT_TRUE(Database::DatabaseReadOnly()->empty());
    EXPECT_EQ(&Database::DBConfig(), config);
}

TEST_F(DatabaseAssets, AnAssetListedTwiceIsOneRecordUnderBothGuids)
{
    Make<DatabaseWrapper>("Objects: [[old, currencies/coins], [new, currencies/coins]]");

    ASSERT_TRUE(Database::Get("old"));
    EXPECT_EQ(Database::Get("old"), Database::Get("new"));
    EXPECT_EQ(Database::Get("old")->Guid, "new");
}

TEST_F(DatabaseAssets, AMovedAssetKeepsItsOldGuidThoughItsFolderIsListed)
{
    Make<DatabaseWrapper>("Objects: [currencies/*, [currencies/gold, currencies/coins]]");

    const auto gold = Database::Get<CurrencyPrototype>("currencies/gold");
    ASSERT_TRUE(gold);
    EXPECT_EQ(DatabaseObjectWrapper::Of(*gold)->Path(), "currencies/coins");
    EXPECT_FALSE(Database::Get("currencies/coins"));
    EXPECT_TRUE(Database::Get("currencies/stamina"));
}

TEST_F(DatabaseAssets, BuildingAgainRefillsTheSameRecords)
{
    auto& root = Make<DatabaseWrapper>("Objects: [currencies/*]");
    const auto stamina = Database::Get<StaminaCurrencyPrototype>("currencies/stamina");

    Assets::Load<StaminaCurrencyPrototypeWrapper>("currencies/stamina").MaxValue = 77;
    EXPECT_NE(stamina->MaxValue, 77);
    stamina->IsFragments = true;
    stamina->FragmentsFor = "currencies/coins";
    root.InitDb();
    EXPECT_EQ(stamina->MaxValue, 77);
    EXPECT_FALSE(stamina->IsFragments);
    EXPECT_EQ(stamina->FragmentsFor, std::nullopt);
    EXPECT_EQ(Database::Get("currencies/stamina"), stamina);
}

TEST_F(DatabaseAssets, AShipOrWeaponRefreshesItsFragmentsOnTheWay)
{
    auto& fragments = Make<FragmentCurrencyPrototypeWrapper>("AssetGuid: parts");
    const auto parts = fragments.GetTConfig();
    Assets::SetDocument("ship", "{type: PlayerShipConfigWrapper, extends: ships/kestrel, FragmentsPrototype: sample}");
    Assets::SetDocument("weapon", "{type: WeaponConfigWrapper, ResourceId: resources/hull, FragmentsPrototype: sample, "
                                  "LevelData: {BaseDamage: {}}}");

    for (const std::string item : {"ship", "weapon"})
    {
        fragments.AssetGuid = item + "-parts";
        fragments.CanDouble = item == "ship";
        const auto record = Assets::Load<UpgradeablePrototypeWrapper>(item).UnwrapObject();
        EXPECT_EQ(dynamic_cast<UpgradeableItemPrototype&>(*record).FragmentsGuid, item + "-parts");
        EXPECT_EQ(parts->Guid, item + "-parts");
        EXPECT_EQ(parts->CanDouble, item == "ship");
    }
}

TEST_F(DatabaseAssets, ThePriceListsAreTheConfigurationsOwnAndTheOtherValuesAreCopiedOnUnwrap)
{
    auto& asset = Make<DBConfigWrapper>(
        "{BaseLootBoxSlots: 2, LootBoxSlotBuyCosts: [{Crystals: 50}], MatchingDamageMult: [{Length: 3, Mult: 1.5}]}");
    const auto config = asset.Unwrap();

    asset.LootBoxSlotBuyCosts[0].Crystals = 70;
    asset.MatchingDamageMult.push_back({5, 2});
    asset.BaseLootBoxSlots = 3;
    EXPECT_EQ(config->LootBoxSlotBuyCosts.at(0).Crystals, 70);
    EXPECT_EQ(config->GetMatchingDamageMult(6), 2);
    EXPECT_EQ(config->BaseLootBoxSlots, 2);
    EXPECT_EQ(asset.Unwrap(), config);
    EXPECT_EQ(config->BaseLootBoxSlots, 3);
}

TEST_F(DatabaseAssets, TheConfigurationHoldsTheRecordsOfTheAssetsThatItNames)
{
    auto& asset = Assets::Load<DBConfigWrapper>("config");
    const auto config = asset.Unwrap();
    EXPECT_EQ(config->StaminaCurrency,
              Assets::Load<StaminaCurrencyPrototypeWrapper>("currencies/stamina").GetTConfig());
    EXPECT_EQ(config->AdsUnlockCondition, Assets::Load<ConditionPrototypeWrapper>("conditions/level-3").GetConfig());

    const auto cost = config->DoubleRewardCost;
    asset.DoubleRewardCost.CurrencyCosts.emplace_back();
    EXPECT_EQ(asset.Unwrap()->DoubleRewardCost, cost);
    ASSERT_EQ(cost->CurrencyCosts.size(), 2u);
    EXPECT_EQ(cost->CurrencyCosts[1].Currency, nullptr);
}

TEST_F(DatabaseAssets, TheConfigurationCopiesItsNumbersAndTheGuidOfItsFirstEpisode)
{
    auto& asset = Make<DBConfigWrapper>(R"({CoinsCurrency: currencies/coins, CrystalsCurrency: currencies/crystals,
        LevelStartStamincaCost: {Base: 2, Incompleted: 3, CollectableSPKey: 4, CollectableSPLB: 5},
        SPBaseOpenTimeMult: 1.5, SPTimeMultIncrement: 0.25, SPMaxCycleForTimeIncrement: 7,
        RandomRewardPlaceConfig: {RewardCount: 3}, MatchingDamageMultUnlockCondition: conditions/level-2})");
    const auto config = asset.Unwrap();

    EXPECT_EQ(config->CoinsCurrency, Assets::Load<CurrencyPrototypeWrapper>("currencies/coins").Unwrap());
    EXPECT_EQ(config->CrystalsCurrency, Assets::Load<CurrencyPrototypeWrapper>("currencies/crystals").Unwrap());
    EXPECT_EQ(config->StaminaCurrency, nullptr);
    const auto& cost = config->LevelStartStamincaCost;
    EXPECT_EQ(std::tuple(cost.Base, cost.Incompleted, cost.CollectableSPKey, cost.CollectableSPLB),
              std::tuple(2, 3, 4, 5));
    EXPECT_EQ(std::tuple(config->SPBaseOpenTimeMult, config->SPTimeMultIncrement, config->SPMaxCycleForTimeIncrement),
              std::tuple(1.5f, 0.25f, 7));
    ASSERT_TRUE(config->RandomRewardPlaceConfig);
    EXPECT_EQ(config->RandomRewardPlaceConfig->RewardCount, 3);
    EXPECT_EQ(config->MatchingDamageMultUnlockCondition,
              Assets::Load<ConditionPrototypeWrapper>("conditions/level-2").GetConfig());
    EXPECT_EQ(config->AdsUnlockCondition, nullptr);
    EXPECT_EQ(config->FirstEpisodeGuid, std::nullopt);

    auto& shipped = Assets::Load<DBConfigWrapper>("config");
    Assets::Load<DatabaseObjectWrapper>("episodes/shattered-lane").AssetGuid = "lane";
    EXPECT_EQ(shipped.Unwrap()->FirstEpisodeGuid, "lane");
}

TEST_F(DatabaseAssets, ShipsThatMountOneShieldShareItsRecordWithTheFrameOfTheLastUnwrapped)
{
    Assets::SetDocument("shield", "{type: ShieldConfigWrapper, HealResourceId: resources/shield}");
    Assets::SetDocument("frame", "{type: ShieldFrameIdWrapper, Id: 502}");
    auto& first = Make<PlayerShipConfigWrapper>(
        "{HealResourceId: resources/hull, ShieldMount: {Frame: visuals/ships/shield-frame, ShieldConfig: shield}}");
    auto& second = Make<PlayerShipConfigWrapper>(
        "{HealResourceId: resources/hull, ShieldMount: {Frame: frame, ShieldConfig: shield}}");

    const auto shield = first.GetConfig()->ShieldConfig;
    EXPECT_EQ(second.GetConfig()->ShieldConfig, shield);
    EXPECT_EQ(shield->ShieldFrameId.Id, 502);
    first.GetConfig();
    EXPECT_NE(shield->ShieldFrameId.Id, 502);
}

TEST_F(DatabaseAssets, ARewardKeepsOneRecordOfEachKindOfDetail)
{
    Assets::SetDocument("coins", "{type: RewardConfigWrapper, Guid: currencies/coins, Amount: 3}");
    auto& reward = Make<RewardConfigWrapper>("{Type: Multiple, Rewards: [coins, ~], MaxDoubleRewards: 2}");
    const auto config = reward.Unwrap();
    const auto several = config->MultipleRewardInfo();
    ASSERT_TRUE(several);
    EXPECT_EQ(several->Rewards.at(1), nullptr);
    EXPECT_EQ(several->MaxDoubleRewards, 2);

    reward.Type = RewardType::Currency;
    EXPECT_EQ(reward.Unwrap()->AdditionalRewardInfo, nullptr);
    reward.Type = RewardType::Multiple;
    reward.Rewards.pop_back();
    EXPECT_EQ(reward.Unwrap()->AdditionalRewardInfo, several);
    EXPECT_EQ(several->Rewards.size(), 1u);

    const auto random = Make<RewardConfigWrapper>("{Type: Random, RandomRewards: [[2, coins], [1, ~]]}").Unwrap();
    ASSERT_TRUE(random->RandomRewardInfo());
    const auto& weighted = random->RandomRewardInfo()->Rewards;
    ASSERT_EQ(weighted.size(), 2u);
    EXPECT_EQ(weighted[0].Value, Assets::Load<RewardConfigWrapper>("coins").Unwrap());
    EXPECT_EQ(weighted[1].Value, nullptr);
}

TEST_F(DatabaseAssets, GroupsThatShareASlotOrADealShareItsRecord)
{
    Assets::SetDocument("slot", "{type: ShopGroupSlotConfigWrapper}");
    Assets::SetDocument("deal", "{type: DailyDealWrapper}");
    const auto first = Make<DailyDealsConfigWrapper>("{SlotConfigs: [slot], DailyDeals: [deal]}").GetTConfig();
    const auto second = Make<DailyDealsConfigWrapper>("{SlotConfigs: [slot, slot], DailyDeals: [deal]}").GetTConfig();

    ASSERT_EQ(second->SlotConfigs.size(), 2u);
    EXPECT_EQ(first->SlotConfigs[0], second->SlotConfigs[1]);
    EXPECT_EQ(first->DailyDeals[0], second->DailyDeals[0]);
}

TEST_F(DatabaseAssets, AFailedBuildNamesTheCauseAndLeavesTheDatabaseAlone)
{
    Make<DatabaseWrapper>("Objects: [currencies/coins]");
    Assets::SetDocument("ring", "{type: MultiConditionPrototypeWrapper, Conditions: [ring]}");
    Assets::SetDocument("bare", "type: WeaponConfigWrapper");

    for (const auto& [objects, message] :
         {std::pair{"[[a, currencies/ads], [a, currencies/spins]]", "a is listed twice"},
          {"[['', currencies/ads]]", "currencies/ads has no GUID"},
          {"[ring]", "ring.yaml:1: ring contains itself"},
          {"[bare]", "bare.yaml:1: bare: ResourceId"},
          {"[nowhere/*]", "there are no assets in nowhere/*"}})
    {
        EXPECT_THAT(FailureOf([&] { Make<DatabaseWrapper>(std::string("Objects: ") + objects); }), HasSubstr(message));
        EXPECT_EQ(Database::DatabaseReadOnly()->size(), 1);
        EXPECT_TRUE(Database::Get("currencies/coins"));
    }
}

TEST_F(DatabaseAssets, ValidationReportsInItsOwnWords)
{
    Make<DatabaseWrapper>("Objects: [currencies/coins, boxes/small]");
    Assets::SetDocument("nothing", "{type: RewardConfigWrapper, Type: Empty}");
    Assets::SetDocument("several", "{type: RewardConfigWrapper, Type: Multiple}");
    Assets::SetDocument("item", "{type: ShopItemWrapper, Cost: [[currencies/coins, 1]]}");

    const std::pair<std::string, std::string> cases[] = {
        {"RewardConfigWrapper, Guid: currencies/coins", ""},
        {"RewardConfigWrapper", "Guid is empty\n"},
        {"RewardConfigWrapper, Guid: gold", "Guid gold not found in database\n"},
        {"RewardConfigWrapper, Guid: boxes/small",
         "Guid boxes/small refferenced LootBoxPrototype, but expected CurrencyPrototype\n"},
        {"RewardConfigWrapper, Type: Lootbox, Guid: boxes/small", "LootBox content not set\n"},
        {"RewardConfigWrapper, Type: Multiple, Rewards: [{}, ~, nothing]", "[1]: Null reward\n"},
        {"RewardConfigWrapper, Type: Multiple, Rewards: [nothing]", "nothing: Empty subrewards not supported\n"},
        {"RewardConfigWrapper, Type: Multiple, Rewards: [several]",
         "several: Multiple typed subrewards not supported\n"},
        {"RewardConfigWrapper, Type: Random, RandomRewards: [[1, nothing], [1, several]]",
         "several: Multiple or Random typed subrewards not supported\n"},
        {"WeaponConfigWrapper", "No level data\n"},
        {"PlayerShipConfigWrapper, extends: ships/kestrel, LevelData: {LevelInfos: [{}, {}, {}]}",
         "Levels count not match: ship levels (3) != (5) shield levels\n"},
        {"DailyDealWrapper, Items: [[item, 1], [item, 0], [item, -1], [{}, 9]]",
         "Selected cost out of range\nSelected cost out of range\n"},
        {"LevelCompletedConditionPrototypeWrapper, NodeGuid: a", ""},
        {"LevelCompletedConditionPrototypeWrapper, Episode: {}", "Node not selected\n"},
        {"LevelCompletedConditionPrototypeWrapper, Episode: {}, NodeGuid: a", "Node with guid a not found\n"},
        // Naming a flag creates it, so no use of one is wrong.
        {"DestroyTaskConfigWrapper, CompleteAction: [{}]", ""},
        {"FlagFilterWrapper", ""},
        {"GroupConfigWrapper", ""},
        {"FlagCollectionWrapper", ""}};

    for (const auto& [fields, expected] : cases)
    {
        std::string report;
        auto& asset = dynamic_cast<Utility::IValidate&>(Make<Engine::Asset>("{type: " + fields + "}"));
        EXPECT_EQ(asset.Validate(report), !expected.empty()) << fields;
        EXPECT_EQ(report, expected) << fields;
    }
}
}
}
