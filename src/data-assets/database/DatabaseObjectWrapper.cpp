/*
 * Ties a database object to the asset it was built from, in both directions. SetObjectData stores
 * the asset's pointer and GUID in the object, SetPrototypeData adds the naming data, and Behind
 * later takes the pointer out again for Of to cast.
 */
#include "data-assets/database/DatabaseObjectWrapper.h"

#include "model/meta/database/Prototype.h"
#include "utility/json/Fields.h"

namespace Game
{
DESCRIBE(DatabaseObjectWrapper)
{
    BASE(WindowedDataAsset);
    FIELDS(AssetGuid, EntityNameKey, MetricId);
}

DESCRIBE(UpgradeablePrototypeWrapper)
{
    BASE(DatabaseObjectWrapper);
}

void DatabaseObjectWrapper::SetObjectData(GameEngine::IDatabaseObject& object)
{
    // Stored as exactly DatabaseObjectWrapper*, the one type that Behind asks for; a pointer to a
    // derived class in its place would not be found.
    object.Wrapper = this;
    object.Guid = AssetGuid;
}

void DatabaseObjectWrapper::SetPrototypeData(GameEngine::Prototype& prototype)
{
    SetObjectData(prototype);
    prototype.AssetName = Name();
    prototype.SetEntityNameKey(EntityNameKey);
    prototype.MetricId = MetricId;
}

DatabaseObjectWrapper* DatabaseObjectWrapper::Behind(const GameEngine::IDatabaseObject& object)
{
    // The pointer form of any_cast gives null for an empty or differently typed value instead of
    // throwing.
    const auto* wrapper = std::any_cast<DatabaseObjectWrapper*>(&object.Wrapper);
    return wrapper ? *wrapper : nullptr;
}
}
