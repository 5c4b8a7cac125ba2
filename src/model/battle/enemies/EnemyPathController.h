#pragma once

#include <vector>

namespace GameEngine
{
class Core;

// The size, spacing and first node of the lattice.
struct EnemyPathConfig
{
    int xDim = 0;
    int yDim = 0;
    int zDim = 0;
    float nodeStepX = 0;
    float nodeStepY = 0;
    float nodeStepZ = 0;
    float startXPos = 0;
    float startYPos = 0;
    float startZPos = 0;
};

struct PathNode
{
    // A ship rests here or is on its way. A ship that is destroyed keeps its nodes for the rest of the battle.
    bool isBusy = false;
    float x = 0;
    float y = 0;
    // The distance from the player's ship along the lane.
    float z = 0;
};

// The lattice of places between which enemy ships fly, so that no two ever share one.
class EnemyPathController
{
public:
    EnemyPathController(Core& core, const EnemyPathConfig& config);

    EnemyPathConfig config;
    // z changes fastest, then y.
    std::vector<PathNode> pathNodeArray;

    // Every free node.
    std::vector<PathNode*> GetEmptyNode();
    // A free node, which stays free until the caller marks it; null when there is none.
    PathNode* GetRandomNode();

private:
    void PathNodeArrayCreate(int xDim, int yDim, int zDim);

    Core& _core;
};
}
