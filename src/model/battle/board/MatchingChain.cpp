/*
 * Plays out a finished path: matched pieces go first, then blasted ones, then neighbours whose
 * health runs out. The board then falls until it is at rest, the ship gets the resources, and the
 * board is shuffled if no move is left. Pieces taken out collect in _destroyed, which feeds the
 * resource count before they go back to the pool. After each announcement the chain checks that
 * its battle still lasts, and stops at once if not.
 */
#include "model/battle/board/MatchingChain.h"

#include "model/battle/board/Board.h"
#include "model/battle/board/FallPass.h"
#include "model/battle/core/Core.h"
#include "model/battle/shapes/ResourceCollection.h"
#include "model/battle/ship/PlayerShip.h"
#include "model/meta/database/Database.h"
#include "model/meta/database/DBConfig.h"

namespace GameEngine
{
using enum MatchingChainState;

MatchingChain::MatchingChain(Board& board) : _board(board), _core(*board.Core), _life(board.Core->Generation()) {}

bool MatchingChain::Lasts() const
{
    return _core.Generation() == _life;
}

void MatchingChain::Resolve()
{
    const int pathLength = static_cast<int>(_board.MatchPath->Path().size());
    if (!Notify(Begin) || !Notify(CountMatching) || !Notify(DestroyMatchStart))
        return;
    DestroyMatched();
    DestroyBlasted();
    HitNeighbours();
    if (!Notify(DestroyMatchEnd) || !Settle() || !Notify(ProcessResourcesStart))
        return;

    // This hands resources to listeners and to the ship without going through Notify, so Lasts is
    // asked separately afterwards.
    DeliverResources(pathLength);
    if (!Lasts() || !Notify(ProcessResourcesEnd))
        return;

    // Only now may the pieces go, because DeliverResources reads their yields.
    DestroyToPoolExt(_destroyed);
    _board.MatchPath->Applyed();

    if (!_board.IsHaveAnyMove())
    {
        if (!Notify(ShuffleStart))
            return;
        _board.Shuffle(true, false);
        if (!Notify(ShuffleEnd))
            return;
    }
    Notify(Complete);
}

void MatchingChain::DestroyMatched()
{
    const MatchPath& path = *_board.MatchPath;
    for (int index = 0; index < std::ssize(path.Path()); ++index)
        TakeOut(*path.GetCell(index)).Match();
}

// Runs after the matched pieces have left their cells, so a marked piece on the path is not
// destroyed twice. The walk covers walls as well as main cells.
void MatchingChain::DestroyBlasted()
{
    for (Cell* cell : _board.Field.FullCellsBottom())
    {
        // The cell carries marks of its own, apart from those of its piece, and loses them even
        // when it is empty.
        if (!cell->Modifiers.empty())
            cell->RemoveModifiers(ExplodeModifier::Is);
        if (cell->Shape && cell->Shape->HasModifier<ExplodeModifier>())
            TakeOut(*cell).Explode();
    }
}

void MatchingChain::HitNeighbours()
{
    for (Cell* cell : _board.Field.FullCellsBottom())
    {
        Shape* shape = cell->Shape;
        if (!shape || !shape->HasModifier<NearMatchModifier>())
            continue;
        // One point for each path, however many of its cells touch the piece. A mark left over would cost another
        // point in the next chain.
        shape->Damage(1);
        shape->RemoveModifiers(NearMatchModifier::Is);
        if (shape->CurrentHealth <= 0)
            TakeOut(*cell).Explode();
    }
}

bool MatchingChain::Settle()
{
    // Cargo that leaves the bottom row opens a hole, so another pass must follow even if the last
    // one moved nothing. The loop ends after a pass without changes and with no cargo to unload.
    for (bool changed = true; changed;)
    {
        if (!Notify(FallShapesStart))
            return false;
        changed = FallPass(_board).Run();
        if (!Notify(FallShapesEnd, changed))
            return false;
        // The call stands on the right of |= so that it always runs; a short-circuiting || would
        // skip the unloading after a pass that moved something.
        changed |= UnloadCargo();
    }
    return true;
}

bool MatchingChain::UnloadCargo()
{
    const std::size_t before = _destroyed.size();
    for (Cell* cell : _board.Field.MainRow(0))
        if (cell->Shape && cell->Shape->Config->DestroyOnBottom)
            TakeOut(*cell).Explode();
    return _destroyed.size() > before;
}

void MatchingChain::DeliverResources(int pathLength)
{
    const Core& core = *_board.Core;
    ResourceCollection resources;
    resources.MatchPathLength = pathLength;
    resources.DamageMult =
        core.RuntimeConfig.DisableMatchingMult ? 1 : Database::DBConfig().GetMatchingDamageMult(pathLength);
    // Covers everything taken out so far, including cargo unloaded while the board settled.
    for (const Shape* shape : _destroyed)
        resources.AddYieldOf(*shape);

    _board.NotifyResourceEvent(resources);
    core.PlayerShip->ReceiveResources(resources);
}

Shape& MatchingChain::TakeOut(Cell& cell)
{
    Shape& shape = Utility::Require(cell.TakeShape(), "The piece to destroy");
    _destroyed.push_back(&shape);
    return shape;
}

// On false the caller must return without touching the board again, since it may already belong to
// another battle.
bool MatchingChain::Notify(MatchingChainState state, bool haveChanges) const
{
    _core.NotifyMatchingChain(state, haveChanges);
    return Lasts();
}
}
