#pragma once

#include "data-assets/database/DatabaseObjectWrapper.h"

namespace Game
{
// The root of the designer data. It lists every object of the database with its GUID, and builds the database as soon
// as it is loaded.
//
// In content an entry is [guid, path], or just the path, which is then the GUID too. `folder/*` stands for every asset
// in that folder or file. Profiles store GUIDs, so an asset that moves must keep its old one.
class DatabaseWrapper : public Utility::SceneKit::WindowedDataAsset, public Utility::IValidate
{
public:
    DESCRIBED(DatabaseWrapper);

    struct DatabaseObject
    {
        DESCRIBED(DatabaseObject);

        std::string Guid;
        Engine::AssetRef<DatabaseObjectWrapper> Object;
    };

    std::vector<DatabaseObject> Objects;

    // If it throws, the database keeps the objects that it had.
    void InitDb();
    // The whole database as JSON text.
    std::string Save();
    void Load(std::string_view data);

    bool Validate(std::string&) override { return false; }

private:
    void Activate() override { InitDb(); }
};
}
