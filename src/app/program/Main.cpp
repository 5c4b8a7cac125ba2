#include "app/Bootstrap.h"
#include "app/desktop/DesktopLanguage.h"
#include "app/GameRun.h"
#include "engine/assets/Assets.h"
#include "engine/audio/Mixer.h"
#include "engine/platform/Alert.h"
#include "engine/platform/Application.h"
#include "engine/text/Font.h"
#include "utility/StandardStreams.h"

#include <CLI/CLI.hpp>

namespace
{
glm::ivec2 ParseSize(const std::string& text)
{
    constexpr int Smallest = 90, Largest = 8192;
    glm::ivec2 size{0};
    char rest = 0;
    const bool isPair = std::sscanf(text.c_str(), "%5dx%5d%c", &size.x, &size.y, &rest) == 2;
    if (!text.empty() && (!isPair || std::min(size.x, size.y) < Smallest || std::max(size.x, size.y) > Largest))
        throw std::runtime_error("--size takes a width and a height from 90 to 8192, such as 540x960");
    return size;
}

// Without a scheme the address would be taken for plain HTTP, which a server behind TLS does not answer.
void CheckServer(const std::string& url)
{
    if (!url.empty() && !url.starts_with("https://") && !url.starts_with("http://"))
        throw std::runtime_error("--server takes an address such as https://your.host:8443");
}
}

int main(int argc, char** argv)
{
    Utility::OpenMissingStandardStreams();
    Game::Environment environment{.UseDesktop = true, .Language = Game::DesktopLanguage()};
    std::string dataFolder, content, size;
    CLI::App options("Ionweave: space battles fought by tracing paths over a board.");
    options.add_option("--data-dir", dataFolder,
                       "Where settings and progress are kept; by default ionweave in $XDG_DATA_HOME or ~/.local/share");
    options.add_option("--server", environment.Server, "The backend's URL; by default the game starts its own");
    options.add_option("--content", content, "Another content folder")->check(CLI::ExistingDirectory);
    options.add_option("--size", size, "The window's size, WxH");
    options.add_flag("--debug", environment.DebugBuild,
                     "Ask which server to use, offer the e-mail sign-in, show the badge counters in the settings, add "
                     "a test reminder 10 s after each change to the profile, and record only the games played as "
                     "analytics");
    CLI11_PARSE(options, argc, argv);

    try
    {
        // First, so that what the devices have to say reaches the log.
        Game::Bootstrap::SetUp();
        const glm::ivec2 windowSize = ParseSize(size);
        CheckServer(environment.Server);
        environment.DataFolder =
            dataFolder.empty() ? Game::DataFolder::Default() : std::filesystem::absolute(dataFolder);
        if (!content.empty())
            Engine::Assets::SetFolder(content);
        // A font that cannot be read would leave every text blank, and say so again at every frame.
        Engine::Font::Regular();
        Engine::Font::Bold();
        // Before the window, which opens while the scene loads: the sound's drivers would wait for the window's.
        Engine::Mixer::Instance().OpenDevice();
        Engine::Application application({.Size = windowSize});
        const Game::GameRun game(environment);
        application.Run();
        return 0;
    }
    catch (const std::exception& error)
    {
        // Whatever fails once the scene is up is shown in the window; this is what failed before it.
        Engine::Mixer::Instance().Close();
        Engine::Alert("Ionweave cannot start", error.what());
        return 1;
    }
}
