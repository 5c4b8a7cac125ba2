#pragma once

#include <string>
#include <string_view>

namespace Server
{
class Store;

// The database that the rules run on, and the profile that a new player starts with. Both come with the content; what
// an administrator uploads takes their place, also after a restart.
class GameData
{
public:
    // The shipped database must already be installed.
    GameData(Store& store, std::string shippedDefaultProfile);

    const std::string& DefaultProfile() const { return _defaultProfile; }

    // Each tries a first session with the upload. If that fails, or the store does, nothing has changed.
    void ReplaceDatabase(std::string_view json);
    void ReplaceDefaultProfile(std::string_view json);

private:
    Store& _store;
    std::string _defaultProfile;
};
}
