/*
 * Describes the match id asset and copies its fields into the single rule object that it owns.
 * Every caller shares that object, so a refill shows through pointers handed out earlier.
 */
#include "data-assets/board/MatchIdWrapper.h"

#include "engine/assets/ContentFields.h"

namespace Game
{
DESCRIBE(MatchIdWrapper)
{
    BASE(UIDObjectBase);
    FIELDS(StoreId, CanContinueIntoStoredId, ListType, ContinueList);
}

std::shared_ptr<GameEngine::MatchRule> MatchIdWrapper::GetMatchRule()
{
    _matchRule->StoreId = StoreId;
    _matchRule->CanContinueIntoStoredId = CanContinueIntoStoredId;
    _matchRule->MatchId = GetId();
    _matchRule->ListType = ListType;
    Utility::Unwrap(ContinueList, _matchRule->ContinueList);
    return _matchRule;
}
}
