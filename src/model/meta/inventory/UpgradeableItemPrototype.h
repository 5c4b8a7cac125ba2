#pragma once

#include "model/meta/database/Prototype.h"
#include "model/meta/inventory/UpgradeCost.h"

#include <memory>
#include <optional>

namespace GameEngine
{
class CurrencyPrototype;

// What ships and weapons have in common: they are built from fragments and coins, and then raised level by level.
class UpgradeableItemPrototype : public Prototype
{
public:
    DESCRIBED(UpgradeableItemPrototype);

    // The currency of this item's fragments, if it has any.
    std::optional<std::string> FragmentsGuid;
    // Part of a ship: never built or upgraded by itself.
    bool IsEmbeded = false;

    virtual int MaxLevel() const = 0;
    virtual UpgradeCost BuildCost() const = 0;

    bool IsFragmentsUsed() const { return FragmentsGuid && !FragmentsGuid->empty(); }
    std::shared_ptr<CurrencyPrototype> GetFragmentsPrototype() const;
};
}
