#pragma once

#include "data-assets/base/UIDObjectBase.h"
#include "model/battle/board/MatchRule.h"
#include "utility/IWrapper.h"

namespace Game
{
// A kind of piece as paths see it, with the rule for what may follow it.
class MatchIdWrapper : public Utility::SceneKit::UIDObjectBase, public Utility::IWrapper<GameEngine::MatchId>
{
public:
    DESCRIBED(MatchIdWrapper);

    bool StoreId = false;
    bool CanContinueIntoStoredId = false;
    GameEngine::ListType ListType = GameEngine::ListType::Blacklist;
    std::vector<Engine::AssetRef<MatchIdWrapper>> ContinueList;

    GameEngine::MatchId GetId() const { return GameEngine::MatchId(Id); }
    GameEngine::MatchId Unwrap() override { return GetId(); }
    // Refills its one rule.
    std::shared_ptr<GameEngine::MatchRule> GetMatchRule();

private:
    std::shared_ptr<GameEngine::MatchRule> _matchRule = std::make_shared<GameEngine::MatchRule>();
};
}
