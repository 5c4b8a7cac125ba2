/*
 * Turns grid positions into world positions. The size and scale of the whole board come first, and
 * the overloads of GetPosData narrow a cell or a grid position down to one formula on the main
 * grid.
 */
#include "battle-scene/board/BoardData.h"

#include "battle-scene/board/CellData.h"
#include "battle-scene/pieces/ResourceWrapper.h"
#include "battle-scene/pieces/ShapeData.h"
#include "engine/assets/ContentFields.h"
#include "model/battle/board/Board.h"

namespace Game
{
using namespace GameEngine;
using Engine::Vector2;
using Utility::int2;

DESCRIBE(BoardData)
{
    BASE(BaseEntityData);
    FIELDS(_wrapperTemplate, Center, MaxBoardSize, CellSize, GapSize, CanScaleDown, CanScaleUp);
    FIELDS(MatchPointTemplate, ColumnTemplate, MatchPitchForwardCurve, MatchPitchBackCurve);
    FIELDS(CellData, ShapeData, ResourceData);
}

// Five cells of 1 with gaps of 0.25 are 6 wide. In a room of 3 that gives a fit of 0.5, used if
// CanScaleDown is set; otherwise the scale stays 1.
SizeData BoardData::GetSizeData(const Board& board) const
{
    const Vector2 cells = ToVector2(board.Field.MainSize);
    const Vector2 size = (cells - 1.f) * GapSize + cells * CellSize;
    const float fit = 1 / std::max(size.x / MaxBoardSize.x, size.y / MaxBoardSize.y);
    const bool scales = (fit < 1 && CanScaleDown) || (fit > 1 && CanScaleUp);
    return {size, scales ? fit : 1};
}

PosData BoardData::GetPosData(const Board& board, const Cell& cell) const
{
    return GetPosData(GetSizeData(board), cell);
}

PosData BoardData::GetPosData(const SizeData& sizeData, const Cell& cell) const
{
    return GetPosData(sizeData, cell.CellType == CellType::Main ? cell.MainPos() : cell.FullPos, cell.CellType);
}

PosData BoardData::GetPosData(const Board& board, int2 pos, CellType cellType) const
{
    return GetPosData(GetSizeData(board), pos, cellType);
}

PosData BoardData::GetPosData(const SizeData& sizeData, int2 pos, CellType cellType) const
{
    // Full positions 1, 2 and 3 become 0, 0.5 and 1, so an even one lies midway between two main
    // cells.
    return GetPosData(sizeData, cellType == CellType::Main ? ToVector2(pos) : ToVector2(pos - int2::ONE) * 0.5f);
}

PosData BoardData::GetPosData(const SizeData& sizeData, Vector2 floatPos) const
{
    // In that board of 6, cell 0 is at -3 + 0.5 = -2.5 from the centre before scaling.
    const Vector2 fromCenter = (CellSize + GapSize) * floatPos - sizeData.UnscaledSize * 0.5f + CellSize * 0.5f;
    return {Center + fromCenter * sizeData.Scale, sizeData.Scale};
}

float BoardData::GetMatchPitch(int matchLength, bool isForward) const
{
    return (isForward ? MatchPitchForwardCurve : MatchPitchBackCurve).Evaluate(static_cast<float>(matchLength));
}
}
