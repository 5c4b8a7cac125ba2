#include "data-assets/board/BoardConfigWrapper.h"
#include "data-assets/board/BoardRules.h"
#include "data-assets/board/ShapeConfigWrapper.h"
#include "data-assets/board/ShapeGeneratorRuleConfigWrapper.h"
#include "data-assets/checks/ContentChecks.h"
#include "data-assets/checks/ContentReport.h"
#include "data-assets/conditions/ConditionPrototypeWrapper.h"
#include "data-assets/database/DBConfigWrapper.h"
#include "data-assets/enemies/DifficultyWrappers.h"
#include "data-assets/enemies/MetaEntityConfigWrapper.h"
#include "data-assets/items/CurrencyWrappers.h"
#include "data-assets/items/DamageConfigWrapper.h"
#include "data-assets/items/PlayerShipConfigWrapper.h"
#include "data-assets/items/WeaponAbilityConfigWrapper.h"
#include "data-assets/items/WeaponConfigWrapper.h"
#include "data-assets/levels/BattleRules.h"
#include "data-assets/levels/LevelConfigWrapper.h"
#include "data-assets/map/MapTreeGraph.h"
#include "data-assets/rewards/RandomRewardPlaceConfigWrapper.h"
#include "data-assets/scripting/ActionWrappers.h"
#include "data-assets/scripting/TaskWrappers.h"
#include "data-assets/shop/ShopItemWrapper.h"
#include "data-assets/shop/TimedShopGroupWrappers.h"
#include "model/battle/board/MatchingRules.h"
#include "model/meta/database/DBConfig.h"

#include <map>
#include <set>

