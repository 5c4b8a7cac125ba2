#pragma once

#include "model/battle/core/Ids.h"
#include "utility/int2.h"
#include "utility/random/ProbabilityValue.h"

#include <memory>
#include <vector>

namespace GameEngine
{
struct ShapeConfig;

using WeightedShape = Utility::ProbabilityValue<std::shared_ptr<ShapeConfig>>;

// What stands on one cell when the level starts.
struct InitialCellData
{
    // Null leaves the cell to the random fill.
    std::shared_ptr<GameEngine::ShapeConfig> ShapeConfig;
    // The palette slot for TryConvert; 0 is any slot of the dynamic palette.
    int PalleteIndex = 0;
    // The piece takes the colour of that slot, so that one layout suits whatever the player's ship carries.
    bool TryConvert = false;
};

// A numbered colour of a layout.
struct Pallete
{
    int Index = 0;
    GameEngine::ResourceId ResourceId;
};

// One level's board.
struct BoardConfig
{
    // In main cells.
    Utility::int2 Size;
    // The palette is topped up with random kinds until it has this many match ids.
    int MinShapes = 0;
    // The kinds that the palette is chosen from.
    std::vector<WeightedShape> Shapes;
    // Empty, or one entry for each cell of the full grid: bottom row first, left to right.
    std::vector<GameEngine::InitialCellData> InitialCellData;
    std::vector<Pallete> StaticPallete;
};
}
