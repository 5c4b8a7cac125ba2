#pragma once

#include "model/battle/core/DestroyType.h"
#include "model/battle/core/Ids.h"
#include "utility/collections/OrderedMap.h"

namespace GameEngine
{
class Core;
class Shape;
}

namespace Bot
{
// What destroying a piece is worth to the player at this moment. A piece that charges the best weapon is worth about
// 1; one that a task asks for, or that repairs a battered hull, is worth more.
class Appetite
{
public:
    explicit Appetite(GameEngine::Core& core);

    float Of(const GameEngine::Shape& shape, GameEngine::DestroyType how) const;
    // Of releasing the path that is drawn now, going by its preview.
    float OfPreview() const;

private:
    void WeighWeapons();
    void WeighRepairs();
    void WeighCargo();
    float OfResource(GameEngine::ResourceId resource) const;
    float ForTasks(const GameEngine::Shape& shape, GameEngine::DestroyType how) const;

    GameEngine::Core& _core;
    Utility::OrderedMap<GameEngine::ResourceId, float> _resources;
    // What the tower makes of resources that are not listed.
    float _freeResource = 0;
    // For each column, the row of the highest cargo in it. Clearing cells below brings that down.
    std::vector<int> _cargoRows;
};
}
