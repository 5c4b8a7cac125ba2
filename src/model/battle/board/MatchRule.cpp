/*
 * Decides whether a piece may follow on a path, from the rule's list and the id that the path
 * stored last.
 */
#include "model/battle/board/MatchRule.h"

#include "model/battle/board/MatchPath.h"

namespace GameEngine
{
bool MatchRule::CanContine(GameEngine::MatchId matchId, const MatchPath& matchPath) const
{
    return CanContine(matchId, matchPath.LastStoredMatchId());
}

bool MatchRule::CanContine(GameEngine::MatchId matchId, GameEngine::MatchId lastStoredMatchId) const
{
    // Comes before the list, so the stored id passes even where a blacklist names it or a
    // whitelist does not.
    if (CanContinueIntoStoredId && matchId == lastStoredMatchId)
        return true;

    const bool isListed = std::ranges::find(ContinueList, matchId) != ContinueList.end();
    switch (ListType)
    {
    case GameEngine::ListType::Whitelist: return isListed;
    case GameEngine::ListType::Blacklist: return !isListed;
    }
    throw GameEngineException("Unupported list type {0}", ListType);
}
}
