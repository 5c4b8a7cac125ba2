#pragma once

#include "server/gameplay/Action.h"
#include "server/gameplay/ProfileCache.h"

#include <functional>

namespace Server
{
class Store;

// Runs actions on the players' profiles. Each one loads a private copy, applies its rule, settles, and stores the
// profile with its log rows in one transaction; what it returns is stored, and on the disk once the store is flushed.
// The copy that an action has stored is kept for the player's next one, which then has nothing to read.
class Profiles
{
public:
    using Rule = std::function<void(Action&)>;

    // Each costs some tens of kilobytes. The players beyond these have their profiles read again.
    static constexpr std::size_t KeptProfiles = 256;

    explicit Profiles(Store& store) : _store(store), _kept(KeptProfiles) {}

    // Gives the answer as its JSON text.
    std::string Play(const std::string& accountId, GameEngine::TransactionType type, const Rule& rule);
    // A player without a profile starts from the default one.
    std::shared_ptr<GameEngine::User> StartSession(const std::string& accountId, std::string_view defaultProfile);

    // The stored text.
    std::string Get(const std::string& accountId);
    // For administrators: puts a checked profile in the place of whatever the account has.
    void Replace(const std::string& callerId, const std::string& accountId, std::string_view json);
    // For administrators: rewrites every profile in the current format, and gives the accounts of those that could not
    // be read, which stay as they are.
    std::vector<std::string> MigrateAll(const std::string& callerId);

    // Throws unless a session can be started with this profile, and each loot box in it can be opened.
    static void Check(std::string_view json);

private:
    void Rewrite(const std::string& callerId, const std::string& accountId, std::string_view json);
    // Gives the text that it stored.
    std::string Finish(const std::string& callerId, const std::string& accountId, Action& action);

    Store& _store;
    ProfileCache _kept;
};
}
