/*
 * Charges up from a weapon's accepted resources and turns a full charge into a piece on the board.
 * Weapon events lead to OnWeaponEvent, which adds to ResourceCount, reports progress and calls
 * ActivateAbility at the threshold. That method has ChooseCell pick a cell and asks the board to
 * spawn there. The subscription made in OnCreate lasts until OnDestroy.
 */
#include "model/battle/ship/ShapeSpawnAbility.h"

#include "model/battle/board/Board.h"
#include "model/battle/core/Core.h"
#include "model/battle/core/RandomExtensions.h"

namespace GameEngine
{
namespace
{
using CellRule = bool (*)(const Cell& cell, MatchId spawnedId);

bool IsEmpty(const Cell& cell, MatchId)
{
    return !cell.Shape;
}

bool IsReplaceable(const Cell& cell, MatchId)
{
    return cell.Shape && cell.Shape->Config->CanBeRaplaced;
}

bool IsReplaceableAndSameMatchId(const Cell& cell, MatchId spawnedId)
{
    // IsReplaceable comes first because it proves that the cell has a Shape to read.
    return IsReplaceable(cell, spawnedId) && cell.Shape->MatchId() == spawnedId;
}

// Null when the whole board is fixed.
Cell* ChooseCell(const Board& board, MatchId spawnedId)
{
    PooledList<Cell*> kept(board.Field.MainSize.x);
    // The row outweighs the rule: a replaceable piece in the row with the highest index wins over
    // an empty cell in the next one. Rows are tried from MainSize.y - 1 down to 0, each against
    // all three rules before the next row gets a turn.
    for (int row = board.Field.MainSize.y - 1; row >= 0; --row)
        for (const CellRule rule : {IsEmpty, IsReplaceableAndSameMatchId, IsReplaceable})
        {
            for (Cell* cell : board.Field.MainRow(row))
                if (rule(*cell, spawnedId))
                    kept.push_back(cell);
            // Returning on the first match also means that `kept` holds nothing from an earlier
            // rule or row.
            if (!kept.empty())
                return RandomExtensions::Random(kept, *board.Core->Random);
        }
    return nullptr;
}
}

const ShapeSpawnAbilityConfig* ShapeSpawnAbility::Config() const
{
    // The qualified name reaches the base class's field, which this method of the same name hides.
    return dynamic_cast<const ShapeSpawnAbilityConfig*>(WeaponAbility::Config.get());
}

const ShapeSpawnAbilityConfig& ShapeSpawnAbility::RequireConfig() const
{
    return Utility::Require(Config(), "The ability's ShapeSpawnAbilityConfig");
}

float ShapeSpawnAbility::Progress() const
{
    return std::clamp(ResourceCount / RequireConfig().ResourceToTrigger, 0.0f, 1.0f);
}

void ShapeSpawnAbility::OnCreate()
{
    Weapon->Event.Subscribe(this, &ShapeSpawnAbility::OnWeaponEvent);
}

void ShapeSpawnAbility::OnDestroy()
{
    Weapon->Event.Unsubscribe(this, &ShapeSpawnAbility::OnWeaponEvent);
}

void ShapeSpawnAbility::OnWeaponEvent(GameEngine::Weapon&, const GameEngine::Weapon::Args& args)
{
    const auto* accepted = dynamic_cast<const GameEngine::Weapon::AcceptResourceArgs*>(&args);
    if (!accepted)
        return;

    const float old = Progress();
    ResourceCount += accepted->ResourceValue.Amount;
    Event(ProgressChangedArgs(old, Progress()));

    if (ResourceCount >= RequireConfig().ResourceToTrigger)
    {
        // The excess is lost: one chain sends at most one piece.
        ResourceCount = 0;
        // The charge is already back at 0 here, so it is spent even if ChooseCell finds no cell.
        // With a threshold of 10, a charge of 7 and 5 accepted, the sum of 12 triggers one piece
        // and the extra 2 are not carried over.
        ActivateAbility();
        Event(ProgressChangedArgs(old, Progress()));
    }
}

void ShapeSpawnAbility::ActivateAbility()
{
    const auto& kind = RequireConfig().SpawnShape;
    Board& board = *Weapon->Core->Board;
    if (Cell* cell = ChooseCell(board, Utility::Require(kind, "The ability's SpawnShape").MatchId))
        board.SpawnShape(kind, Shape::ShapeStartArgs::InWeapon(cell, Weapon));
}

std::string ShapeSpawnAbility::ToString() const
{
    return Utility::Format("{0} ({1}/{2})", "ShapeSpawnAbility", ResourceCount, RequireConfig().ResourceToTrigger);
}
}
