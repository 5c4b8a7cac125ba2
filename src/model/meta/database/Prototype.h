#pragma once

#include "model/meta/database/IDatabaseObject.h"

#include <optional>

namespace GameEngine
{
// The fixed description of a kind of thing: a ship, a currency, a shop item, a condition. Designers make prototypes,
// the database holds them, and a profile refers to them by GUID.
class Prototype : public IDatabaseObject
{
public:
    DESCRIBED(Prototype);

    // Null, like the other texts, until something sets it.
    std::optional<std::string> AssetName;
    // The prototype's name in analytics events.
    std::optional<std::string> MetricId;

    // The localization key of the display name; empty until one is set.
    const std::string& EntityNameKey() const;
    // A missing or empty key becomes "ERR:" and the asset's name, so that the gap shows on screen.
    void SetEntityNameKey(std::optional<std::string> key);

private:
    std::optional<std::string> _entityNameKey;
};
}
