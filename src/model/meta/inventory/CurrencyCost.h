#pragma once

#include "utility/json/Described.h"

#include <memory>

namespace GameEngine
{
class CurrencyPrototype;

// An amount of one currency. Without a currency it is free.
struct CurrencyCost
{
    DESCRIBED(CurrencyCost);

    std::shared_ptr<CurrencyPrototype> Currency;
    int Amount = 0;

    bool IsEmpty() const { return Currency == nullptr; }
};
}
