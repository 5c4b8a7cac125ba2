#pragma once

#include "model/meta/profile/GenericGameplayData.h"
#include "model/meta/profile/User.h"
#include "server/gameplay/LogTransaction.h"
#include "server/Refusal.h"

namespace GameEngine
{
struct CurrencyCost;
}

namespace Server
{
// One request at work on a private copy of a profile. A rule may throw at any point: the copy is then thrown away,
// so nothing needs undoing.
class Action
{
public:
    Action(std::shared_ptr<GameEngine::User> user, GameEngine::TransactionType type);

    // What goes back to the player.
    GameEngine::GenericGameplayData Answer;
    GameEngine::User& User;
    LogTransaction Log;

    // Takes the server's own price. Prices fall while a request travels, so the player's figure is only an upper bound.
    void Charge(const std::string& currencyGuid, int price, int agreedPrice);
    void Charge(const std::optional<std::string>& currencyGuid, int price);
    void Charge(const GameEngine::CurrencyCost& cost);

    // Grants the reward and reports it.
    void Grant(const std::shared_ptr<GameEngine::RewardConfig>& reward);
    // Puts what the reward has granted into the answer, with some of it offered for doubling.
    void Report(const std::shared_ptr<GameEngine::RewardConfig>& reward,
                const GameEngine::RewardReport::Builder& builder);

    // Does what follows from the player's progress without being asked for.
    void Settle();
};
}
