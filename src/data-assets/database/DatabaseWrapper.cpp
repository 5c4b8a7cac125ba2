#include "data-assets/database/DatabaseWrapper.h"

#include "engine/assets/Assets.h"
#include "engine/assets/ContentFields.h"
#include "model/meta/database/Database.h"
#include "utility/json/SerializationException.h"

#include <set>

namespace Game
{
namespace
{
using GameEngine::Database;
using Utility::Node;

void ExpandPaths(Node& root, Utility::Reader& reader)
{
    Node* objects = root.Find("Objects");
    if (!objects || !objects->IsList())
        return;

    // A moved asset is listed as [old path, new path], and its folder's "/*" must not list it again.
    std::set<std::string> moved;
    for (const Node& entry : objects->Items)
        if (entry.IsList() && entry.Items.size() == 2 && entry.Items[1].IsText())
            moved.insert(entry.Items[1].Text);

    for (const Node& entry : std::exchange(objects->Items, {}))
    {
        if (!entry.IsText())
        {
            objects->Items.push_back(entry);
            continue;
        }
        std::vector paths{entry.Text};
        if (entry.Text.ends_with("/*"))
        {
            paths = Engine::Assets::ListAssets(entry.Text.substr(0, entry.Text.size() - 2));
            if (paths.empty())
                reader.Fail(entry, "there are no assets in " + entry.Text);
            std::erase_if(paths, [&](const std::string& path) { return moved.contains(path); });
        }
        for (const std::string& path : paths)
        {
            Node& pair = objects->Items.emplace_back(Node::MakeList(entry.Where));
            pair.Items.assign(2, Node::MakeText(path, entry.Where));
        }
    }
}

// A failure names its place when it comes from a field that was written; one that comes from a nested record left
// out of the file (a ship without its ShieldMount) does not, and would leave the designer guessing which asset is
// wrong.
std::shared_ptr<GameEngine::IDatabaseObject> UnwrapListed(DatabaseObjectWrapper& object)
{
    try
    {
        return object.UnwrapObject();
    }
    catch (const Utility::Exception& error)
    {
        const std::string_view message = error.what();
        if (message.find(".yaml:") != message.npos)
            throw;
        throw Utility::SerializationException(object.Place() + ": " + object.Path() + ": " + std::string(message));
    }
}
}

DESCRIBE(DatabaseWrapper::DatabaseObject)
{
    FIELDS(Guid, Object);
}

DESCRIBE(DatabaseWrapper)
{
    BASE(WindowedDataAsset);
    FIELD(Objects);
    fields.BeforeReading(ExpandPaths);
}

void DatabaseWrapper::InitDb()
{
    // Content files do not keep the GUID on the asset, so without this first pass an object that names one listed
    // after it would see no GUID at all, and a fragments currency would belong to nothing.
    for (const DatabaseObject& entry : Objects)
        if (entry.Object)
            entry.Object->AssetGuid = entry.Guid;

    Database::Objects records;
    for (const DatabaseObject& entry : Objects)
    {
        if (!entry.Object)
            continue;
        entry.Object->AssetGuid = entry.Guid;
        const std::shared_ptr<GameEngine::IDatabaseObject> record = UnwrapListed(*entry.Object);
        // A text in content cannot be null, so an empty GUID is the unset one.
        if (record->Guid.empty())
            throw Utility::ArgumentException(Place() + ": " + entry.Object->Path() + " has no GUID");
        if (records.Contains(record->Guid))
            throw Utility::ArgumentException(Place() + ": the GUID " + record->Guid + " is listed twice");
        records.Add(record->Guid, record);
    }
    Database::Init(std::move(records));
}

std::string DatabaseWrapper::Save()
{
    InitDb();
    return Database::Save();
}

void DatabaseWrapper::Load(std::string_view data)
{
    Database::Load(data);
}
}
