#pragma once

#include <memory>

namespace GameEngine
{
class User;
}

namespace Game
{
class BattleRules;
class DatabaseWrapper;

// The way in to the designer data for the game, the server and the tools. It reads Engine::Assets::Folder().
namespace GameData
{
// Loads the database asset and all that it leads to, which builds the database. Wrong content throws, naming the file,
// the line and the field.
DatabaseWrapper& Load();
// Only the database asset, and what it leads to. A folder without one is named as no content folder at all.
DatabaseWrapper& LoadDatabase();
// The check with which Load ends, for a database that the scene has loaded.
void RequireSafe();

// A fresh copy of the profile with which every player starts.
std::shared_ptr<GameEngine::User> NewUser();

BattleRules& Rules();
}
}
