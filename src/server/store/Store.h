#pragma once

#include "server/store/AccountStore.h"
#include "server/store/LogStore.h"
#include "server/store/ProfileStore.h"

namespace Server
{
// Everything that the server remembers, in one SQLite file in its data folder. All SQL is in this folder.
class Store
{
public:
    // Creates the folder and the tables if there is no file. A file that is empty, damaged or from a newer server is
    // refused and left as it is.
    explicit Store(const std::filesystem::path& dataFolder);

    Transaction Begin() { return Transaction(_connection); }
    Transaction BeginReading() { return Transaction(_connection, Transaction::Kind::Read); }

    // See Connection.
    void DeferCommits() { _connection.DeferCommits(); }
    bool HasUnsaved() const { return _connection.HasUnsaved(); }
    void SaveNow() { _connection.SaveNow(); }
    void Flush() { _connection.Flush(); }

    AccountStore Accounts() { return AccountStore(_connection); }
    ProfileStore Profiles() { return ProfileStore(_connection); }
    LogStore Log() { return LogStore(_connection); }

private:
    Connection _connection;
};
}
