/*
 * Runs the board from its creation to the end of each move. Create wires up the configs and
 * managers, Start builds the palette and then the cells, and the two Init methods put pieces in
 * them. Pointer calls grow or shorten MatchPath through MatchingRules, and a release hands the
 * path to ApplyMatch, which lets a MatchingChain resolve it. Pieces come in through SpawnShape,
 * whether they are asked for by kind, queued or drawn at random.
 */
#include "model/battle/board/Board.h"

#include "model/battle/board/InitialLayout.h"
#include "model/battle/board/MatchingChain.h"
#include "model/battle/board/MatchingRules.h"
#include "model/battle/board/PaletteBuilder.h"
#include "model/battle/core/Core.h"
#include "model/battle/core/EntityManager.h"
#include "model/battle/core/RandomExtensions.h"
#include "model/battle/enemies/Level.h"
#include "model/battle/shapes/ResourceCollection.h"
#include "utility/Log.h"

namespace GameEngine
{
using Utility::Format;
using Utility::Require;

Board* Board::Create(const EntityCreateArgs& entityCreateArgs, std::shared_ptr<const BoardConfig> boardConfig)
{
    Require(boardConfig, "The level's BoardConfig");
    Require(entityCreateArgs.Core->Config->BoardCommodConfig, "The battle's BoardCommodConfig");

    Board* board = Init<Board>(entityCreateArgs);
    board->Config = std::move(boardConfig);
    board->CommodConfig = entityCreateArgs.Core->Config->BoardCommodConfig;
    board->CellManager = EntityManager::Create();
    board->ShapeManager = EntityManager::Create();
    board->MatchPath = std::make_unique<GameEngine::MatchPath>(*board);
    board->_generatorQueue.clear();
    // Announced last, so that listeners find the configs, managers and path in place.
    NotifyCreated(entityCreateArgs, board);
    return board;
}

void Board::Start()
{
    Field.EnsureSize(Config->Size);
    PaletteBuilder(*this).Build();
    Field.ForEachFullCellRef([this](Utility::int2 pos, Cell*& cell) {
        cell = Cell::Create(GetEntityCreateArgs(CellManager), pos, Field.FullCellType(pos));
        cell->Start();
    });
    NotifyBaseEntityEvent(BaseEventType::Started);
}

void Board::OnDestroyed()
{
    // The path, field and lists let go of their pieces and cells before the managers return those
    // to the pool.
    MatchPath->Clear();
    Field.Clear();
    Shapes.clear();
    NotFreeResources.clear();
    ShapeManager->DestroyToPool();
    CellManager->DestroyToPool();
}

void Board::InitWithInitialShapes()
{
    InitialLayout(*this).Place();
}

void Board::InitBoardWithRandomShapes()
{
    // Cells that already have a piece are passed over, so an initial layout must be placed before
    // this.
    for (Cell* cell : Field.MainCellsBottom())
        if (!cell->Shape)
            SpawnRandomShape(Shape::ShapeStartArgs::InCell(cell));
}

Shape* Board::SpawnShape(std::shared_ptr<const ShapeConfig> shapeConfig, const Shape::ShapeStartArgs& startArgs)
{
    Require(shapeConfig, "The kind of piece to spawn");
    // The old piece leaves the cell before it is told of its replacement and destroyed, so the
    // cell is empty when the new one starts.
    if (Shape* replaced = Require(startArgs.Cell, "The cell to spawn in").TakeShape())
    {
        replaced->Replace();
        replaced->DestroyToPool();
    }

    Shape* shape = Shape::Create(GetEntityCreateArgs(ShapeManager), std::move(shapeConfig));
    shape->Start(startArgs);
    return shape;
}

Shape* Board::SpawnRandomShape(const Shape::ShapeStartArgs& startArgs)
{
    // Queued kinds come out in the order they were added and draw no random number here.
    if (!_generatorQueue.empty())
    {
        auto queued = std::move(_generatorQueue.front());
        _generatorQueue.pop_front();
        return SpawnShape(std::move(queued), startArgs);
    }

    std::shared_ptr<ShapeConfig> kind;
    // Fails when the palette offers nothing to pick, since the caller counts on getting a piece.
    if (!RandomExtensions::TryProbabilityRandom(Shapes, *Core->Random, kind))
        throw GetException("No random shapes to spawn", "SpawnRandomShape");
    return SpawnShape(std::move(kind), startArgs);
}

Shape* Board::SpawnNewRandomShape(Cell* cell, int spawnOffset)
{
    // Unlike SpawnShape, a refill may not replace a piece, so an occupied cell means that the
    // caller has lost track of its holes.
    if (Require(cell, "The cell to spawn in").Shape)
        throw GetException(Format("Attempt to create shape in not empty cell {0}", cell), "SpawnNewRandomShape");
    return SpawnRandomShape(Shape::ShapeStartArgs::InBuffer(cell, spawnOffset, Core->ChaingQueueIndex));
}

void Board::AddShapeToGenerator(std::shared_ptr<const ShapeConfig> shapeConfig)
{
    _generatorQueue.push_back(std::move(shapeConfig));
}

bool Board::AcceptsInput() const
{
    return !Core->GameEnded && !Core->ControlsLocked;
}

void Board::PointerEnter(int pointerId, Cell* cell)
{
    if (AcceptsInput())
        MatchingRules::TryMatch({*this, pointerId, cell});
}

void Board::PointerHold(int pointerId, Cell* cell)
{
    if (!AcceptsInput() || !cell)
        return;

    const auto& cells = MatchPath->Path();
    // For a cell that is not on the path, held equals the path's length and the loop does not run.
    // With four cells and the second one held, it is 1, and indexes 3, 2 and 1 are offered in that
    // order.
    const auto held = std::ranges::find(cells, cell->MainPos()) - cells.begin();
    for (int index = static_cast<int>(cells.size()) - 1; index >= held; --index)
        MatchingRules::TryMatch({*this, pointerId, MatchPath->GetCell(index)});
}

void Board::PointerRelease(int pointerId, bool allPointers)
{
    // The release of another pointer leaves the path alone, unless allPointers is set.
    if (AcceptsInput() && MatchPath->Started() && (allPointers || pointerId == MatchPath->PointerId()))
        ApplyMatch();
}

void Board::CancelMathc()
{
    MatchPath->Clear();
}

void Board::ApplyMatch()
{
    if (Core->GameEnded)
        throw GetException("Match attempt when game ended", "ApplyMatch");
    // A refused path is cleared here, so that the next one can start afresh.
    if (MatchingRules::CheckMatch({*this}) != MatchingRules::ApplyRuleResult::Apply)
    {
        MatchPath->Clear();
        return;
    }

    MatchingChain chain(*this);
    chain.Resolve();
    if (!chain.Lasts())
        return;

    // Checked only after the chain has resolved, so the last move still plays out in full. With a
    // limit of 20, a MoveCount of 20 is already a defeat.
    if (const auto limit = Core->Level->Config->MovesLimit; limit && Core->MoveCount >= *limit)
        Core->SetGameResult(GameResultType::Defeat);
}

void Board::CheckBoard() const
{
    // Goes from cells to pieces, so a piece that no cell points to goes unnoticed.
    for (const Cell* cell : Field.FullCellsBottom())
        if (cell->Shape && cell->Shape->Cell != cell)
            Utility::Log::E(Format("Err {0} != {1}", cell, cell->Shape->Cell));
}

void Board::NotifyResourceEvent(const ResourceCollection& resources)
{
    // The event only points to the caller's collection, so a handler that needs the amounts later
    // must copy them.
    Core->EventBus->Publish<ResourceEvent>(this, {resources.Total(), &resources});
}

std::string Board::ToString() const
{
    return Format("Board ({0})", Field.MainSize);
}
}
