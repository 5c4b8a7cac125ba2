#include "server/gameplay/GameData.h"

#include "model/meta/conditions/ConditionPrototype.h"
#include "model/meta/database/Database.h"
#include "model/meta/database/DBConfig.h"
#include "model/meta/inventory/LootBoxItemExtensions.h"
#include "model/meta/inventory/LootBoxPrototype.h"
#include "model/meta/progress/EpisodeConfig.h"
#include "model/meta/progress/SupportPlaceNodeConfig.h"
#include "model/meta/rewards/MostLootBoxes.h"
#include "model/meta/rewards/RandomRewardPlace.h"
#include "model/meta/rewards/RewardConfig.h"
#include "model/meta/shop/ShopItemPrototype.h"
#include "server/gameplay/Profiles.h"
#include "server/store/Store.h"
#include "utility/json/Node.h"
#include "utility/Log.h"

#include <unordered_map>
#include <unordered_set>

namespace Server
{
using namespace GameEngine;

namespace
{
// A reward or condition that contains itself would never end, nor ever be freed, so it is refused unread.
void RefuseLoops(const Utility::Node& node, std::vector<std::string_view>& openIds)
{
    if (const Utility::Node* reference = node.Find("$ref");
        reference && std::ranges::count(openIds, reference->Text) > 0)
        throw Refusal("Object {0} of the database contains itself", reference->Text);

    const Utility::Node* id = node.Find("$id");
    if (id)
        openIds.push_back(id->Text);
    for (const Utility::Node& item : node.Items)
        RefuseLoops(item, openIds);
    for (const auto& [name, value] : node.Members)
        RefuseLoops(value, openIds);
    if (id)
        openIds.pop_back();
}

// Conditions that share their parts ask each part again wherever it is held, so a few dozen of them can come to
// billions of questions, and a request that asks one would stall. Past this many an upload is refused.
constexpr std::int64_t MostConditionChecks = 100000;

// Conditions measured in the database's text, where a shared one is written once and then named by its id.
class ConditionChecks
{
public:
    explicit ConditionChecks(const Utility::Node& database) { Index(database); }

    void RefuseCostly(const Utility::Node& node)
    {
        if (IsMultiCondition(node))
        {
            const Utility::Node* guid = node.Find("Guid");
            const std::string name = guid ? guid->Text : std::string("without a Guid");
            const Measure measure = MeasureOf(node);
            if (measure.Checks > MostConditionChecks)
                throw Refusal("Condition {0} of the database would take more than {1} checks to answer", name,
                              MostConditionChecks);
            // The model refuses to answer a condition nested deeper, wherever it is asked.
            if (measure.Depth > ConditionPrototype::MaxDepth)
                throw Refusal(
                    "Condition {0} of the database nests deeper than the {1} levels that a condition may have", name,
                    ConditionPrototype::MaxDepth);
        }
        for (const Utility::Node& item : node.Items)
            RefuseCostly(item);
        for (const auto& [name, value] : node.Members)
            RefuseCostly(value);
    }

private:
    struct Measure
    {
        // How many conditions answering it asks at most, itself included, counted up to just past the limit.
        std::int64_t Checks = 1;
        // The levels that answering it may go down, as the model counts them: a kind that keeps its answer takes two.
        int Depth = 1;
    };

    static std::string_view SubType(const Utility::Node& node)
    {
        const Utility::Node* subType = node.Find("SubType");
        return subType ? std::string_view(subType->Text) : std::string_view();
    }

    static bool IsMultiCondition(const Utility::Node& node) { return SubType(node) == "MultiConditionPrototype"; }

    static bool KeepsItsAnswer(const Utility::Node& node)
    {
        const std::string_view subType = SubType(node);
        return subType == "EpisodeCompletedConditionPrototype" || subType == "LevelCompletedConditionPrototype" ||
               subType == "SPUnlockedConditionPrototype";
    }

    void Index(const Utility::Node& node)
    {
        if (const Utility::Node* id = node.Find("$id"))
            _ids.emplace(id->Text, &node);
        for (const Utility::Node& item : node.Items)
            Index(item);
        for (const auto& [name, value] : node.Members)
            Index(value);
    }

