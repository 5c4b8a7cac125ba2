#pragma once

#include "server/store/Sqlite.h"

#include <vector>

namespace Server
{
// What an administrator has uploaded in place of the shipped content.
enum class Upload
{
    Database = 1,
    DefaultProfile = 2
};

// The texts that the server keeps for the game: each player's profile and tutorial progress, and the uploads.
class ProfileStore
{
public:
    explicit ProfileStore(Connection& connection) : _connection(connection) {}

    std::optional<std::string> FindProfile(const std::string& accountId);
    void SaveProfile(const std::string& accountId, std::string_view json);
    std::vector<std::string> AccountsWithProfile();

    std::optional<std::string> FindTutorial(const std::string& accountId);
    void SaveTutorial(const std::string& accountId, std::string_view text);

    std::optional<std::string> FindUpload(Upload kind);
    void SaveUpload(Upload kind, std::string_view json);

private:
    Connection& _connection;
};
}
