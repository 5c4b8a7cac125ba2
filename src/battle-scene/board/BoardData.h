#pragma once

#include "battle-scene/board/BoardLayout.h"
#include "battle-scene/entity/BaseEntityData.h"
#include "engine/tween/Curve.h"
#include "model/battle/board/Cell.h"

namespace GameEngine
{
class Board;
}

namespace Game
{
class BoardWrapper;
class CellData;
class MatchPoint;
class ResourceData;
class ShapeData;

// Makes the view of a board, and works out where everything on it stands. Sizes are in world units.
class BoardData : public BaseEntityDataOf<GameEngine::Board, BoardData, BoardWrapper>
{
public:
    DESCRIBED(BoardData);

    Engine::Vector2 Center{0};
    // The room into which the board is scaled, as far as the two switches allow.
    Engine::Vector2 MaxBoardSize{0};
    Engine::Vector2 CellSize{0};
    Engine::Vector2 GapSize{0};
    bool CanScaleDown = false;
    bool CanScaleUp = false;

    Engine::Template<MatchPoint> MatchPointTemplate;
    Engine::Template<> ColumnTemplate;
    // From the length of the path to the pitch of its sound.
    Engine::Curve MatchPitchForwardCurve;
    Engine::Curve MatchPitchBackCurve;

    Engine::AssetRef<Game::CellData> CellData;
    Engine::AssetRef<Game::ShapeData> ShapeData;
    Engine::AssetRef<Game::ResourceData> ResourceData;

    SizeData GetSizeData(const GameEngine::Board& board) const;

    PosData GetPosData(const GameEngine::Board& board, const GameEngine::Cell& cell) const;
    PosData GetPosData(const SizeData& sizeData, const GameEngine::Cell& cell) const;
    // The position is on the main grid for a main cell, and on the full grid for the others.
    PosData GetPosData(const GameEngine::Board& board, Utility::int2 pos, GameEngine::CellType cellType) const;
    PosData GetPosData(const SizeData& sizeData, Utility::int2 pos, GameEngine::CellType cellType) const;
    // On the main grid, or between its cells.
    PosData GetPosData(const SizeData& sizeData, Engine::Vector2 floatPos) const;

    float GetMatchPitch(int matchLength, bool isForward) const;
};
}
