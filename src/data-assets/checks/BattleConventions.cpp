/*
 * Checks the battle content for settings that load but would play wrongly, and reports each fault
 * against a field. CheckBattleConventions, at the end, is the way in: it runs the checks that
 * compare assets with each other, then hands the assets of each type to their own check through
 * ForEach. Require returns whether its condition held, and several checks use that to skip steps
 * that would make no sense after a fault. GameData::Rules() must be ready with its BoardRules and
 * EnemyPathData, since the checks of pieces and levels read through them.
 */
#include "data-assets/board/BoardConfigWrapper.h"
#include "data-assets/board/BoardRules.h"
#include "data-assets/board/ShapeConfigWrapper.h"
#include "data-assets/board/ShapeGeneratorRuleConfigWrapper.h"
#include "data-assets/checks/ContentChecks.h"
#include "data-assets/checks/ContentReport.h"
#include "data-assets/enemies/DifficultyWrappers.h"
#include "data-assets/enemies/GroupConfigWrapper.h"
#include "data-assets/enemies/MetaEntityConfigWrapper.h"
#include "data-assets/GameData.h"
#include "data-assets/items/PlayerShipConfigWrapper.h"
#include "data-assets/items/ShieldConfigWrapper.h"
#include "data-assets/items/WeaponConfigWrapper.h"
#include "data-assets/levels/BattleRules.h"
#include "data-assets/levels/LevelConfigWrapper.h"
#include "data-assets/scripting/ActionWrappers.h"
#include "data-assets/scripting/LabelWrapper.h"
#include "data-assets/scripting/TaskFilterWrappers.h"
#include "data-assets/scripting/TaskWrappers.h"
#include "data-assets/scripting/TriggerWrappers.h"
#include "model/battle/scripting/FlagExtensions.h"

#include <algorithm>
#include <functional>
#include <map>
#include <set>

