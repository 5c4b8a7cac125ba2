#pragma once

#include "model/meta/database/IDatabaseObject.h"
#include "utility/collections/LiveSequence.h"
#include "utility/collections/OrderedMap.h"

#include <memory>
#include <optional>
#include <string_view>
#include <typeinfo>
#include <vector>

namespace GameEngine
{
class DBConfig;

// The static data of the game: every prototype, every episode and the global configuration, by GUID. There is one per
// process. It is filled at start and only read afterwards; what a later Init replaces lives on for those who hold it.
class Database
{
public:
    using Objects = Utility::OrderedMap<std::string, std::shared_ptr<IDatabaseObject>>;

    // Replaces the content. The last DBConfig in it becomes the global configuration; without one the old one stays.
    // The shared form installs that very map, so that what its maker adds to it later is in the database too.
    static void Init(std::shared_ptr<Objects> data);
    static void Init(Objects data) { Init(std::make_shared<Objects>(std::move(data))); }
    // A read-only view of the map that the last Init installed. It keeps that map, also after a later Init.
    static std::shared_ptr<const Objects> DatabaseReadOnly();

    // The global configuration. Asking before there is one throws.
    static GameEngine::DBConfig& DBConfig();
    static void SetDBConfig(std::shared_ptr<GameEngine::DBConfig> config);

    // Null when nothing has that GUID, or what has it is not a T.
    template <class T = IDatabaseObject>
    static std::shared_ptr<T> Get(const std::optional<std::string>& guid)
    {
        return std::dynamic_pointer_cast<T>(Find(guid));
    }

    template <class T>
    static bool TryGet(const std::optional<std::string>& guid, std::shared_ptr<T>& found)
    {
        found = Get<T>(guid);
        return found != nullptr;
    }

    template <class T>
    struct EveryOf;
    template <class T>
    using Every = Utility::LiveSequence<EveryOf<T>>;
    // Every object that is a T, in the order of the content. Nothing is gathered when it is made: each walk reads the
    // map that is installed when the walk begins, and holds that map until it ends.
    template <class T>
    static Every<T> Get()
    {
        return {};
    }
    // The same into a list that the caller keeps, which loses what it held.
    template <class T>
    static void Get(std::vector<std::shared_ptr<T>>& dest)
    {
        dest.clear();
        for (auto&& typed : Get<T>())
            dest.push_back(typed);
    }

    // The whole database as one JSON text, in which an object that several share is written once.
    static std::string Save();
    // Reads such a text without installing it, so that it can be checked first.
    static Objects Parse(std::string_view data);
    // Parse, then Init: a text that cannot be read changes nothing.
    static void Load(std::string_view data);

private:
    static std::shared_ptr<IDatabaseObject> Find(const std::optional<std::string>& guid);
};

template <class T>
struct Database::EveryOf
{
    // Held, so that an Init during the walk cannot free the map under it.
    std::shared_ptr<const Objects> Installed;

    EveryOf Start() const { return {DatabaseReadOnly()}; }
    std::size_t Count() const { return Installed ? Installed->size() : 0; }
    std::shared_ptr<T> At(std::size_t index) const
    {
        return std::dynamic_pointer_cast<T>((Installed->begin() + index)->second);
    }
    bool Wanted(std::size_t index) const
    {
        const IDatabaseObject* object = (Installed->begin() + index)->second.get();
        // The same answer, many times quicker: the server walks every object for the episodes in every action.
        if constexpr (std::is_final_v<T>)
            return object && typeid(*object) == typeid(T);
        else
            return dynamic_cast<const T*>(object) != nullptr;
    }
};
}
