/*
 * Binds the board's content fields and copies them into the model's record, unwrapping the assets
 * they refer to. It also converts linear indices between the main cells and the full grid, which
 * has walls and corners as well.
 */
#include "data-assets/board/BoardConfigWrapper.h"

#include "data-assets/base/AssetFields.h"
#include "data-assets/board/BoardLayout.h"
#include "data-assets/board/ShapeConfigWrapper.h"
#include "data-assets/enemies/DataHash.h"
#include "utility/Wrapping.h"

namespace Game
{
DESCRIBE(RandomShapeConfigList)
{
    BASE(WindowedDataAsset);
    FIELD(RandomShapes);
}

DESCRIBE(InitialCellDataWrapper)
{
    FIELDS(ShapeConfig, PalleteIndex, TryConvert);
}

GameEngine::InitialCellData InitialCellDataWrapper::Unwrap() const
{
    return {Utility::UnwrapSafe(ShapeConfig), PalleteIndex, TryConvert};
}

int InitialCellDataWrapper::GetHashCode() const
{
    return DataHash(static_cast<const void*>(ShapeConfig.Get()), PalleteIndex, TryConvert);
}

DESCRIBE(PalleteWrapper)
{
    FIELDS(Index, ResourceId);
}

GameEngine::Pallete PalleteWrapper::Unwrap() const
{
    return {Index, GetIdSafe(ResourceId)};
}

DESCRIBE(BoardConfigWrapper)
{
    BASE(WindowedDataAsset);
    FIELDS(Size, MinShapes, Shapes, InitialCellData, StaticPallete);
    // Runs before the fields are bound, so that a drawn layout can supply Size and
    // InitialCellData.
    fields.BeforeReading(ExpandBoardLayout);
}

int BoardConfigWrapper::LinearFullToMain(int index) const
{
    // With Size.x = 3 the full width is 7: index 10 is (3, 1), which gives main cell (1, 0), index
    // 1. A wall at x = 2 gives column 0, the cell before it.
    const int2 full = GetFullGridPos(index);
    return GetMainLinearPos({(full.x - 1) >> 1, (full.y - 1) >> 1});
}

Utility::int2 BoardConfigWrapper::GridPos(int index, int width)
{
    return {Utility::Wrapping::Remainder(index, width), Utility::Wrapping::Divide(index, width)};
}

// GetConfig calls this each time on the same record, so every field is written again.
void BoardConfigWrapper::Fill(Config& config)
{
    config.Size = Size;
    config.MinShapes = MinShapes;
    UnwrapWeighted(Shapes->RandomShapes, config.Shapes);
    Utility::Unwrap(InitialCellData, config.InitialCellData);
    Utility::Unwrap(StaticPallete, config.StaticPallete);
}
}
