#pragma once

#include "model/battle/board/AreaInfo.h"
#include "model/battle/core/LongLabel.h"
#include "model/battle/shapes/ResourceValue.h"

namespace GameEngine
{
// One kind of piece, shared by every piece of that kind.
struct ShapeConfig
{
    DESCRIBED(ShapeConfig);

    std::string EntityNameKey;
    LongLabel Mask;
    GameEngine::MatchId MatchId;
    // Only paths that pass next to the piece wear this down, one point each. A match or a blast destroys it outright.
    int Health = 0;
    // By remaining health, the last point first.
    std::vector<VisualId> VisualIds;

    bool CanStart = false;
    bool CanFall = false;
    // A converter, an ability or the layout may convert or replace it.
    bool CanBeRaplaced = false;
    bool CanBeShuffled = false;
    bool IgnoreExplosions = false;
    bool IgnoreNearActions = false;
    // Never shown greyed out.
    bool AlwaysAvailable = false;
    // Cargo: it leaves the board, and yields, when it reaches the bottom row.
    bool DestroyOnBottom = false;
    // The path drags it along.
    bool IsMoveable = false;

    GameEngine::ResourceValue ResourceValue;
    // These are never converted.
    std::vector<GameEngine::ResourceValue> AuxResourceValue;

    bool IsBomb = false;
    AreaInfo BombAreaInfo;
    AudioId BombActivationAudio;
    bool IsConverter = false;
    AreaInfo ConverterAreaInfo;

    VisualId GetVisualId(int currentHealth) const;
    // The look of the kind as a whole.
    VisualId GetVisualId() const;
};
}