namespace Game
{
namespace
{
using Utility::Format;
using Utility::int2;
using Utility::SceneKit::UIDObjectBase;

void CheckIds(ContentReport& report)
{
    std::map<int, const UIDObjectBase*> byId;
    report.ForEach<UIDObjectBase>([&](const UIDObjectBase& asset, auto&) {
        // emplace leaves an entry that is already there alone, so the first asset with an Id keeps
        // the place and each later one is reported with the first one's path.
        const UIDObjectBase* first = byId.emplace(asset.Id, &asset).first->second;
        report.Require(first == &asset, "Id", first->Path() + " has it too");
    });
    std::map<std::int64_t, const LabelWrapper*> byBit;
    report.ForEach<LabelWrapper>([&](const LabelWrapper& label, auto& report) {
        // Only the last two digits choose the bit, so labels 105 and 205 both give bit 5 and clash
        // below, while 164 is refused here. A refused label returns early, so that it doesn't take
        // a place in the map and cause a second, misleading report.
        if (!report.Require(label.Id % 100 < 64, "Id", "a label's id modulo 100 must stay below 64"))
            return;
        const LabelWrapper* first = byBit.emplace(label.LongLabel().Value, &label).first->second;
        report.Require(first == &label, "Id",
                       Format("it gives bit {0}, as {1} does, so no filter can tell the two apart", label.Id % 100 & 63,
                              first->Path()));
    });
}

void CheckRules(BattleRules& rules, ContentReport& report)
{
    report.Require(rules.Lines == 1, "Lines", "the scene shows one lane");
    report.Require(rules.TickStep >= 0.05f, "TickStep", "below 0.05 a slow frame rate would slow the battle down");
}

void CheckPiece(ShapeConfigWrapper& piece, ContentReport& report)
{
    // This is an implication: a piece that cannot start a path passes whatever its
    // IgnoreNearActions says.
    report.Require(!piece.CanStart || piece.IgnoreNearActions, "IgnoreNearActions",
                   "without it every path destroys the pieces beside it");
    report.Require(piece.Health >= 1, "Health", "it must be at least 1");
    const auto& rules = GameData::Rules().BoardRules->MatchRules;
    report.Require(std::ranges::find(rules, piece.MatchId) != rules.end(), "MatchId", "it is not among the MatchRules");
}

void CheckWalls(BoardConfigWrapper& board, ContentReport& report)
{
    // Without `|` YAML joins a layout's rows into one line, which makes a strip of tiny pieces across the screen.
    report.Require(board.Size.y != 1 || board.Size.x <= 7, "Size",
                   Format("it is one row of {0} cells; a layout written without `|` is read as one row", board.Size.x));
    // Without cell data there are no walls to look up, and the indexing below would have nothing
    // to read.
    if (board.InitialCellData.empty())
        return;
    // Corners have two even coordinates in the full grid. Starting at 2 and stopping short of the
    // last row and column leaves out the border, so all four neighbours of a corner lie inside the
    // grid.
    for (int y = 2; y < board.FullSize().y - 1; y += 2)
        for (int x = 2; x < board.FullSize().x - 1; x += 2)
        {
            int walls = 0;
            for (const int2 side : {int2::LEFT, int2::RIGHT, int2::UP, int2::DOWN})
                walls += bool(board.InitialCellData[board.GetFullLinearPos(int2(x, y) + side)].ShapeConfig);
            // Only exactly three walls are a fault; a corner with none, one, two or four passes.
            // Halving turns grid positions into cells: x = 4 is 2 cells from the left.
            report.Require(walls != 3, "layout",
                           Format("three walls meet {0} cells from the left and {1} from the bottom", x / 2, y / 2));
        }
}

void CheckEchelon(EchelonConfigWrapper& echelon, ContentReport& report)
{
    const auto& next = echelon.NextEchelonCondition;
    // Only AnyTrue needs all three above 0. A delay of 5 with 3 matchings and 0 resources is
    // reported under AnyTrue but passes under another comparison.
    const bool allUsed = next.DelayAfterLastSpawn > 0 && next.MatchingsCount > 0 && next.ResourcesCount > 0;
    report.Require(next.Comprasion != GameEngine::BoolComprasion::AnyTrue || allUsed, "NextEchelonCondition",
                   "under AnyTrue a delay or a count of 0 passes at once");
}

// A record is counted up to its first threshold above it, so one below an earlier threshold is never reached on its
// own, and a repeated one adds its step twice at once.
void CheckThresholds(DifficultyModConfigWrapper& mod, ContentReport& report)
{
    // adjacent_find looks for a neighbouring pair whose left value is not below the right one. So
    // 3, 5, 9 passes, 3, 5, 5 is reported for its repeated 5, and a list with fewer than two
    // thresholds passes.
    for (const auto& [field, thresholds] : {std::pair{"DefeatDiffcultyMod", &mod.DefeatDiffcultyMod.ActivationCount},
                                            std::pair{"WinDifficultyMod", &mod.WinDifficultyMod.ActivationCount}})
        report.Require(std::ranges::adjacent_find(*thresholds, std::greater_equal()) == thresholds->end(),
                       std::string(field) + ".ActivationCount", "each threshold must be above the one before");
}

// Each echelon configuration is used in turn, over and over.
std::int64_t CountSpawns(const GroupConfigWrapper& group)
{
    const std::int64_t kinds = std::ssize(group.EchelonConfigs);
    std::int64_t count = 0;
    // The division rounds up the number of turns that configuration i gets. With 7 echelons and 3
    // configurations the turns are 9 / 3 = 3, 8 / 3 = 2 and 7 / 3 = 2, which add up to 7. With no
    // configurations the loop never runs, so nothing is divided by 0. A negative ObjectCount
    // counts as 0.
    for (std::int64_t i = 0; i < kinds; ++i)
        count += std::max(group.EchelonConfigs[i]->ObjectCount, 0) * ((group.EchelonCount - i + kinds - 1) / kinds);
    return count;
}

void CheckLevel(LevelConfigWrapper& level, ContentReport& report)
{
    report.Require(!level.TaskConfigs.empty(), "TaskConfigs", "a level without tasks cannot be won");

    std::int64_t ships = 0;
    // The order of these conditions matters. A disabled entry is dropped before its GroupConfig is
    // read, and an endless group of ships is reported and left out of the sum, because CountSpawns
    // needs a real EchelonCount.
    for (const auto& entry : level.LevelGroups)
        if (entry.Enabled && dynamic_cast<EnemyShipConfigWrapper*>(entry.GroupConfig->ObjectConfig.Get()) &&
            report.Require(entry.GroupConfig->EchelonCount != GameEngine::GroupConfig::Endless, "LevelGroups",
                           "only asteroids may come without end"))
            ships += CountSpawns(*entry.GroupConfig);

    // A ship that is shot down in flight keeps both the node that it left and the one that it was making for.
    const EnemyPathData& lattice = *GameData::Rules().EnemyPathData;
    // The first factor is widened so that the whole product is worked out in 64 bits. At two nodes
    // a ship, a lattice of 10 by 5 by 4 has 200 nodes and room for 100 ships.
    const std::int64_t room = std::int64_t{lattice.xDim} * lattice.yDim * lattice.zDim / 2;
    report.Require(ships <= room, "LevelGroups",
                   Format("{0} ships come, but the lattice has room for {1}", ships, room));
}

// A board's palette takes first the pieces that feed the ship's hull or shield, or its built-in weapon, then draws
// others until it has MinShapes kinds, counting the level's RequiredMatchIds among them, and last every piece of a kind
// that it has, the required ones included. With none of these, the first refill finds nothing to put in a cell, and
// the battle stops there.
void CheckPaletteFeedsShip(const LevelConfigWrapper& level, const PlayerShipConfigWrapper& ship, ContentReport& report)
{
    const BoardConfigWrapper* board = level.BoardConfig.Get();
    // A set, so that a match id listed twice counts as one kind.
    std::set<const MatchIdWrapper*> required;
    for (const auto& id : level.RequiredMatchIds)
        required.insert(id.Get());
    // When MinShapes exceeds the required kinds, the palette draws others and cannot stay empty,
    // so there is nothing to check. With 2 required kinds, MinShapes 3 returns here and MinShapes
    // 2 goes on.
    if (!board || !board->Shapes || board->MinShapes > std::ssize(required))
        return;

    std::set<const ResourceIdWrapper*> heals = {ship.HealResourceId.Get()};
    if (const auto& shield = ship.ShieldMount.ShieldConfig)
        heals.insert(shield->HealResourceId.Get());
    // The built-in weapon's resource joins this wider set only. A piece's main resource may feed
    // hull, shield or weapon, but its auxiliary ones count only for hull and shield.
    std::set<const ResourceIdWrapper*> fed = heals;
    if (!ship.WeaponMounts.empty() && ship.WeaponMounts[0].EmbededWeapon)
        fed.insert(ship.WeaponMounts[0].EmbededWeapon->ResourceId.Get());
    const auto feeds = [&](const RandomShapeConfigWrapper& entry) {
        // Written as a negation so that a probability that is not a number is turned away as well
        // as one of 0 or less.
        if (!(entry.Probability > 0) || !entry.Value)
            return false;
        const ShapeConfigWrapper& piece = *entry.Value;
        const auto healsAside = [&](const ResourceValueWrapper& value) {
            return heals.contains(value.ResourceId.Get());
        };
        return required.contains(piece.MatchId.Get()) || fed.contains(piece.ResourceValue.ResourceId.Get()) ||
               std::ranges::any_of(piece.AuxResourceValue, healsAside);
    };
    report.Require(std::ranges::any_of(board->Shapes->RandomShapes, feeds), "BoardConfig",
                   Format("no piece that it draws feeds {0}, and MinShapes {1} adds none, so the board has nothing to "
                          "fill its cells with",
                          ship.Path(), board->MinShapes));
}

// A battle makes a flag with the type of its first use, and an operation or a test of another type then does nothing
// to it or fails, so a group that waits for it never comes. The uses are those of the rules' matching action, and of
// the level's groups and tasks.
class FlagUses
{
public:
    explicit FlagUses(ContentReport& report) : _report(report) {}

