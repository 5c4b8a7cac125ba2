/*
 * Describes the members that all prototypes store and supplies the fallback for a missing display
 * name.
 */
#include "model/meta/database/Prototype.h"

#include "utility/json/Fields.h"

namespace GameEngine
{
DESCRIBE(IDatabaseObject)
{
    BASE(ISubtypes);
    FIELD(Guid);
}

DESCRIBE(Prototype)
{
    BASE(IDatabaseObject);
    FIELD(AssetName);
    // Hands out the raw optional, because EntityNameKey() would turn an unset key into an empty
    // text.
    fields.Property(
        "EntityNameKey", [](const Prototype& prototype) -> const auto& { return prototype._entityNameKey; },
        &Prototype::SetEntityNameKey);
    FIELD(MetricId);
}

const std::string& Prototype::EntityNameKey() const
{
    static const std::string none;
    return _entityNameKey ? *_entityNameKey : none;
}

void Prototype::SetEntityNameKey(std::optional<std::string> key)
{
    // Uses the asset name of this moment, so set that first: "Ship" gives "ERR:Ship".
    _entityNameKey = key && !key->empty() ? std::move(key) : "ERR:" + AssetName.value_or("");
}
}
