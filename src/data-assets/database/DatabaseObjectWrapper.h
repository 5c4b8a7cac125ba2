#pragma once

#include "data-assets/base/RecordAsset.h"

namespace GameEngine
{
class IDatabaseObject;
class Prototype;
}

namespace Game
{
// An asset whose record goes into the database: a prototype, an episode or the global configuration.
class DatabaseObjectWrapper : public Utility::SceneKit::WindowedDataAsset
{
public:
    DESCRIBED(DatabaseObjectWrapper);

    // DatabaseWrapper stamps it from its list; it is empty for an asset that is not listed.
    std::string AssetGuid;
    // The localization key of the display name.
    std::string EntityNameKey;
    // The name in analytics events.
    std::string MetricId;

    // The asset that a database object was built from. Null when that is not a T, or the object was read from text.
    template <class T = DatabaseObjectWrapper>
    static T* Of(const GameEngine::IDatabaseObject& object)
    {
        return dynamic_cast<T*>(Behind(object));
    }

    virtual std::shared_ptr<GameEngine::IDatabaseObject> UnwrapObject() = 0;
    void SetPrototypeData(GameEngine::Prototype& prototype);

protected:
    void SetObjectData(GameEngine::IDatabaseObject& object);

private:
    static DatabaseObjectWrapper* Behind(const GameEngine::IDatabaseObject& object);
};

// What ships and weapons have in common: fragments can build them.
class UpgradeablePrototypeWrapper : public DatabaseObjectWrapper
{
public:
    DESCRIBED(UpgradeablePrototypeWrapper);
};

template <class Record, class Base = DatabaseObjectWrapper>
class DatabaseAsset : public RecordAsset<Record, Base>
{
public:
    std::shared_ptr<GameEngine::IDatabaseObject> UnwrapObject() final { return this->GetConfig(); }
};

template <class Record, class Base = DatabaseObjectWrapper>
using PlainDatabaseAsset = PlainAsset<Record, DatabaseAsset<Record, Base>>;

// Null for an unset reference.
template <class T>
std::optional<std::string> GetGuidSafe(const Engine::AssetRef<T>& asset)
{
    return asset ? std::optional(asset->AssetGuid) : std::nullopt;
}
}
