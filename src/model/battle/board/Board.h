#pragma once

#include "model/battle/board/BoardCommodConfig.h"
#include "model/battle/board/BoardConfig.h"
#include "model/battle/board/Field.h"
#include "model/battle/board/MatchPath.h"
#include "model/battle/shapes/Shape.h"

#include <deque>

namespace GameEngine
{
class ResourceCollection;

// The match-3 board: its cells and pieces, the path being drawn, and the palette that refills it. It is never ticked.
// A release resolves the whole chain before it returns and announces it as numbered states, which the scene replays
// at its own pace.
class Board : public Entity
{
public:
    struct ResourceEventArgs
    {
        // The sum over all resources.
        float Total = 0;
        const ResourceCollection* Resources = nullptr;
    };

    // What a chain yielded, just before the ship receives it.
    struct ResourceEvent : BusEvent<ResourceEventArgs>
    {
    };

    // The four sides of a cell.
    static constexpr std::array<Utility::int2, 4> NEAR_POS{{{-1, 0}, {1, 0}, {0, -1}, {0, 1}}};
    // The columns that a piece may fall from, in order of preference.
    static constexpr std::array FALL_DIRS_POS{0, 1, -1};

    EntityManager* CellManager = nullptr;
    EntityManager* ShapeManager = nullptr;
    std::shared_ptr<const BoardConfig> Config;
    std::shared_ptr<const BoardCommodConfig> CommodConfig;
    std::unique_ptr<GameEngine::MatchPath> MatchPath;
    // The palette: what random spawns pick from.
    std::vector<WeightedShape> Shapes;
    // What the ship's heals and weapons claim, each once. A tower weapon also takes whatever is not listed here.
    std::vector<ResourceId> NotFreeResources;
    // The marks of the path's preview. Pieces get copies.
    const std::shared_ptr<GameEngine::MatchModifier> MatchModifier = GameEngine::MatchModifier::Get();
    const std::shared_ptr<GameEngine::NearMatchModifier> NearMatchModifier = GameEngine::NearMatchModifier::Get();
    GameEngine::Field Field;

    static Board* Create(const EntityCreateArgs& entityCreateArgs, std::shared_ptr<const BoardConfig> boardConfig);
    // Chooses the palette and creates the cells. The ship and the level must exist.
    void Start();
    void InitWithInitialShapes();
    void InitBoardWithRandomShapes();

    // Replaces whatever stands in the cell.
    Shape* SpawnShape(std::shared_ptr<const ShapeConfig> shapeConfig, const Shape::ShapeStartArgs& startArgs);
    // The next kind of the generator queue, or else one from the palette.
    Shape* SpawnRandomShape(const Shape::ShapeStartArgs& startArgs);
    // A refill that drops in from above the board.
    Shape* SpawnNewRandomShape(Cell* cell, int spawnOffset);
    void AddShapeToGenerator(std::shared_ptr<const ShapeConfig> shapeConfig);

    // Input is ignored after the end of the game and while the controls are locked.
    void PointerEnter(int pointerId, Cell* cell);
    // Backs the path up until it ends at the held cell.
    void PointerHold(int pointerId, Cell* cell);
    void PointerRelease(int pointerId, bool allPointers);
    void CancelMathc();

    // Resolves the drawn path, or clears it when it is too short.
    void ApplyMatch();
    // No path may be in progress.
    bool IsHaveAnyMove();
    void Shuffle(bool repeatUntilAnyMove, bool forceMove);
    // A shuffle that is announced as a chain of its own, and counts as no move.
    void ShuffleChain(bool repeatUntilAnyMove);
    // Logs an error for every piece that disagrees with its cell.
    void CheckBoard() const;

    void NotifyResourceEvent(const ResourceCollection& resources);
    // Keeps the preview marks in step with the path, which calls this before it publishes.
    void OnMatchPathEvent(const GameEngine::MatchPath::MatchEventArgs& args);

    std::string ToString() const override;

protected:
    void OnDestroyed() override;

private:
    bool AcceptsInput() const;

    std::deque<std::shared_ptr<const ShapeConfig>> _generatorQueue;
};
}
