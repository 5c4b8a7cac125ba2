/*
 * Checks the game database as text and as live objects, along with the log rows and a date
 * converter that share its serializer. Saving writes objects with ids and references, and loading
 * rebuilds the shared objects through the registry of subtypes. The database is reached through
 * static calls, so a test that loads or installs another map changes what later lookups in it
 * find, while pointers taken before keep the old objects alive. Much of the expected text is
 * spelled out in full, because names, order and defaults are part of the format.
 */
#include "tests/model/meta/MetaTest.h"

#include "model/battle/core/CoreRuntimeConfig.h"
#include "model/battle/core/GameResultType.h"
#include "model/meta/conditions/MultiConditionPrototype.h"
#include "model/meta/database/UnixMillisecondsConverter.h"
#include "model/meta/inventory/CurrencyItem.h"
#include "model/meta/inventory/StaminaCurrencyPrototype.h"
#include "model/meta/log/DBLogEntry.h"
#include "model/meta/log/InventoryEntries.h"
#include "model/meta/log/ProgressEntries.h"
#include "model/meta/log/ShopEntries.h"
#include "utility/json/Fields.h"
#include "utility/json/SerializationException.h"

#include <map>

namespace GameEngine
{
namespace
{
using DatabaseTest = MetaTest;

TEST_F(DatabaseTest, EveryRegisteredSubtypeReadsBackAsItself)
{
    const auto& types = SerializationUtils::SubtypesSerializer().All();
    // Registering another subtype changes both this count and the list of names below.
    ASSERT_EQ(types.size(), 67u);
    // The registry keeps its names in a fixed order.
    std::string names;
    for (const Utility::RecordType* type : types)
        names += type->Name() + ',';
    EXPECT_EQ(names,
              "PlayerShipPrototype,WeaponPrototype,ShopItemPrototype,CurrencyPrototype,AdCurrencyPrototype,"
              "StaminaCurrencyPrototype,LootBoxPrototype,LootBoxRewardPrototype,DailyDealsShopGroupPrototype,"
              "AdsShopGroupPrototype,CommonShopGroupPrototype,AccountCreatedConditionPrototype,"
              "EpisodeCompletedConditionPrototype,LevelCompletedConditionPrototype,SPUnlockedConditionPrototype,"
              "ComingSoonConditionPrototype,MultiConditionPrototype,SessionCountConditionPrototype,"
              "SessionLengthConditionPrototype,ShapeSpawnAbilityConfig,EpisodeConfig,EntryNodeConfig,"
              "ExitNodeConfig,LevelNodeConfig,DecorNodeConfig,EpisodeLinkNodeConfig,SupportPlaceNodeConfig,"
              "CompleteLevelData,MultipleRewardInfo,RandomRewardInfo,LootBoxRewardInfo,CurrencyItem,AdCurrencyItem,"
              "StaminaCurrencyItem,StaticItem,ShipItem,WeaponItem,ShopGroupState,AdsShopGroupState,"
              "DailyDealsShopGroupState,LootBoxItem,DBConfig,BuildItemEntry,BuyShopItemEntry,BuyShopItemEntryV2,"
              "CurrencyEntry,DoubleRewardEntry,ErrorEntry,ExceptionEntry,LBReceiveEntry,LBStartOpenEntry,"
              "LBOpenEntry,StartLevelEntry,CompleteLevelEntry,RandomRewardEntry,ReceiveStaticItemEntry,"
              "SPGetRewardEntry,SPOpenEntry,UnlockDailyDealsEntry,RefreshExpiredDealEntry,AdsShopGroupEntry,"
              "UnlockAdsEntry,RefreshExpiredAdsEntry,TextEntry,TransactionBeginEntry,TransactionEndEntry,"
              "UpgradeItemEntry,");
    for (const Utility::RecordType* type : types)
    {
        const auto made = type->Create();
        // Upcast turns the created object into its ISubtypes base. The record refers into that
        // object, so made has to outlive it.
        const auto& record = *static_cast<ISubtypes*>(type->Upcast(made.get(), ISubtypes::Schema()));
        const std::string text = SerializeObject(record);
        // The name of the kind is the first member in the text. Reading goes through the base
        // type, so that name alone decides which kind is made.
        EXPECT_THAT(text, testing::StartsWith(R"({"SubType":")" + type->Name() + '"'));
        EXPECT_EQ(DeserializeObject<ISubtypes>(text)->SubType(), type->Name());
    }

    // A text that names no kind reads as null, even when the caller asks for one definite type. A
    // name that is not registered is refused instead.
    EXPECT_EQ(DeserializeObject<DBConfig>("{}"), nullptr);
    ExpectRefused("Subtype Prototype not registered",
                  [] { DeserializeObject<ISubtypes>(R"({"SubType":"Prototype"})"); });
}

TEST_F(DatabaseTest, SavesAndLoadsToTheSameTextWithSharedObjectsStillShared)
{
    // A name key is only repaired by its setter, which reading calls: start from a text that has been through that.
    Database::Load(Database::Save());
    const std::string saved = Database::Save();
    Database::Load(saved);

    EXPECT_EQ(Database::Save(), saved);
    // After loading, the configuration must point at the very object in the map and not at an
    // equal copy.
    EXPECT_EQ(Database::DBConfig().CoinsCurrency, Database::Get("coins"));
    // This record has no asset name, so its repaired name key is the bare prefix. As the first
    // object written it gets id 1, which the configuration's reference below relies on.
    EXPECT_THAT(saved,
                testing::StartsWith(R"([{"$id":"1","SubType":"CurrencyPrototype","Guid":"coins","AssetName":null,)"
                                    R"("EntityNameKey":"ERR:","MetricId":null,"VisualId":{"Id":0},)"
                                    R"("IsFragments":false,"FragmentsFor":null,)"));
    EXPECT_THAT(saved, HasSubstr(R"("CoinsCurrency":{"$ref":"1"})"));
    // A text that the data left out stays null.
    EXPECT_THAT(saved, HasSubstr(R"("Type":"Random","Guid":null,"Amount":2,)"));
    // A record that is more than a value is an object like any other; a value is never one.
    EXPECT_THAT(saved, HasSubstr(R"("SlotConfigs":[{"$id":")"));
    EXPECT_THAT(saved, HasSubstr(R"("DailyDeals":[{"$id":")"));
    EXPECT_THAT(saved, HasSubstr(R"("Items":[{"ShopItem":{"$ref":")"));
    // A weighted entry is such an object, although none is ever shared.
    EXPECT_THAT(saved, testing::ContainsRegex(R"("RandomRewardInfo","Rewards":\[\{"\$id":"[0-9]+","Probability":)"));
    // The id depends on how many objects were written before this one, so the pattern accepts
    // whatever number stands there.
    EXPECT_THAT(saved, testing::ContainsRegex(R"("RewardConfigs":\[\{"\$id":"[0-9]+","Probability":)"));

    // The quotes are part of the search, so that CurrencyPrototype is not found inside
    // AdCurrencyPrototype.
    for (const Utility::RecordType* type : SerializationUtils::SubtypesSerializer().All())
        if (type->IsA(IDatabaseObject::Schema()) || type->Name().ends_with("Config"))
            EXPECT_THAT(saved, HasSubstr('"' + type->Name() + '"')) << "the sample should hold one of each kind";
}

// The member names of the first object of each kind in the text, in the order written. A record without a "SubType"
// is named after the member that holds it.
void CollectMembers(const Utility::Node& node, const std::string& holder, std::map<std::string, std::string>& found)
{
    // Items take over the name of the list's holder, so the records of a list are filed under the
    // member that holds the list.
    if (node.IsList())
        for (const Utility::Node& item : node.Items)
            CollectMembers(item, holder, found);
    if (!node.IsObject())
        return;
    const Utility::Node* subType = node.Find("SubType");
    // A reference has no "SubType" either. It is filed under its path with "$ref" as its one
    // member, and so does not take the place of the real record of that kind.
    const std::string kind = subType ? subType->Text : holder;
    std::string names;
    for (const auto& [name, value] : node.Members)
    {
        // Ids are left out because not every record has one, and the expected lists cover the data
        // members.
        if (name != "$id")
            names += name + ',';
        // The path grows with the depth: a reward inside a support place becomes
        // SupportPlaceNodeConfig.RewardInfos.RewardConfig. A member that holds a plain value adds
        // nothing.
        CollectMembers(value, kind + '.' + name, found);
    }
    // An entry already present is kept, so later records of the same kind change nothing. Inner
    // records are filed before the one around them.
    found.emplace(kind, names);
}

// The database's text is uploaded to the server and handed out again, so the order of its members is part of it.
TEST_F(DatabaseTest, TheDatabaseTextWritesEachRecordsMembersInTheirOrder)
{
    std::map<std::string, std::string> found;
    CollectMembers(Utility::ParseJson(Database::Save()), "", found);
    // The prototypes below begin with these five members, followed by those of their own kind.
    const std::string prototype = "SubType,Guid,AssetName,EntityNameKey,MetricId,";
    // The spellings are compared exactly as the text has them, so correcting one, such as
    // LevelStartStamincaCost, would change the format and fail here.
    const std::pair<std::string, std::string> kinds[] = {
        {"DBConfig", "SubType,Guid,CoinsCurrency,CrystalsCurrency,StaminaCurrency,DoubleRewardCost,"
                     "RandomRewardPlaceConfig,FirstEpisodeGuid,LevelStartStamincaCost,BaseLootBoxSlots,"
                     "LootBoxSlotBuyCosts,SPBaseOpenTimeMult,SPTimeMultIncrement,SPMaxCycleForTimeIncrement,"
                     "MatchingDamageMultUnlockCondition,MatchingDamageMult,AdsUnlockCondition,"},
        {"DBConfig.RandomRewardPlaceConfig", "RewardCount,RewardConfigs,Cost,UnlockCondition,"},
        {"DBConfig.LevelStartStamincaCost", "Base,Incompleted,CollectableSPKey,CollectableSPLB,"},
        {"DBConfig.MatchingDamageMult", "Length,Mult,"},
        {"EpisodeConfig", "SubType,Guid,VisualId,Order,PrevEpisode,Nodes,DifficultyConfig,DifficultyModConfig,"
                          "DifficultyActivationSettings,MetricId,"},
        {"LevelNodeConfig", "SubType,Guid,Name,EpisodeGuid,Prev,Next,Order,FirstClearReward,ClearReward,MetricId,"},
        {"SupportPlaceNodeConfig", "SubType,Guid,Name,EpisodeGuid,MetricId,LevelNodes,HintNode,KeysCount,OpenTime,"
                                   "RewardInfos,CostIncrementMult,CostCycleMax,CostFixMult,CostFixPow,LBCount,"},
        {"SupportPlaceNodeConfig.LevelNodes", "LevelNode,Weight,LBWeight,"},
        {"SupportPlaceNodeConfig.RewardInfos", "RewardConfig,FastOpenCrystalsCost,"},
        {"SupportPlaceNodeConfig.RewardInfos.RewardConfig", "Type,Guid,Amount,AllowOverflow,AdditionalRewardInfo,"},
        {"StaminaCurrencyPrototype",
         prototype + "VisualId,IsFragments,FragmentsFor,CanDouble,CurrencyType,MaxValue,RegenInterval,"},
        {"AdCurrencyPrototype",
         prototype + "VisualId,IsFragments,FragmentsFor,CanDouble,CurrencyType,CountPerCycle,CycleLength,"},
        {"LootBoxPrototype", prototype + "VisualId,TimeToOpen,OpenCostCrystals,"},
        {"LootBoxRewardPrototype", prototype + "RewardConfig,DisplayRewardCoins,DisplayRewardFragments,"},
        {"ShopItemPrototype", prototype + "ShopItemType,SortOrder,VisualId,RewardConfig,Cost,"},
        {"CommonShopGroupPrototype.ShopItems", "SlotItem,UnlockCondition,"},
        {"DailyDealsShopGroupPrototype", prototype + "VisualId,RefreshTime,SlotConfigs,DailyDeals,"},
        {"AdsShopGroupPrototype", prototype + "VisualId,RefreshTime,SlotConfigs,TemplateRewardAmount,TemplateCost,"
                                              "SelectedCostIndex,TemplateVisualId,"},
        {"PlayerShipPrototype",
         prototype + "FragmentsGuid,IsEmbeded,HealResourceId,ShieldConfig,WeaponMounts,LevelData,"},
        {"WeaponPrototype", prototype + "FragmentsGuid,IsEmbeded,Mask,ResourceId,IsTower,LevelData,"},
        {"AccountCreatedConditionPrototype", prototype + "VisualId,FlagComprasionType,Seconds,"},
        {"MultiConditionPrototype", prototype + "VisualId,BoolComprasion,Conditions,"},
        {"SPUnlockedConditionPrototype", prototype + "VisualId,EpisodeGuid,SupportPlaceGuid,"},
    };
    // Indexing the map gives an empty string for a kind that was not found, which fails the
    // comparison and prints the kind.
    for (const auto& [kind, members] : kinds)
        EXPECT_EQ(found[kind], members) << kind;
}

TEST_F(DatabaseTest, ReadingFollowsReferencesAndAcceptsTheOlderForms)
{
    // A reference stands for the object read earlier under its id, whatever else it says; an unknown one for nothing.
    const auto list = DeserializeObject<std::vector<std::shared_ptr<ISubtypes>>>(
        R"([{"$id":"3","SubType":"CurrencyPrototype","Guid":"a"},{"$ref":"3","SubType":"StaticItem"},{"$ref":"4"},)"
        R"({"SubType":""},{}])");
    // The size is asserted first because the lines below index the list. Entries that read as null
    // still keep their place in it.
    ASSERT_EQ(list.size(), 5u);
    // The reference says StaticItem, but its id decides, and it gives the CurrencyPrototype read
    // before.
    EXPECT_EQ(list[1], list[0]);
    EXPECT_EQ(list[2], nullptr);
    EXPECT_EQ(list[3], nullptr);
    EXPECT_EQ(list[4], nullptr);

    // A writer that gives lists ids too writes one that it has met before as a reference to it.
    const auto multis = DeserializeObject<std::vector<std::shared_ptr<MultiConditionPrototype>>>(
        R"([{"SubType":"MultiConditionPrototype","Conditions":{"$id":"1","$values":[)"
        R"({"$id":"2","SubType":"ComingSoonConditionPrototype"},{"$ref":"2"}]}},)"
        R"({"SubType":"MultiConditionPrototype","Conditions":{"$ref":"1"}},)"
        R"({"SubType":"MultiConditionPrototype","Conditions":{"$ref":"9"}}])");
    ASSERT_EQ(multis.size(), 3u);
    ASSERT_EQ(multis[1]->Conditions.size(), 2u);
    // Without this check two nulls would satisfy the comparison of shared parts further down.
    EXPECT_NE(multis[0]->Conditions[0], nullptr);
    // The elements are shared pointers, so equal lists mean the same condition objects, not merely
    // similar ones.
    EXPECT_EQ(multis[1]->Conditions, multis[0]->Conditions);
    EXPECT_EQ(multis[1]->Conditions[1], multis[0]->Conditions[0]);
    // A reference to an unknown list leaves the list empty, as an unknown object reads as null.
    EXPECT_THAT(multis[2]->Conditions, IsEmpty());
    // A list that holds itself would be read for ever, and a short text that names a big list again and again would
    // fill the memory.
    const auto refused = [](const std::string& reason, const std::function<void()>& read) {
        EXPECT_THAT(read, testing::ThrowsMessage<Utility::SerializationException>(HasSubstr(reason)));
    };
    refused("the list 1 contains itself", [] {
        DeserializeObject<std::vector<std::shared_ptr<ISubtypes>>>(
            R"([{"SubType":"MultiConditionPrototype","Conditions":{"$id":"1","$values":[)"
            R"({"SubType":"MultiConditionPrototype","Conditions":{"$ref":"1"}}]}}])");
    });
    // This builds one list of 1000 zeros with an id: the first zero stands here and the loop adds
    // 999.
    std::string repeated = R"([{"$id":"1","$values":[0)";
    for (int i = 1; i < 1000; ++i)
        repeated += ",0";
    repeated += "]}";
    // 200 references to 1000 values each stand for 200,000 values in a text of a few thousand
    // characters, twice the limit.
    for (int i = 0; i < 200; ++i)
        repeated += R"(,{"$ref":"1"})";
    refused("come to more than 100000 values",
            [&] { DeserializeObject<std::vector<std::vector<int>>>(repeated + "]"); });

    // Profiles from the days of a single episode name a level by its GUID alone.
    const std::pair<std::string, NodeGuid> guids[] = {
        {R"({"eg":"second","lg":"z"})", {"second", "z"}},
        {R"({"lg":"z"})", {std::nullopt, "z"}},
        {R"({"eg":null,"lg":"z"})", {std::nullopt, "z"}},
        {R"("z")", {"first", "z"}},
        {"null", {}},
        {"7", {}},
    };
    // An object without "eg" leaves the episode missing, while a bare string is taken to belong to
    // the episode "first". Null and a number give a GUID with both parts missing.
    for (const auto& [text, guid] : guids)
        EXPECT_EQ(DeserializeObject<LevelProgress>(R"({"GUID":)" + text + "}")->GUID, guid) << text;
    // A missing part hashes as 0 and reads as nothing.
    EXPECT_EQ(NodeGuid().GetHashCode(), 52027343);
    EXPECT_EQ(NodeGuid().ToString(), "E::L:");
    // A pair converts by itself, with the episode first and the level second.
    const NodeGuid paired = std::pair<std::string, std::string>("second", "z");
    EXPECT_EQ(paired, NodeGuid("second", "z"));
    EXPECT_NE(paired, NodeGuid("second", std::nullopt));

    // Null and an empty string are both replaced by the prefix and the asset name, which stands
    // before the key in this text.
    for (const std::string key : {"null", R"("")"})
    {
        const auto read = DeserializeObject<CurrencyPrototype>(
            R"({"SubType":"CurrencyPrototype","AssetName":"Gold","EntityNameKey":)" + key + "}");
        EXPECT_EQ(read->EntityNameKey(), "ERR:Gold") << key;
    }
}

TEST_F(DatabaseTest, LooksUpByKindAndSurvivesBeingReplaced)
{
    // Asking for a base kind finds an object of a derived kind, and its subtype still reads as the
    // derived one.
    EXPECT_NE(Database::Get<CurrencyPrototype>("stamina"), nullptr);
    EXPECT_EQ(Database::Get<CurrencyPrototype>("scout"), nullptr);
    EXPECT_EQ(Database::Get(std::nullopt), nullptr);
    EXPECT_EQ(GetSubType(Database::Get<CurrencyPrototype>("stamina")), "StaminaCurrencyPrototype");
    // A lookup that found nothing can be passed straight on: a null object has no subtype.
    EXPECT_EQ(GetSubType(Database::Get<CurrencyPrototype>("scout")), std::nullopt);
    // The vector starts with three nulls to show that the call replaces its contents and does not
    // append to them.
    std::vector<std::shared_ptr<StaminaCurrencyPrototype>> kept(3);
    Database::Get(kept);
    EXPECT_THAT(kept, ElementsAre(Database::Get<StaminaCurrencyPrototype>("stamina")));

    // The bad texts are a GUID used twice, an entry that names no kind, a null in place of the
    // list and a list that is cut short.
    const std::string twice = R"([{"SubType":"DBConfig","Guid":"x"},{"SubType":"DBConfig","Guid":"x"}])";
    for (const std::string& bad : {twice, std::string("[{}]"), std::string("null"), std::string("[")})
        EXPECT_THROW(Database::Load(bad), Utility::Exception) << bad;
    // This works only if the failed loads left the installed database alone, because a gift needs
    // the currency's prototype.
    Give("coins", 3);

    Database::Load("[]");
    EXPECT_EQ(inventory.Coins()->Prototype()->Guid, "coins") << "the old configuration and prototypes live on";
    // When a text holds two configurations, the last one becomes the current one.
    Database::Load(R"([{"SubType":"DBConfig","Guid":"x"},{"SubType":"DBConfig","Guid":"y"}])");
    EXPECT_EQ(Database::DBConfig().Guid, "y");

    // A map handed over whole is the database itself, not a copy of it.
    const auto objects = std::make_shared<Database::Objects>();
    Database::Init(objects);
    const auto late = std::make_shared<CurrencyPrototype>();
    late->Guid = "late";
    // The object is added after the map was installed, and the lookup below still has to find it.
    objects->Add("late", late);
    EXPECT_EQ(Database::Get<CurrencyPrototype>("late"), late);
    const auto view = Database::DatabaseReadOnly();
    EXPECT_EQ(view, objects);
    // Installing another map does not empty the old one. The view still holds the map with the one
    // late entry.
    Database::Init(Database::Objects());
    EXPECT_EQ(view->size(), 1) << "a view shows the map that it was made over";
}

// Asking for every object of a kind gathers nothing yet: a walk reads the map installed when it begins, and keeps it.
TEST_F(DatabaseTest, EveryObjectOfAKindIsReadWhenItIsWalked)
{
    // The range is taken while the sample data is installed, yet it is empty once an empty map has
    // replaced that data.
    const auto currencies = Database::Get<CurrencyPrototype>();
    const auto objects = std::make_shared<Database::Objects>();
    Database::Init(objects);
    EXPECT_TRUE(currencies.empty());
    const auto coins = std::make_shared<CurrencyPrototype>();
    const auto stamina = std::make_shared<StaminaCurrencyPrototype>();
    objects->Add("coins", coins);
    // The configuration sits between the two currencies to show that a walk skips other kinds. The
    // rest come in the order they were added, derived kinds included.
    objects->Add("config", std::make_shared<DBConfig>());
    objects->Add("stamina", stamina);
    EXPECT_THAT(Utility::ToVector(currencies), ElementsAre(coins, stamina));

    // The walk begins here, before the map is replaced, and that fixes which map it reads to the
    // end.
    auto walk = currencies.begin();
    Database::Init(Database::Objects());
    EXPECT_EQ(*walk, coins);
    EXPECT_EQ(*++walk, stamina) << "a walk begun before the map was replaced finishes on it";
    EXPECT_TRUE(++walk == currencies.end());
    // The same range, walked again, begins on the new and empty map.
    EXPECT_TRUE(currencies.empty());
}

TEST_F(DatabaseTest, LongerPathsHitHarderUntilTheConditionIsMet)
{
    const DBConfig& config = Database::DBConfig();
    // The multiplier is a step function: a length between two entries takes the value of the lower
    // one, so 4 gives the same as 3, and a length below the first entry gives 1.
    for (const auto& [length, mult] : {std::pair(2, 1.f), {3, 1.25f}, {4, 1.25f}, {7, 1.5f}, {30, 2.f}})
        EXPECT_EQ(config.GetMatchingDamageMult(length), mult) << length;
    // The entries are out of order on purpose. For 6 the walk accepts 3, stops at 9 and does not
    // get to 5, so the result is 1.5 and not 2. The list therefore has to be kept in ascending
    // order. The change shows through config because both refer to the same object.
    Database::DBConfig().MatchingDamageMult = {{3, 1.5f}, {9, 3}, {5, 2}};
    EXPECT_EQ(config.GetMatchingDamageMult(6), 1.5f) << "the first longer entry ends the walk";
    Database::DBConfig().MatchingDamageMult.clear();
    EXPECT_EQ(config.GetMatchingDamageMult(30), 1);

    CoreRuntimeConfig runtime;
    config.ProcessLevelStart(runtime, *user);
    EXPECT_FALSE(runtime.DisableMatchingMult);
    Complete("a");
    // Once the level is complete the condition is met, and starting a level then switches the
    // multiplier off.
    config.ProcessLevelStart(runtime, *user);
    EXPECT_TRUE(runtime.DisableMatchingMult);

    // Without conditions the level keeps its switch, and ads are open to everyone.
    EXPECT_FALSE(config.AreAdsUnlocked(*user));
    Database::DBConfig().MatchingDamageMultUnlockCondition = nullptr;
    Database::DBConfig().AdsUnlockCondition = nullptr;
    // Both values are tried, because a call that simply reset the switch would pass with one of
    // them.
    for (const bool disabled : {true, false})
    {
        runtime.DisableMatchingMult = disabled;
        config.ProcessLevelStart(runtime, *user);
        EXPECT_EQ(runtime.DisableMatchingMult, disabled);
    }
    EXPECT_TRUE(config.AreAdsUnlocked(*user));
}

TEST_F(DatabaseTest, LogRowsUseTheirShortNames)
{
    const std::string text = R"({"tra":{"id":3,"au":"me","pr":null},"dt":"2031-05-04T12:00:00Z",)"
                             R"("dat":"{\"SubType\":\"CurrencyEntry\",\"cg\":\"x\",\"old\":1,\"new\":2}"})";
    // The opening brace is replaced to put an Id in front. That Id is ignored on reading and
    // missing from the text written back.
    const auto row = DeserializeObject<DBLogEntry>(R"({"Id":9,)" + text.substr(1));
    EXPECT_EQ(row->Id, 0);
    EXPECT_EQ(SerializeObject(row), text);
    // The entry is stored as JSON inside a string and parsed on request. Casting to a reference
    // throws if the entry is of another kind, so the test cannot go on with a null.
    EXPECT_EQ(dynamic_cast<CurrencyEntry&>(*row->LogEntry()).New, 2);
    EXPECT_EQ(row->LogEntry(), row->LogEntry()) << "the entry is read once and kept";
    // A row without data and a row with an empty text both have no entry, and neither counts as an
    // error.
    EXPECT_EQ(DBLogEntry().LogEntry(), nullptr);
    EXPECT_EQ(DeserializeObject<DBLogEntry>(R"({"dat":""})")->LogEntry(), nullptr);

    // The entry records the type name and the message of the exception. A null exception is
    // allowed and is logged with the type NULL.
    tt.ScheduleException(GameEngineException("No"));
    tt.Schedule(std::make_shared<ExceptionEntry>(nullptr));
    tt.Schedule(std::make_shared<TransactionEndEntry>(TransactionType::SHOP_UnlockDailyDeals, true));
    EXPECT_THAT(tt.Take(),
                ElementsAre(R"({"SubType":"ExceptionEntry","etyp":"GameEngineException","msg":"No","st":null})",
                            R"({"SubType":"ExceptionEntry","etyp":"NULL","msg":null,"st":null})",
                            R"({"SubType":"TransactionEndEntry","tt":"SHOP_UnlockDailyDeals","suc":true})"));
}

// The server writes these around the rules; stored rows must keep reading back on both sides.
TEST_F(DatabaseTest, EntriesMadeAroundTheRulesUseTheirShortNames)
{
    // The entries are filled in only partly, so that the expected rows also fix what an unset
    // field writes: an empty episode here, and false for the flag left alone.
    const auto start = std::make_shared<StartLevelEntry>();
    start->LevelGuid = "a";
    start->EpisodeGuid = "first";
    start->CanGetSpKey = true;
    const auto complete = std::make_shared<CompleteLevelEntry>();
    complete->LevelGuid = "a";
    complete->GameResult = GameResultType::Win;
    complete->IsFirstWin = complete->IsSPKeyCollected = true;
    const auto open = std::make_shared<SPOpenEntry>();
    open->NodeGuid = "sp";
    // A duration is written as hours, minutes and seconds, so 90 seconds become 00:01:30.
    open->RemainingTime = TimeSpan::FromSeconds(90);
    open->CrystalsCost = 3;
    const auto reward = std::make_shared<SPGetRewardEntry>();
    reward->NodeGuid = "sp";
    reward->RewardIndex = 2;
    const auto spin = std::make_shared<RandomRewardEntry>();
    spin->Indexes = {3, 1};
    spin->PaidBuyCount = 1;
    const auto bought = std::make_shared<BuyShopItemEntry>();
    bought->ShopItemGuid = "purse";
    const auto request = std::make_shared<BuyShopItemEntryV2>();
    request->ShopBuyArgs = "{}";

    // The element type is spelled out because the entries are pointers to different kinds, from
    // which no common list type can be deduced.
    for (const std::shared_ptr<LogEntryBase>& entry :
         std::initializer_list<std::shared_ptr<LogEntryBase>>{start, complete, open, reward, spin, bought, request})
        tt.Schedule(entry);
    tt.ScheduleText("hi");
    tt.ScheduleError("oh");
    tt.Schedule(std::make_shared<TransactionBeginEntry>(TransactionType::StartLevel));
    // This helper takes the old and the new amount and fills in the GUID of the stamina currency
    // itself.
    tt.Schedule(CurrencyEntry::Stamina(4, 3));
    tt.Schedule(UpgradeItemEntry::Create("laser"));
    tt.Schedule(BuildItemEntry::Create("laser"));
    EXPECT_THAT(
        tt.Take(),
        ElementsAre(
            R"({"SubType":"StartLevelEntry","lg":"a","eg":"first","spk":true,"slb":false})",
            R"({"SubType":"CompleteLevelEntry","lg":"a","eg":"","res":"Win","fwin":true,"mrr":false,"mspk":true})",
            R"({"SubType":"SPOpenEntry","ng":"sp","eg":"","rt":"00:01:30","cc":3})",
            R"({"SubType":"SPGetRewardEntry","ng":"sp","eg":"","ri":2})",
            R"({"SubType":"RandomRewardEntry","Indexes":[3,1],"RewardIndex":null,"IsPaid":false,"PaidBuyCount":1})",
            R"({"SubType":"BuyShopItemEntry","sg":"purse"})", R"({"SubType":"BuyShopItemEntryV2","ba":"{}"})",
            R"({"SubType":"TextEntry","msg":"hi"})", R"({"SubType":"ErrorEntry","err":"oh"})",
            R"({"SubType":"TransactionBeginEntry","tt":"StartLevel"})",
            R"({"SubType":"CurrencyEntry","cg":"stamina","old":4,"new":3})",
            R"({"SubType":"UpgradeItemEntry","ig":"laser","old":0,"new":0})",
            R"({"SubType":"BuildItemEntry","ig":"laser"})"));
}

// A record made for the test below, with the converter applied to a plain date and to an optional
// one.
struct Stamp
{
    DESCRIBED(Stamp);
    DateTime At;
    std::optional<DateTime> Until;
};

DESCRIBE(Stamp)
{
    FIELD(At).As(Utility::InstanceOf<UnixMillisecondsConverter<>>());
    // The optional form accepts and writes null, which the plain form refuses.
    FIELD(Until).As(Utility::InstanceOf<UnixMillisecondsConverter<std::optional<DateTime>>>());
}

TEST(UnixMilliseconds, RoundTripsAndRefusesWhatIsNoSuchDate)
{
    // The number may also come as a string. 1500 milliseconds are one and a half seconds after the
    // epoch.
    const auto stamp = DeserializeObject<Stamp>(R"({"At":"1500"})");
    EXPECT_EQ(stamp->At.ToIsoText(), "1970-01-01T00:00:01.5Z");
    // A millisecond has 10,000 ticks, so 9,999 more stay below the next one. The value is cut and
    // not rounded, and 1500 is written again.
    stamp->At += TimeSpan(9'999);
    EXPECT_EQ(SerializeObject(stamp), R"({"At":1500,"Until":null})");
    // The epoch itself is written as 0 and must stay distinct from a missing date, which is null.
    stamp->Until = DateTime::UnixEpoch();
    EXPECT_EQ(SerializeObject(stamp), R"({"At":1500,"Until":0})");
    EXPECT_EQ(DeserializeObject<Stamp>(R"({"At":0,"Until":"0"})")->Until, DateTime::UnixEpoch());
    EXPECT_EQ(DeserializeObject<Stamp>(R"({"At":0,"Until":null})")->Until, std::nullopt);

    // The messages are compared whole. Null is refused here because At is not optional, and a
    // string has to be a number to its end, so "12x" fails like "soon".
    const std::pair<std::string, std::string> refusals[] = {
        {"null", "Cannot convert null value to DateTime."},
        {"-1", "Cannot convert value that is before Unix epoch of 00:00:00 UTC on 1 January 1970 to DateTime."},
        {"\"soon\"", "Cannot convert invalid value to DateTime."},
        {"\"12x\"", "Cannot convert invalid value to DateTime."},
        {"1.5", "Unexpected token parsing date. Expected Integer or String, got Float."},
        {"true", "Unexpected token parsing date. Expected Integer or String, got Boolean."},
        {"[]", "Unexpected token parsing date. Expected Integer or String, got StartArray."},
        {"{}", "Unexpected token parsing date. Expected Integer or String, got StartObject."},
    };
    for (const auto& [bad, message] : refusals)
        EXPECT_THAT([&] { DeserializeObject<Stamp>(R"({"At":)" + bad + "}"); },
                    testing::ThrowsMessage<Utility::SerializationException>(message))
            << bad;
    // This is the largest 64-bit integer. As milliseconds it lies far beyond the last date, so it
    // has to throw and not wrap round to some other date.
    EXPECT_THROW(DeserializeObject<Stamp>(R"({"At":9223372036854775807})"), Utility::Exception);
    // One tick before the epoch would become 0 if it were cut to whole milliseconds first, so the
    // check has to look at the exact date.
    stamp->At = DateTime::UnixEpoch() - TimeSpan(1);
    EXPECT_THAT([&] { SerializeObject(stamp); },
                testing::ThrowsMessage<Utility::SerializationException>(
                    "Cannot convert date value that is before Unix epoch of 00:00:00 UTC on 1 January 1970."));
}
}
}
