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
    fields.Property("EntityNameKey", &Prototype::EntityNameKey, &Prototype::SetEntityNameKey);
    FIELD(MetricId);
}

void Prototype::SetEntityNameKey(std::string key)
{
    _entityNameKey = key.empty() ? "ERR:" + AssetName : std::move(key);
}
}
