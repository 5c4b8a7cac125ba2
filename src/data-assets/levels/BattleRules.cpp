/*
 * Fills the record of the rules that hold for every battle, and describes the path lattice and
 * line settings that it draws on.
 */
#include "data-assets/levels/BattleRules.h"

#include "data-assets/base/AssetFields.h"
#include "data-assets/board/BoardRules.h"
#include "data-assets/visuals/BackgroundVisualIdWrapper.h"

namespace Game
{
DESCRIBE(EnemyPathData)
{
    BASE(WindowedDataAsset);
    FIELDS(xDim, yDim, zDim, nodeStepX, nodeStepY, nodeStepZ, startXPos, startYPos, startZPos);
}

DESCRIBE(BattleRules::LineConfigWrapper)
{
    FIELD(InitialDistance);
}

DESCRIBE(BattleRules)
{
    BASE(WindowedDataAsset);
    FIELDS(TickStep, Lines, LineConfig, EnemyPathData, BoardRules, DefaultBackgroundVisualId, WarpBackgroundVisualId);
    // Fill has no line for this list: it is a reference into the held record, so reading content
    // writes there directly.
    SHARED_FIELD(MatchingAction);
}

void BattleRules::Fill(Config& config)
{
    config.TickStep = TickStep;
    config.Lines = Lines;
    // LineConfigWrapper derives from the model's LineConfig, so it is handed over as it is.
    config.LineConfig = LineConfig;
    config.EnemyPathConfig = EnemyPathData->GetConfig();
    config.BoardCommodConfig = BoardRules->GetConfig();
    config.DefaultBackgroundVisualId = GetIdSafe(DefaultBackgroundVisualId);
    config.WarpBackgroundVisualId = GetIdSafe(WarpBackgroundVisualId);
}
}
