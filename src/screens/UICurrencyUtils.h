#pragma once

#include "engine/assets/Lazy.h"
#include "ui/Fwd.h"

#include <memory>
#include <optional>

namespace GameEngine
{
class CurrencyItem;
class User;
struct SupportPlaceStateInfo;
}

// What screens ask about the player's money.
namespace Game::UICurrencyUtils
{
struct CostData
{
    bool HaveCurrency = false;
    int Cost = 0;
    Engine::Lazy<Engine::Sprite> Sprite;
};

// Null when the player has never held that currency.
std::shared_ptr<GameEngine::CurrencyItem> GetCurrencyValue(const GameEngine::User& user,
                                                           const std::optional<std::string>& currencyUID);
// The crystals that would end a chest's wait now, for the signed-in player.
CostData GetCostdata(const GameEngine::SupportPlaceStateInfo& info);
}
