#pragma once

#include "model/meta/database/IDatabaseObject.h"

namespace GameEngine
{
// The fixed description of a kind of thing: a ship, a currency, a shop item, a condition. Designers make prototypes,
// the database holds them, and a profile refers to them by GUID.
class Prototype : public IDatabaseObject
{
public:
    DESCRIBED(Prototype);

    std::string AssetName;
    // The prototype's name in analytics events.
    std::string MetricId;

    // The localization key of the display name.
    const std::string& EntityNameKey() const { return _entityNameKey; }
    // An empty key becomes "ERR:" and the asset's name, so that the gap shows on screen.
    void SetEntityNameKey(std::string key);

private:
    std::string _entityNameKey;
};
}