    Measure MeasureOf(const Utility::Node& node)
    {
        const Utility::Node* target = &node;
        if (const Utility::Node* reference = node.Find("$ref"))
        {
            const auto found = _ids.find(reference->Text);
            if (found == _ids.end())
                return {};
            target = found->second;
        }
        if (const auto found = _measured.find(target); found != _measured.end())
            return found->second;
        _measured[target] = {};

        Measure measure{1, KeepsItsAnswer(*target) ? 2 : 1};
        if (const Utility::Node* parts = target->Find("Conditions"); parts && IsMultiCondition(*target))
            for (const Utility::Node& part : parts->Items)
            {
                const Measure below = MeasureOf(part);
                measure.Checks = std::min(measure.Checks + below.Checks, MostConditionChecks + 1);
                measure.Depth = std::max(measure.Depth, std::min(below.Depth, ConditionPrototype::MaxDepth) + 1);
            }
        return _measured[target] = measure;
    }

    std::unordered_map<std::string, const Utility::Node*> _ids;
    std::unordered_map<const Utility::Node*, Measure> _measured;
};

// An object that the text names by its id is read once and shared, so a text of a few levels can make objects that
// hold one another thousands deep: each of a long list may hold the one before it. Going down them, to grant a reward,
// to write them out or only to free them, takes a call for each level, and the stack would overflow.
constexpr int MostObjectLevels = 256;

// The levels from this node down, where a name stands for the text of the object that it names. A text names only an
// object that it has given before, whose levels are measured by then.
int LevelsOf(const Utility::Node& node, std::unordered_map<std::string_view, int>& measured)
{
    if (const Utility::Node* reference = node.Find("$ref"))
    {
        const auto found = measured.find(reference->Text);
        return found == measured.end() ? 0 : found->second;
    }
    int below = 0;
    for (const Utility::Node& item : node.Items)
        below = std::max(below, LevelsOf(item, measured));
    for (const auto& [name, value] : node.Members)
        below = std::max(below, LevelsOf(value, measured));
    if (const Utility::Node* id = node.Find("$id"))
        measured.emplace(id->Text, below + 1);
    return below + 1;
}

void RefuseDeepObjects(const Utility::Node& database)
{
    std::unordered_map<std::string_view, int> measured;
    for (const Utility::Node& object : database.Items)
        if (LevelsOf(object, measured) > MostObjectLevels)
        {
            const Utility::Node* guid = object.Find("Guid");
            throw Refusal("Object {0} of the database nests deeper than the {1} levels that an object may have, "
                          "counting those of the objects that it names by their ids",
                          guid ? guid->Text : std::string("without a Guid"), MostObjectLevels);
        }
}

// Refused unread: the database would take them in, and the requests that met them would stall or be refused.
void RefuseStalls(std::string_view json)
{
    const Utility::Node database = Utility::ParseJson(json);
    std::vector<std::string_view> openIds;
    RefuseLoops(database, openIds);
    RefuseDeepObjects(database);
    ConditionChecks(database).RefuseCostly(database);
}

using Seen = std::unordered_set<const RewardConfig*>;

// A box is granted whatever it holds, and one whose content is not in the database could never be opened: it would
// keep its slot for good.
void RefuseUnopenableBoxes(const std::shared_ptr<RewardConfig>& reward, Seen& seen)
{
    if (!reward || !seen.insert(reward.get()).second)
        return;
    if (reward->Type == RewardType::Lootbox)
    {
        const std::string box = reward->Guid.value_or("");
        if (!Database::Get<LootBoxPrototype>(box))
            throw Refusal("A reward gives the loot box {0}, which is not in the database", box);
        const auto content = reward->LootBoxRewardInfo();
        if (!content || !Database::Get<LootBoxRewardPrototype>(content->LootBoxRewardGuid))
            throw Refusal(
                "A reward gives the loot box {0} with no content of the database, so it could never be opened", box);
    }
    if (const auto multiple = reward->MultipleRewardInfo(); multiple && reward->Type == RewardType::Multiple)
        for (const auto& part : multiple->Rewards)
            RefuseUnopenableBoxes(part, seen);
    if (const auto random = reward->RandomRewardInfo(); random && reward->Type == RewardType::Random)
        for (const WeightedReward& choice : random->Rewards)
            RefuseUnopenableBoxes(choice.Value, seen);
}

void RefuseUnopenableBoxes()
{
    Seen seen;
    const auto check = [&](const std::shared_ptr<RewardConfig>& reward) { RefuseUnopenableBoxes(reward, seen); };
    for (const auto& episode : Database::Get<EpisodeConfig>())
    {
        for (const auto& level : episode->Levels())
        {
            check(level->FirstClearReward);
            check(level->ClearReward);
        }
        for (const auto& place : episode->SupportPlaces())
            for (const auto& info : place->RewardInfos)
                check(info.RewardConfig);
    }
    for (const auto& item : Database::Get<ShopItemPrototype>())
        check(item->RewardConfig);
    for (const auto& content : Database::Get<LootBoxRewardPrototype>())
        check(content->RewardConfig);
    if (const auto& wheel = Database::DBConfig().RandomRewardPlaceConfig)
        for (const WeightedReward& prize : wheel->RewardConfigs)
            check(prize.Value);
}

// A win pays its first-clear reward only when every box that it may hold finds a slot, so one that holds more than a
// player can ever have would be owed for good.
void RefuseRewardsWithoutRoom()
{
    for (const auto& episode : Database::Get<EpisodeConfig>())
        for (const auto& level : episode->Levels())
            if (const int boxes = MostLootBoxes(level->FirstClearReward); boxes > LBTotalSlotsCount())
                throw Refusal("The first-clear reward of level {0} may come to {1} loot boxes, more than the {2} slots "
                              "that a player can have, so it could never be given",
                              level->NodeGuid(), boxes, LBTotalSlotsCount());
}

// A win in a level that holds a place's box draws the box's content from the place's levels by their box weights, and
// a draw that cannot be made would refuse every such win.
void RefuseBoxesWithoutContent()
{
    for (const auto& episode : Database::Get<EpisodeConfig>())
        for (const auto& place : episode->SupportPlaces())
        {
            bool drawable = false;
            for (const LevelNodeProbability& entry : place->LevelNodes)
            {
                if (!(entry.LBWeight > 0))
                    continue;
                if (!episode->TryFind<LevelNodeConfig>(entry.LevelNode))
                    throw Refusal("The support place {0} draws its boxes' content from {1}, which is no level of its "
                                  "episode",
                                  place->Guid, entry.LevelNode);
                drawable = true;
            }
            if (place->LBCount > 0 && !drawable)
                throw Refusal("The support place {0} hides loot boxes, but none of its levels has a box weight",
                              place->Guid);
        }
}

void CheckInstalledDatabase()
{
    if (Database::Get<DBConfig>().empty())
        throw Refusal("The database has no DBConfig");
    const DBConfig& config = Database::DBConfig();
    for (const std::string& currency : {config.CoinsGuid(), config.CrystalsGuid(), config.StaminaGuid()})
        if (!Database::Get(currency))
            throw Refusal("The currency {0} is not in the database", currency);
    if (config.BaseLootBoxSlots < 0 || LBTotalSlotsCount() > DBConfig::MostLootBoxSlots)
        throw Refusal("The database offers {0} loot-box slots and {1} to buy; there can be 0 to {2} in all",
                      config.BaseLootBoxSlots, config.LootBoxSlotBuyCosts.size(), DBConfig::MostLootBoxSlots);
    RefuseUnopenableBoxes();
    RefuseRewardsWithoutRoom();
    RefuseBoxesWithoutContent();
}
}

GameData::GameData(Store& store, std::string shippedDefaultProfile)
    : _store(store), _defaultProfile(std::move(shippedDefaultProfile))
{
    const auto database = _store.Profiles().FindUpload(Upload::Database);
    auto profile = _store.Profiles().FindUpload(Upload::DefaultProfile);
    try
    {
        if (database)
        {
            Utility::Log::T("Using the uploaded database in place of the content's");
            RefuseStalls(*database);
            Database::Load(*database);
        }
        if (profile)
        {
            Utility::Log::T("Using the uploaded default profile in place of the content's");
            _defaultProfile = std::move(*profile);
        }
        CheckInstalledDatabase();
        Profiles::Check(_defaultProfile);
    }
    catch (const Utility::Exception& fault)
    {
        // An upload that an earlier version of the server took in may fail the checks of this one.
        if (!database && !profile)
            throw;
        throw std::runtime_error(Utility::Format("What was uploaded cannot be used: {0}. Deleting its rows from the "
                                                 "uploads table of the store brings back the content's",
                                                 fault.what()));
    }
}

void GameData::ReplaceDatabase(std::string_view json)
{
    RefuseStalls(json);

    // The rules know only the installed database, so the upload is tried in its place. No other request runs meanwhile.
    const Database::Objects previous = *Database::DatabaseReadOnly();
    try
    {
        Database::Load(json);
        CheckInstalledDatabase();
        Profiles::Check(_defaultProfile);
        _store.Profiles().SaveUpload(Upload::Database, json);
        // What the rules run on must never be ahead of the disk.
        _store.SaveNow();
    }
    catch (...)
    {
        Database::Init(previous);
        throw;
    }
}

void GameData::ReplaceDefaultProfile(std::string_view json)
{
    Profiles::Check(json);
    _store.Profiles().SaveUpload(Upload::DefaultProfile, json);
    _store.SaveNow();
    _defaultProfile = json;
}
}
