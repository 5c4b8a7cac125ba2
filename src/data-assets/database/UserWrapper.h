#pragma once

#include "data-assets/base/WindowedDataAsset.h"

namespace GameEngine
{
class User;
}

namespace Game
{
// A player's profile, kept as the JSON text that the server stores. Reading it needs the database.
class UserWrapper : public Utility::SceneKit::WindowedDataAsset
{
public:
    DESCRIBED(UserWrapper);

    static std::shared_ptr<GameEngine::User> LoadFromData(std::string_view userData);
    static std::string SaveToData(const GameEngine::User& user);

    // A new copy on every call. A profile that cannot be read is named by its file and field.
    std::shared_ptr<GameEngine::User> Load() const;
    void Save(const GameEngine::User& user) { _userData = SaveToData(user); }
    const std::string& UserData() const { return _userData; }
    // The text box of the editor writes the field itself; nothing else may.
    void SetUserDataEditor(std::string_view) {}

private:
    std::string _userData;
};
}
