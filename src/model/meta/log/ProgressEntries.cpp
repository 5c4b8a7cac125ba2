/*
 * Describes the JSON form of the entries for levels, support places and the wheel. The level
 * entries share their two GUIDs through LevelEntryBase. The SP entries derive straight from
 * LogEntryBase and so list theirs themselves.
 */
#include "model/meta/log/ProgressEntries.h"

#include "model/battle/core/GameResultType.h"
#include "utility/json/Fields.h"

namespace GameEngine
{
DESCRIBE(LevelEntryBase)
{
    BASE(LogEntryBase);
    FIELD(LevelGuid).Named("lg");
    FIELD(EpisodeGuid).Named("eg");
}

DESCRIBE(StartLevelEntry)
{
    BASE(LevelEntryBase);
    FIELD(CanGetSpKey).Named("spk");
    FIELD(CanGetSpLb).Named("slb");
}

DESCRIBE(CompleteLevelEntry)
{
    BASE(LevelEntryBase);
    // The header declares GameResultType without its enumerators; the include above supplies them.
    FIELD(GameResult).Named("res");
    FIELD(IsFirstWin).Named("fwin");
    FIELD(IsMainRewardReceived).Named("mrr");
    FIELD(IsSPKeyCollected).Named("mspk");
}

DESCRIBE(SPOpenEntry)
{
    BASE(LogEntryBase);
    FIELD(NodeGuid).Named("ng");
    FIELD(EpisodeGuid).Named("eg");
    FIELD(RemainingTime).Named("rt");
    FIELD(CrystalsCost).Named("cc");
}

DESCRIBE(SPGetRewardEntry)
{
    BASE(LogEntryBase);
    FIELD(NodeGuid).Named("ng");
    FIELD(EpisodeGuid).Named("eg");
    FIELD(RewardIndex).Named("ri");
}

DESCRIBE(RandomRewardEntry)
{
    BASE(LogEntryBase);
    // These have no short names, unlike the other fields in these descriptions.
    FIELDS(Indexes, RewardIndex, IsPaid, PaidBuyCount);
}
}
