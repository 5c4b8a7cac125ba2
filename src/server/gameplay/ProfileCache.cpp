/*
 * Keeps the profiles in a list, latest first, and finds them through a map of list positions; the
 * two must always change together.
 */
#include "server/gameplay/ProfileCache.h"

namespace Server
{
using GameEngine::Database;
using GameEngine::User;

std::shared_ptr<User> ProfileCache::Take(const std::string& accountId, std::string_view stored)
{
    if (const auto installed = Database::DatabaseReadOnly(); installed != _database)
    {
        _entries.clear();
        _byAccount.clear();
        _database = installed;
    }

    const auto found = _byAccount.find(accountId);
    if (found == _byAccount.end())
        return nullptr;
    // Moved out first, since erasing the list node destroys the entry.
    Entry entry = std::move(*found->second);
    _entries.erase(found->second);
    _byAccount.erase(found);
    return entry.Stored == stored ? std::move(entry.User) : nullptr;
}

void ProfileCache::Keep(const std::string& accountId, std::string stored, std::shared_ptr<User> user)
{
    // Under another database than Take saw, the profile's items may hold the old prototypes.
    if (_capacity == 0 || Database::DatabaseReadOnly() != _database)
        return;
    if (const auto found = _byAccount.find(accountId); found != _byAccount.end())
    {
        _entries.erase(found->second);
        _byAccount.erase(found);
    }
    // The account's own older entry is already gone here: with a capacity of 2 holding A and B,
    // keeping A again does not push out B.
    if (_entries.size() == _capacity)
    {
        // The map goes first, as its key is read from the entry that pop_back destroys.
        _byAccount.erase(_entries.back().AccountId);
        _entries.pop_back();
    }
    _entries.push_front({accountId, std::move(stored), std::move(user)});
    _byAccount.emplace(accountId, _entries.begin());
}
}