    // Takes both operations and comparisons: whichever member the holder has decides at compile
    // time where the flag type comes from. All of them go into one map, so an operation can clash
    // with a test.
    template <class Holders>
    void Add(const Holders& holders, const std::string& field)
    {
        for (const auto& holder : holders)
        {
            const GameEngine::FlagType type = [&] {
                if constexpr (requires { holder.FlagOperation; })
                    return GameEngine::FlagExtensions::GetCompatibleFlagType(holder.FlagOperation.Type);
                else
                    return GameEngine::FlagExtensions::GetCompatibleFlagType(holder.FlagComprasion.Type);
            }();
            // try_emplace keeps the first use of a name, so the order of the Add calls decides
            // which place later clashes are measured against and which one the message quotes.
            const auto [first, isNew] = _uses.try_emplace(holder.FlagName, type, field);
            _report.Require(isNew || first->second.first == type, field,
                            Format("the flag {0} is a {1} here and a {2} in {3}, and a battle keeps the type that it "
                                   "meets first, so the other uses do nothing",
                                   holder.FlagName, Utility::EnumName(type), Utility::EnumName(first->second.first),
                                   first->second.second));
        }
    }

    void AddTask(const TaskConfigWrapper& task, const std::string& field)
    {
        Add(task.CompleteAction, field + ".CompleteAction");
        for (const auto& [filters, name] :
             {std::pair{&task.RequiredFilters, "RequiredFilters"}, std::pair{&task.OptionalFilters, "OptionalFilters"},
              std::pair{&task.FailFilters, "FailFilters"}})
            for (std::size_t i = 0; i < filters->size(); ++i)
                if (const auto* filter = dynamic_cast<const FlagFilterWrapper*>((*filters)[i].Get()))
                    Add(filter->Comprasions, Format("{0}.{1}[{2}]", field, name, i));
    }

private:
    ContentReport& _report;
    // Flag name to the type and the field of its first use.
    std::map<std::string, std::pair<GameEngine::FlagType, std::string>> _uses;
};

void CheckFlagTypes(const LevelConfigWrapper& level, ContentReport& report)
{
    // Made anew for each level, so two levels may use one flag name with different types.
    FlagUses uses(report);
    // Added first, so that a clash with the matching action is reported at the level's own field.
    // Its place is written with the path of the rules, as it lies in another asset.
    uses.Add(GameData::Rules().MatchingAction, GameData::Rules().Path() + ".MatchingAction");
    // Disabled groups are left out, but i still counts them, so the field names match the
    // positions in the asset.
    for (std::size_t i = 0; i < level.LevelGroups.size(); ++i)
        if (const GroupConfigWrapper* group = level.LevelGroups[i].GroupConfig.Get();
            group && level.LevelGroups[i].Enabled)
        {
            const std::string field = Format("LevelGroups[{0}]", i);
            uses.Add(group->StartCondition.FlagComprasions, field + ".StartCondition");
            uses.Add(group->StartAction, field + ".StartAction");
            uses.Add(group->StopAction, field + ".StopAction");
            uses.Add(group->FullDestroyAction, field + ".FullDestroyAction");
        }
    for (std::size_t i = 0; i < level.TaskConfigs.size(); ++i)
        if (const TaskConfigWrapper* task = level.TaskConfigs[i].Get())
            uses.AddTask(*task, Format("TaskConfigs[{0}]", i));
    // The tasks of generator rules share the map with the level's own tasks and groups, and so
    // must agree with them on types.
    for (std::size_t i = 0; i < level.ShapeGeneratorRuleConfigs.size(); ++i)
        if (const ShapeGeneratorRuleConfigWrapper* rule = level.ShapeGeneratorRuleConfigs[i].Get())
            for (std::size_t j = 0; j < rule->TaskConfigs.size(); ++j)
                if (const TaskConfigWrapper* task = rule->TaskConfigs[j].Get())
                    uses.AddTask(*task, Format("ShapeGeneratorRuleConfigs[{0}].TaskConfigs[{1}]", i, j));
}

// Each level is drawn with its own look; without one the hangar shows a blank card.
template <class LevelData>
void CheckLooks(const LevelData& data, ContentReport& report)
{
    for (std::size_t i = 0; i < data.LevelInfos.size(); ++i)
        report.RequireSet(data.LevelInfos[i].VisualId, Format("LevelData.LevelInfos[{0}].VisualId", i));
}

// A hull of nothing is never worn down, so the ship could not be beaten.
void CheckHull(const PlayerShipConfigWrapper& ship, ContentReport& report)
{
    report.RequirePositive(ship.LevelData.BaseStrength, "LevelData.BaseStrength");
    for (std::size_t i = 0; i < ship.LevelData.LevelInfos.size(); ++i)
        report.RequirePositive(ship.LevelData.LevelInfos[i].StrengthMult,
                               Format("LevelData.LevelInfos[{0}].StrengthMult", i));
    CheckLooks(ship.LevelData, report);
}

void CheckFleet(ContentReport& report)
{
    using Mount = PlayerShipConfigWrapper::WeaponMountWrapper;
    // The first ship visited is the pattern for the others. It is also compared with itself, which
    // passes.
    const PlayerShipConfigWrapper* first = nullptr;
    std::set<const ResourceIdWrapper*> builtInColours;

    report.ForEach<PlayerShipConfigWrapper>([&](const PlayerShipConfigWrapper& ship, auto&) {
        first = first ? first : &ship;
        // The slots must agree in number and order as well as in id: 1, 3, 2 does not match 1, 2,
        // 3.
        report.Require(
            std::ranges::equal(ship.WeaponMounts, first->WeaponMounts, {}, &Mount::WeaponSlotId, &Mount::WeaponSlotId),
            "WeaponMounts", "the slots must be those of " + first->Path());
        report.Require(ship.ShieldMount.Frame == first->ShieldMount.Frame, "ShieldMount.Frame",
                       "it must be that of " + first->Path());

        // A ship without mounts gives null here and is reported below. The colour is read only if
        // the check passed, so the null is never followed.
        const auto* builtIn = ship.WeaponMounts.empty() ? nullptr : ship.WeaponMounts[0].EmbededWeapon.Get();
        if (report.Require(builtIn && builtIn->IsTower && builtIn->IsEmbeded, "WeaponMounts[0]",
                           "it must hold the built-in tower"))
            builtInColours.insert(builtIn->ResourceId.Get());
        for (std::size_t i = 1; i < ship.WeaponMounts.size(); ++i)
            report.Require(!ship.WeaponMounts[i].EmbededWeapon, "WeaponMounts", "only the first may be built in");
    });

    report.ForEach<PlayerShipConfigWrapper>(CheckHull);
    // This pass must come after the one over the ships, since it needs the built-in colours of all
    // of them. Built-in weapons have their looks checked and then leave, or they would clash with
    // their own colour.
    report.ForEach<WeaponConfigWrapper>([&](const WeaponConfigWrapper& weapon, auto&) {
        CheckLooks(weapon.LevelData, report);
        if (weapon.IsEmbeded)
            return;
        report.Require(!weapon.IsTower, "IsTower", "only a built-in weapon is a tower");
        report.Require(!builtInColours.contains(weapon.ResourceId.Get()), "ResourceId",
                       "a built-in weapon has that colour, so this one could never be mounted");
    });
}
}

// A destroy trigger hears only of its own entity's kill, after which an action runs only if it is marked to.
void CheckAfterKill(MetaEntityConfigWrapper& entity, ContentReport& report)
{
    for (std::size_t i = 0; i < entity.TriggerActions.size(); ++i)
    {
        const TriggerActionWrapper& pair = entity.TriggerActions[i];
        // The cast also gives null for an unset trigger, which is skipped like a trigger of
        // another kind.
        if (!dynamic_cast<const DestroyTriggerConfigWrapper*>(pair.TriggerConfig.Get()))
            continue;
        for (std::size_t j = 0; j < pair.ActionConfigs.size(); ++j)
        {
            const std::string field = Format("TriggerActions[{0}].ActionConfigs[{1}]", i, j);
            // One written in place is named by the field already.
            const std::string& path = pair.ActionConfigs[j]->Path();
            // The added dot keeps apart assets whose paths merely begin alike: for an entity
            // "a/ship", the path "a/ship.x" becomes "it", while "a/ship2" is written out.
            const std::string action = path.starts_with(entity.Path() + ".") ? "it" : path;
            report.Require(pair.ActionConfigs[j]->CanRunAfterDestroy, field,
                           action +
                               " is set off by this one's kill, and without CanRunAfterDestroy: true it never runs");
        }
    }
}

void CheckBattleConventions(ContentReport& report)
{
    CheckIds(report);
    CheckFleet(report);
    report.ForEach<BattleRules>(CheckRules);
    report.ForEach<ShapeConfigWrapper>(CheckPiece);
    report.ForEach<BoardConfigWrapper>(CheckWalls);
    report.ForEach<EchelonConfigWrapper>(CheckEchelon);
    report.ForEach<MetaEntityConfigWrapper>(CheckAfterKill);
    report.ForEach<DifficultyModConfigWrapper>(CheckThresholds);
    report.ForEach<LevelConfigWrapper>(CheckLevel);
    report.ForEach<LevelConfigWrapper>(CheckFlagTypes);
    // The ships are gathered first because the palette check takes a level and a ship together: 4
    // levels and 3 ships make 12 checks, each able to report its own fault.
    std::vector<const PlayerShipConfigWrapper*> ships;
    report.ForEach<PlayerShipConfigWrapper>(
        [&](const PlayerShipConfigWrapper& ship, auto&) { ships.push_back(&ship); });
    report.ForEach<LevelConfigWrapper>([&](const LevelConfigWrapper& level, ContentReport& report) {
        for (const PlayerShipConfigWrapper* ship : ships)
            CheckPaletteFeedsShip(level, *ship, report);
    });
}
}
