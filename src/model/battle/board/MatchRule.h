#pragma once

#include "model/battle/core/Ids.h"
#include "utility/Enum.h"

#include <vector>

namespace GameEngine
{
class MatchPath;

enum class ListType
{
    Blacklist,
    Whitelist
};
ENUM_NAMES(ListType, Blacklist, Whitelist)

// What may follow a piece of one kind on a path. A colour stores its id and lists itself and the wildcard; the
// wildcard continues into the stored id, so a path keeps its colour across it.
struct MatchRule
{
    bool StoreId = false;
    bool CanContinueIntoStoredId = false;
    GameEngine::MatchId MatchId;
    GameEngine::ListType ListType = GameEngine::ListType::Blacklist;
    std::vector<GameEngine::MatchId> ContinueList;

    bool CanContine(GameEngine::MatchId matchId, const MatchPath& matchPath) const;
    bool CanContine(GameEngine::MatchId matchId, GameEngine::MatchId lastStoredMatchId) const;
};
}
