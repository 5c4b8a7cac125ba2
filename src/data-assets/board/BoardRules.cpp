/*
 * Copies the board rules asset into the config that the model reads, turning asset references into
 * ids, rules and shape configs. Fill starts both lists afresh, so it can run again without
 * doubling them.
 */
#include "data-assets/board/BoardRules.h"

#include "data-assets/audio/AudioRef.h"
#include "data-assets/base/AssetFields.h"
#include "data-assets/board/MatchIdWrapper.h"
#include "data-assets/board/ShapeConfigWrapper.h"

namespace Game
{
DESCRIBE(BoardRules::ResourceToShape)
{
    FIELDS(ResourceId, ShapeConfig);
}

DESCRIBE(BoardRules)
{
    BASE(WindowedDataAsset);
    FIELDS(ForwardMatchAudio, BackMatchAudio, ApplyMatchAudio, CancelMatchAudio, IgnoreForUniqueShapes, MatchRules,
           CommonShapes);
    // This field is a reference into the held record itself, so Fill has nothing to copy for it.
    SHARED_FIELD(BombRotateRules);
}

void BoardRules::Fill(Config& config)
{
    config.ForwardMatchAudio = GetIdSafe(ForwardMatchAudio);
    config.BackMatchAudio = GetIdSafe(BackMatchAudio);
    config.ApplyMatchAudio = GetIdSafe(ApplyMatchAudio);
    config.CancelMatchAudio = GetIdSafe(CancelMatchAudio);
    Utility::Unwrap(IgnoreForUniqueShapes, config.IgnoreForUniqueShapes);

    config.MatchRules.clear();
    // An empty entry stays in the list as a null rule.
    for (const auto& matchId : MatchRules)
        config.MatchRules.push_back(matchId ? matchId->GetMatchRule() : nullptr);

    config.CommonShapes.Clear();
    for (const ResourceToShape& entry : CommonShapes)
        config.CommonShapes.Add(GetIdSafe(entry.ResourceId), Utility::UnwrapSafe(entry.ShapeConfig));
}
}