namespace Game
{
namespace
{
using namespace MapTree;
using Utility::Format;

// Unwrapping a weighted entry hides a failure as null, so each is unwrapped here on its own.
template <class Weighted>
void CheckWeighted(const std::vector<Weighted>& entries, std::string_view field, ContentReport& report)
{
    const bool anyWeight = std::ranges::any_of(entries, [](const Weighted& entry) { return entry.Probability > 0; });
    report.Require(anyWeight, field, "nothing has a weight above 0");
    // With a negative weight the pick depends on the order of the entries, and may find nothing.
    const bool noneNegative =
        std::ranges::none_of(entries, [](const Weighted& entry) { return entry.Probability < 0; });
    report.Require(noneNegative, field, "a weight is below 0");
    for (std::size_t i = 0; i < entries.size(); ++i)
        if (report.RequireSet(entries[i].Value, Format("{0}[{1}]", field, i)))
            entries[i].Value->GetConfig();
}

void CheckPalette(RandomShapeConfigList& palette, ContentReport& report)
{
    CheckWeighted(palette.RandomShapes, "RandomShapes", report);
    const bool refillEnds = std::ranges::any_of(palette.RandomShapes, [](const RandomShapeConfigWrapper& entry) {
        return entry.Probability > 0 && entry.Value && !entry.Value->DestroyOnBottom;
    });
    report.Require(refillEnds, "RandomShapes", "every piece leaves at the bottom, so a refill would never end");
}

constexpr int LongestSide = 64;

void CheckBoard(BoardConfigWrapper& board, ContentReport& report)
{
    const auto fits = [](int side) { return side > 0 && side <= LongestSide; };
    if (!report.Require(fits(board.Size.x) && fits(board.Size.y), "Size", "a side must be from 1 to 64"))
        return;
    // With no room for a path, every battle on the board would stop at once in a shuffle that cannot help.
    const int length = GameEngine::MatchingRules::MIN_MATCH_LENGTH;
    report.Require(board.Size.x * board.Size.y >= length, "Size", Format("a path needs {0} cells", length));
    const int cells = board.FullSize().x * board.FullSize().y;
    report.Require(board.InitialCellData.empty() || std::ssize(board.InitialCellData) == cells, "InitialCellData",
                   Format("it must be empty or have {0} entries", cells));
}

// A bomb or a converter lists every cell of its pattern, and one that reaches across the longest board reaches all.
void CheckShape(ShapeConfigWrapper& shape, ContentReport& report)
{
    const auto reach = Format("it must be at most {0}, the longest side of a board", LongestSide);
    report.Require(shape.BombAreaInfo.Size <= LongestSide, "BombAreaInfo.Size", reach);
    report.Require(shape.ConverterAreaInfo.Size <= LongestSide, "ConverterAreaInfo.Size", reach);
}

void CheckLevel(LevelConfigWrapper& level, ContentReport& report)
{
    report.RequireAllSet(level.TaskConfigs, "TaskConfigs");
    report.RequireAllSet(level.ShapeGeneratorRuleConfigs, "ShapeGeneratorRuleConfigs");
    for (std::size_t i = 0; i < level.LevelGroups.size(); ++i)
        if (level.LevelGroups[i].Enabled)
            report.RequireSet(level.LevelGroups[i].GroupConfig, Format("LevelGroups[{0}].GroupConfig", i));
    // The limit is reached when the moves made come to it, so at 0 or below the first path ends the battle.
    if (const auto limit = level.MovesLimit.GetValue())
        report.Require(*limit > 0, "MovesLimit", "a level must allow at least 1 move");
    level.GetConfig();
}

void CheckTask(TaskConfigWrapper& task, ContentReport& report)
{
    report.RequireAllSet(task.RequiredFilters, "RequiredFilters");
    report.RequireAllSet(task.OptionalFilters, "OptionalFilters");
    report.RequireAllSet(task.FailFilters, "FailFilters");
}

void CheckEnemy(MetaEntityConfigWrapper& enemy, ContentReport& report)
{
    report.RequirePositive(enemy.InitialStrength, "InitialStrength");
    for (std::size_t i = 0; i < enemy.TriggerActions.size(); ++i)
    {
        report.RequireSet(enemy.TriggerActions[i].TriggerConfig, Format("TriggerActions[{0}].TriggerConfig", i));
        report.RequireAllSet(enemy.TriggerActions[i].ActionConfigs, Format("TriggerActions[{0}].ActionConfigs", i));
    }
}

// The easier point sinks by the modifier's value for each threshold that the player's defeats have passed.
void CheckStrength(const DifficultyConfigWrapper* config, const DifficultyModConfigWrapper* mod, std::string_view field,
                   ContentReport& report)
{
    if (!config || !config->StrengthEnabled)
        return;
    float easing = config->LeftPointValue;
    if (mod)
        easing += std::max(mod->DefeatDiffcultyMod.Value, 0.f) * mod->DefeatDiffcultyMod.ActivationCount.size();
    report.Require(easing < 100 && std::max(config->MinDelta, config->MaxDelta) < 100, field,
                   "the difficulty can take an enemy's strength down to 0");
}

void CheckDifficulty(const MapTreeGraph& episode, const LevelNode& node, ContentReport& report)
{
    if (!report.RequireSet(node.LevelConfig, node.GUID + ".LevelConfig"))
        return;
    const LevelConfigWrapper& level = *node.LevelConfig;
    const auto mod = level.DifficultyModConfig ? level.DifficultyModConfig : episode.DifficultyModConfig;
    for (const auto& group : level.LevelGroups)
    {
        const auto config = group.DifficultyConfig ? group.DifficultyConfig : episode.DifficultyConfig;
        CheckStrength(config.Get(), mod.Get(), node.GUID + ".DifficultyConfig", report);
    }
}

// Every level, gate and exit must be reached exactly once from the entry, and from the node that it names.
void CheckTree(const MapTreeGraph& episode, ContentReport& report)
{
    if (!report.Require(episode.EntryNode() && episode.ExitNode(), "Nodes", "there must be an entry and an exit"))
        return;

    std::set<const BaseNode*> reached;
    const std::function<void(const BaseNode&, const std::vector<std::string>&)> visit = [&](const BaseNode& parent,
                                                                                            const auto& children) {
        for (const std::string& guid : children)
        {
            const auto* level = episode.FindNode<LevelNode>(guid);
            const auto* link = episode.FindNode<EpisodeLinkNode>(guid);
            const auto* exit = episode.FindNode<ExitNode>(guid);
            if (!report.Require(level || link || exit, parent.GUID, guid + " is no level, gate or exit") ||
                !report.Require(reached.insert(episode.FindNode(guid)).second, guid, "it is reached twice"))
                continue;
            const auto& before = level ? level->Prev : link ? link->Prev : exit->Exit;
            report.Require(before == parent.GUID, guid + (exit ? ".Exit" : ".Prev"), "it must be " + parent.GUID);
            if (level)
                visit(*level, level->Next);
        }
    };
    visit(*episode.EntryNode(), episode.EntryNode()->Entries);

    report.Require(reached.contains(episode.ExitNode()), episode.ExitNode()->GUID, "nothing leads to it");
    for (const LevelNode* level : episode.GetNodes<LevelNode>())
        report.Require(reached.contains(level), level->GUID, "nothing leads to it");
}

void CheckSupportPlace(const MapTreeGraph& episode, const SupportPlaceNode& place, ContentReport& report)
{
    const std::string field = place.GUID + ".";
    report.Require(!place.RewardInfos.empty(), field + "RewardInfos", "there are no rewards");
    for (const auto& info : place.RewardInfos)
        report.RequireSet(info.RewardConfig, field + "RewardInfos.RewardConfig");
    report.Require(episode.FindNode<LevelNode>(place.HintNode), field + "HintNode", "it must name a level");

    int keyWeights = 0;
    int boxWeights = 0;
    for (const GameEngine::LevelNodeProbability& entry : place.LevelNodes)
    {
        report.Require(episode.FindNode<LevelNode>(entry.LevelNode), field + "LevelNodes",
                       entry.LevelNode + " is no level");
        keyWeights += entry.Weight > 0;
        boxWeights += entry.LBWeight > 0;
    }
    report.Require(keyWeights >= place.KeysCount, field + "LevelNodes", "fewer have a Weight than there are keys");
    // A box is drawn by these weights only where one was scattered, and a place that scatters none needs none.
    report.Require(place.LBCount <= 0 || boxWeights > 0, field + "LevelNodes", "none has an LBWeight");
}

void CheckEpisode(MapTreeGraph& episode, ContentReport& report)
{
    CheckTree(episode, report);
    for (const LevelNode* level : episode.GetNodes<LevelNode>())
        CheckDifficulty(episode, *level, report);
    for (const SupportPlaceNode* place : episode.GetNodes<SupportPlaceNode>())
        CheckSupportPlace(episode, *place, report);
}

template <class LevelData>
void CheckHealing(const LevelData& data, ContentReport& report)
{
    report.RequirePositive(data.BaseHealMult, "LevelData.BaseHealMult");
    for (std::size_t i = 0; i < data.LevelInfos.size(); ++i)
        report.RequirePositive(data.LevelInfos[i].HealMult, Format("LevelData.LevelInfos[{0}].HealMult", i));
}

void CollectSubrewards(const RewardConfigWrapper& reward, std::set<const RewardConfigWrapper*>& found)
{
    auto parts = reward.Rewards;
    for (const auto& entry : reward.RandomRewards)
        parts.push_back(entry.Value);
    for (const auto& part : parts)
        if (part && found.insert(part.Get()).second)
            CollectSubrewards(*part, found);
}

// Granting a reward gives each of its parts, and draws a random one's entries as often as its Amount says.
constexpr std::int64_t MostGrants = 10000;

// How many rewards granting it comes to, at most; past MostGrants it is not counted further. Each reward is counted
// once, so that shared parts cost nothing more; a ring below counts for nothing here, and is reported where it closes.
std::int64_t Grants(const RewardConfigWrapper& reward, std::map<const RewardConfigWrapper*, std::int64_t>& counted)
{
    if (const auto found = counted.find(&reward); found != counted.end())
        return found->second;
    counted[&reward] = 0;

    std::int64_t grants = 1;
    if (reward.Type == GameEngine::RewardType::Multiple)
    {
        grants = 0;
        for (const auto& part : reward.Rewards)
            if (part)
                grants = std::min(grants + Grants(*part, counted), MostGrants + 1);
    }
    else if (reward.Type == GameEngine::RewardType::Random)
    {
        std::int64_t most = 0;
        for (const auto& entry : reward.RandomRewards)
            if (entry.Value)
                most = std::max(most, Grants(*entry.Value, counted));
        grants = std::min(std::max(reward.Amount, 0) * most, MostGrants + 1);
    }
    return counted[&reward] = grants;
}

void CheckBattles(ContentReport& report)
{
    // Without a positive step the battle's clock stands still, or runs backwards.
    report.ForEach<BattleRules>([](auto& rules, auto& report) {
        rules.GetConfig();
        report.RequirePositive(rules.TickStep, "TickStep");
    });
    // The battle makes every node of the enemies' lattice when it starts.
    report.ForEach<EnemyPathData>([](auto& lattice, auto& report) {
        constexpr std::int64_t MostNodes = 1 << 16;
        const std::int64_t nodes = std::int64_t{lattice.xDim} * lattice.yDim * lattice.zDim;
        report.Require(lattice.xDim >= 0 && lattice.yDim >= 0 && lattice.zDim >= 0 && nodes <= MostNodes,
                       "xDim, yDim, zDim", Format("the lattice can have 0 to {0} nodes", MostNodes));
    });
    report.ForEach<BoardRules>([](auto& rules, auto& report) { report.RequireAllSet(rules.MatchRules, "MatchRules"); });
    report.ForEach<RandomShapeConfigList>(CheckPalette);
    report.ForEach<BoardConfigWrapper>(CheckBoard);
    report.ForEach<ShapeConfigWrapper>(CheckShape);
    report.ForEach<LevelConfigWrapper>(CheckLevel);
    report.ForEach<TaskConfigWrapper>(CheckTask);
    report.ForEach<MetaEntityConfigWrapper>(CheckEnemy);
    // A ship fires once its count reaches FireInterval, so at 0 or below it fires at every tick and no level that
    // sends it can be won.
    report.ForEach<EnemyShipConfigWrapper>([](auto& ship, auto& report) {
        report.RequirePositive(ship.Speed, "Speed");
        report.RequirePositive(ship.FireInterval, "FireInterval");
    });
    report.ForEach<DropStuffActionConfigWrapper>(
        [](auto& action, auto& report) { report.RequireSet(action.DropConfig, "DropConfig"); });
    report.ForEach<ShapeGeneratorRuleConfigWrapper>([](auto& rule, auto& report) {
        report.RequireSet(rule.ShapeConfig, "ShapeConfig");
        report.RequireAllSet(rule.TaskConfigs, "TaskConfigs");
    });
}

void CheckItems(ContentReport& report)
{
    report.ForEach<PlayerShipConfigWrapper>([](auto& ship, auto& report) { CheckHealing(ship.LevelData, report); });
    report.ForEach<ShieldConfigWrapper>([](auto& shield, auto& report) { CheckHealing(shield.LevelData, report); });
    report.ForEach<ShapeSpawnAbilityConfigWrapper>([](auto& ability, auto& report) {
        report.RequireSet(ability.SpawnShape, "SpawnShape");
        report.RequirePositive(ability.ResourceToTrigger, "ResourceToTrigger");
    });
    // The battle refuses a hit below 0 as a broken rule, in the middle of the shot or the collision. Only what a
    // weapon's level multiplies, and what an enemy's difficulty multiplies (never below 0), can make one.
    report.ForEach<DamageConfigWrapper>([](auto& damage, auto& report) {
        report.Require(!(damage.InitialDamage < 0), "InitialDamage", "it must not be below 0");
    });
    report.ForEach<WeaponConfigWrapper>([](auto& weapon, auto& report) {
        for (std::size_t i = 0; i < weapon.LevelData.LevelInfos.size(); ++i)
            report.Require(!(weapon.LevelData.LevelInfos[i].DamageMult < 0),
                           Format("LevelData.LevelInfos[{0}].DamageMult", i), "it must not be below 0");
    });
    report.ForEach<StaminaCurrencyPrototypeWrapper>(
        [](auto& stamina, auto& report) { report.RequirePositive(stamina.RegenInterval, "RegenInterval"); });
    // Every slot is listed, so a count near the limit of an int would take all memory.
    report.ForEach<DBConfigWrapper>([](auto& config, auto& report) {
        const auto slots = config.BaseLootBoxSlots + static_cast<std::int64_t>(config.LootBoxSlotBuyCosts.size());
        report.Require(config.BaseLootBoxSlots >= 0 && slots <= GameEngine::DBConfig::MostLootBoxSlots,
                       "BaseLootBoxSlots",
                       Format("there can be 0 to {0} loot-box slots in all", GameEngine::DBConfig::MostLootBoxSlots));
    });
}

// A price below 0 would be refused at the tap, with the player shown the fatal dialog.
void CheckPrices(const ShopItemWrapper::ShopItemCostWrapper& cost, std::string_view field, ContentReport& report)
{
    const bool noneNegative = std::ranges::none_of(
        cost.CurrencyCosts, [](const ShopItemWrapper::CurrencyCostWrapper& price) { return price.Amount < 0; });
    report.Require(noneNegative, field, "a price is below 0");
}

void CheckOffers(ContentReport& report)
{
    report.ForEach<RewardConfigWrapper>([](auto& reward, auto& report) {
        if (reward.Type == GameEngine::RewardType::Random)
            CheckWeighted(reward.RandomRewards, "RandomRewards", report);
        // Unwrapping does not report a ring that passes through a weighted entry.
        std::set<const RewardConfigWrapper*> below;
        CollectSubrewards(reward, below);
        if (!report.Require(!below.contains(&reward), "Rewards", "it contains itself"))
            return;
        // The inventory takes no negative amount, and would stop half-way through the reward.
        report.Require(reward.Amount >= 0, "Amount", "it must not be below 0");
        std::map<const RewardConfigWrapper*, std::int64_t> counted;
        report.Require(Grants(reward, counted) <= MostGrants, "Amount",
                       Format("granting it would come to more than {0} rewards", MostGrants));
    });
    report.ForEach<RandomRewardPlaceConfigWrapper>(
        [](auto& place, auto& report) { CheckWeighted(place.RewardConfigs, "RewardConfigs", report); });
    report.ForEach<ShopItemWrapper>([](auto& item, auto& report) { CheckPrices(item.Cost, "Cost", report); });
    report.ForEach<AdsShopGroupConfigWrapper>(
        [](auto& group, auto& report) { CheckPrices(group.TemplateCost, "TemplateCost", report); });
    // Each offer asks the price that the group names, and showing one whose price is not there fails.
    report.ForEach<AdsShopGroupConfigWrapper>([](auto& group, auto& report) {
        const auto& prices = group.TemplateCost.CurrencyCosts;
        report.Require(prices.empty() || (group.SelectedCostIndex >= 0 && group.SelectedCostIndex < std::ssize(prices)),
                       "SelectedCostIndex", Format("TemplateCost has no price {0}", group.SelectedCostIndex));
    });
    report.ForEach<DailyDealsConfigWrapper>(
        [](auto& group, auto& report) { report.Require(!group.DailyDeals.empty(), "DailyDeals", "there are none"); });
    report.ForEach<MultiConditionPrototypeWrapper>(
        [](auto& condition, auto& report) { report.RequireAllSet(condition.Conditions, "Conditions"); });
}
}

void CheckSafety(ContentReport& report)
{
    CheckBattles(report);
    CheckItems(report);
    CheckOffers(report);
    report.ForEach<MapTreeGraph>(CheckEpisode);
}
}
