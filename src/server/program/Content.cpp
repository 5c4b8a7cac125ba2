#include "server/program/Content.h"

#include "data-assets/GameData.h"
#include "engine/assets/Assets.h"
#include "engine/assets/DocumentCache.h"
#include "model/meta/database/SerializationUtils.h"
#include "server/Backend.h"

namespace Server
{
using Engine::Assets;

void LoadContent(const std::filesystem::path& folder, BackendOptions& options)
{
    if (!folder.empty())
        Assets::SetFolder(folder);
    // As when the program has been copied away from the game's files.
    if (!std::filesystem::is_directory(Assets::Folder()))
        throw std::runtime_error("The game's content is not in " +
                                 std::filesystem::absolute(Assets::Folder()).lexically_normal().string() +
                                 "; --content names its folder");
    // The server usually starts with the game, and reads its content while the game reads the same files.
    Assets::KeepParsedFiles(Engine::DocumentCache::InUsersFolder("server"));
    Game::GameData::Load();
    options.DefaultProfile = GameEngine::SerializationUtils::SerializeObject(Game::GameData::NewUser());

    // The asset's class belongs to the game, so it is read as a plain document.
    const Utility::Node* version = Assets::Document("app/versions").Find("API_Version");
    options.ApiVersion = Utility::Require(version, "API_Version in app/versions").Text;
    Assets::SaveParsedFiles();
}
}
