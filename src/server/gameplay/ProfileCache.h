#pragma once

#include "model/meta/database/Database.h"
#include "model/meta/profile/User.h"

#include <list>
#include <unordered_map>

namespace Server
{
// The profiles that actions have lately stored, kept as read, so that a player's next action need not read the text
// again: that is most of what an action costs. An entry stands only for the very text that was stored from it, and
// only under the database that was installed then, whose prototypes its items hold. The profile that the store holds
// is always looked at: whatever else has written it, an entry that differs from it is simply not used.
class ProfileCache
{
public:
    // How many players' profiles are kept at most. The one that has waited longest makes room.
    explicit ProfileCache(std::size_t capacity) : _capacity(capacity) {}

    // The profile read from `stored`, or null if it is not kept. The entry leaves the cache either way, since the
    // caller is about to change the profile: only Keep, once the change is stored, brings it back.
    std::shared_ptr<GameEngine::User> Take(const std::string& accountId, std::string_view stored);
    // `user` must be exactly what reading `stored` would give, and nobody else may change it.
    void Keep(const std::string& accountId, std::string stored, std::shared_ptr<GameEngine::User> user);

private:
    struct Entry
    {
        std::string AccountId;
        std::string Stored;
        std::shared_ptr<GameEngine::User> User;
    };

    std::size_t _capacity;
    // The most recently kept first.
    std::list<Entry> _entries;
    std::unordered_map<std::string, std::list<Entry>::iterator> _byAccount;
    // Held, so that a later database cannot take its place unnoticed at the same address.
    std::shared_ptr<const GameEngine::Database::Objects> _database;
};
}
