#pragma once

#include "engine/assets/Lazy.h"
#include "ui/Fwd.h"

#include <memory>
#include <optional>

namespace GameEngine
{
class CurrencyItem;
class StaminaCurrencyItem;
class User;
struct SupportPlaceStateInfo;
}

namespace Game
{
// A price as a button shows it.
struct CostData
{
    bool HaveCurrency = false;
    int Cost = 0;
    Engine::Lazy<Engine::Sprite> Sprite;
};

namespace UICurrencyUtils
{
// Null when the user has never held the currency.
std::shared_ptr<GameEngine::CurrencyItem> GetCurrencyValue(const GameEngine::User& user,
                                                           const std::optional<std::string>& currencyUID);
// The signed-in user's balance; 0 for a currency that they have never held.
int Balance(const std::optional<std::string>& currencyUID);
// The signed-in user's stamina; null when nobody is signed in.
std::shared_ptr<GameEngine::StaminaCurrencyItem> Stamina();

// That many crystals, for the signed-in user.
CostData CrystalsCost(int crystals);
// The price of opening a support place now.
CostData GetCostdata(const GameEngine::SupportPlaceStateInfo& info);
}
}
