#pragma once

#include "model/battle/core/Ids.h"
#include "model/meta/database/Prototype.h"
#include "utility/Enum.h"

#include <memory>
#include <optional>

namespace GameEngine
{
class CurrencyItem;

enum class CurrencyType
{
    Normal,
    // An allowance that is spent by watching an ad.
    Ads,
    // An allowance that is spent on free claims.
    Free
};
ENUM_NAMES(CurrencyType, Normal, Ads, Free)

// Anything that can be counted and spent: coins, crystals, stamina, allowances and each item's fragments.
// The database must own it through a shared_ptr, which its items then share.
class CurrencyPrototype : public Prototype, public std::enable_shared_from_this<CurrencyPrototype>
{
public:
    DESCRIBED(CurrencyPrototype);

    GameEngine::VisualId VisualId;
    bool IsFragments = false;
    // The ship or weapon that these fragments build.
    std::optional<std::string> FragmentsFor;
    // A reward in this currency may be offered for doubling.
    bool CanDouble = false;
    GameEngine::CurrencyType CurrencyType = GameEngine::CurrencyType::Normal;

    virtual GameEngine::VisualId GetDefaultVisualId() const { return VisualId; }
    // The balance refills with time.
    virtual bool HaveTimer() const { return false; }
    // An empty balance, of the class that goes with this kind of currency.
    std::shared_ptr<CurrencyItem> CreateItem() { return CreateItemInternal(); }

protected:
    virtual std::shared_ptr<CurrencyItem> CreateItemInternal();
};
}
