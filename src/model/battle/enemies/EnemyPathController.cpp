/*
 * Builds the lattice of nodes once and hands out pointers to free ones. Those pointers lead into
 * pathNodeArray, so the array must not grow or be reordered after construction. Marking a node
 * busy or free is left to the caller.
 */
#include "model/battle/enemies/EnemyPathController.h"

#include "model/battle/core/Core.h"
#include "model/battle/core/DeterministicRandom.h"

namespace GameEngine
{
EnemyPathController::EnemyPathController(Core& core, const EnemyPathConfig& config) : config(config), _core(core)
{
    PathNodeArrayCreate(config.xDim, config.yDim, config.zDim);
}

void EnemyPathController::PathNodeArrayCreate(int xDim, int yDim, int zDim)
{
    // A size of zero is allowed and gives an empty lattice, for which GetRandomNode returns null.
    if (xDim < 0 || yDim < 0 || zDim < 0)
        throw Utility::ArgumentOutOfRangeException("The enemies' lattice cannot have a negative size");

    float x = config.startXPos;
    for (int column = 0; column < xDim; ++column, x += config.nodeStepX)
    {
        float y = config.startYPos;
        for (int row = 0; row < yDim; ++row, y += config.nodeStepY)
        {
            float z = config.startZPos;
            for (int layer = 0; layer < zDim; ++layer, z += config.nodeStepZ)
                pathNodeArray.push_back({false, x, y, z});
        }
    }
}

std::vector<PathNode*> EnemyPathController::GetEmptyNode()
{
    std::vector<PathNode*> free;
    for (PathNode& node : pathNodeArray)
        if (!node.isBusy)
            free.push_back(&node);
    return free;
}

PathNode* EnemyPathController::GetRandomNode()
{
    // Counted and not listed, because this runs inside a step, which allocates nothing.
    const auto freeCount = std::ranges::count(pathNodeArray, false, &PathNode::isBusy);
    if (freeCount == 0)
        return nullptr;

    int toSkip = _core.Random->IntRange(static_cast<int>(freeCount));
    // toSkip falls only on free nodes. With nodes 1, 4 and 6 free and toSkip at 1, node 1 lowers
    // it to 0 and node 4 is returned.
    return &*std::ranges::find_if(pathNodeArray, [&](const PathNode& node) { return !node.isBusy && toSkip-- == 0; });
}
}
