#include "tools/drive/game/GameLauncher.h"

#include "app/desktop/LocalServer.h"
#include "app/panels/GameLoadingPanel.h"
#include "app/session/Login.h"
#include "app/session/Net.h"
#include "engine/assets/Assets.h"
#include "engine/input/Input.h"
#include "engine/scene/Scene.h"
#include "scene-toolkit/Extensions.h"
#include "tools/drive/Driver.h"
#include "tools/drive/game/Grants.h"
#include "tools/drive/game/Rewards.h"
#include "tools/drive/game/Wins.h"
#include "tutorial/steps/TutorialStepData.h"

#include <atomic>
#include <fstream>

namespace Drive
{
namespace fs = std::filesystem;
using Utility::DateTime;
using Utility::TimeSpan;

namespace
{
std::atomic<std::int64_t> virtualTicks;

DateTime VirtualNow()
{
    return DateTime(virtualTicks, Utility::DateTimeKind::Utc);
}
}

fs::path MakeTemporaryFolder()
{
    // A TMPDIR that names a folder which has gone leaves the system's own, as the game's downloads do.
    std::error_code gone;
    const fs::path temporary = fs::temp_directory_path(gone);
    std::string name = (gone ? fs::path("/tmp") : temporary) / "ionweave-XXXXXX";
    if (!mkdtemp(name.data()))
        throw std::system_error(errno, std::generic_category(), "Cannot make a temporary folder");
    return name;
}

GameLauncher::GameLauncher(Driver& driver, fs::path dataFolder, std::string server, int serverSeed)
    : _isTemporary(dataFolder.empty())
{
    Environment.DataFolder = _isTemporary ? MakeTemporaryFolder() : fs::absolute(dataFolder);
    Environment.Server = std::move(server);
    Environment.ServerOptions = {"--clock-file", ClockFile(), "--seed", std::to_string(serverSeed)};

    driver.Stepping.Subscribe([this](float seconds) { Pass(TimeSpan::FromSeconds(seconds)); });
    driver.AddCommand("launch", [this](const Line& line) {
        ReadLaunchOptions(line);
        Launch();
    });
    driver.AddCommand("relaunch", [this, &driver](const Line&) {
        Relaunch();
        driver.Step();
    });
    driver.AddCommand("quit", [this, &driver](const Line&) { Quit(driver); });
    driver.AddCommand("kill-server", [](const Line&) { Game::LocalServer::Kill(); });
    driver.AddCommand("collect-rewards", [&driver](const Line&) { CollectRewards(driver); });
    driver.AddCommand("rush-rewards", [&driver](const Line&) { RushRewards(driver); });
    driver.AddCommand("pass", [this](const Line& line) { Pass(TimeSpan::FromSeconds(line.Number(0))); });
    driver.AddCommand("grant", [this](const Line& line) {
        Grant(Environment.DataFolder, line.Text(0), line.Count() > 1 ? line.Whole(1) : 1);
    });
    driver.AddCommand("win", [&driver](const Line& line) {
        for (std::size_t index = 0; index < line.Count(); ++index)
            Win(driver, line.Text(index));
    });
    driver.AddCommand("create-account", [this](const Line& line) {
        CreateAccount(line.Text(0), line.Text(1), line.Count() > 2 ? line.Text(2) : "Pilot");
    });
}

GameLauncher::~GameLauncher()
{
    _game.reset();
    DateTime::SetDeviceClock(nullptr);
    if (std::error_code ignored; _isTemporary)
        fs::remove_all(Environment.DataFolder, ignored);
}

void GameLauncher::ReadLaunchOptions(const Line& line)
{
    for (std::size_t index = 0; index < line.Count(); ++index)
    {
        const std::string& word = line.Text(index);
        if (word == "debug")
            Environment.DebugBuild = true;
        else if (word == "tutorial")
            WithTutorial = true;
        else if (word == "welcome")
            WithWelcome = true;
        else if (const auto platform = Utility::ParseEnum<Game::RuntimePlatform>(word))
            Environment.Platform = *platform;
        else
            Environment.ServerOptions.push_back(word);
    }
}

void GameLauncher::Launch()
{
    // A folder that was played in before goes on from where its clock stood.
    std::string stood;
    std::ifstream(ClockFile()) >> stood;
    virtualTicks = std::max(DateTime::UtcNow(), DateTime::TryParse(stood).value_or(DateTime())).Ticks();
    DateTime::SetDeviceClock(VirtualNow);
    if (!_firstLaunch)
        _firstLaunch = VirtualNow();
    _game.emplace(Environment);
    Engine::Assets::Load<Game::TutorialStepData>("tutorial/steps").isActive = WithTutorial;
    Engine::Assets::Load<Game::LoadingPanelData>("app/start-up").isShowWelcomePanel = WithWelcome;
    TellServerTheTime();
}

double GameLauncher::MinutesPlayed() const
{
    return (VirtualNow() - _firstLaunch.value_or(VirtualNow())).TotalMinutes();
}

void GameLauncher::Relaunch()
{
    Game::LocalServer::Stop();
    // Not before: the screens read the user until the frame ends.
    Utility::SceneKit::AddSingleExecutionCallback(Engine::Scene::Unloading(), [] {
        Game::Login::LoginData = nullptr;
        Game::Login::User = nullptr;
    });
    Engine::Scene::Reload();
}

void GameLauncher::Quit(Driver& driver)
{
    // The frame in which the window's close arrives is the game's last; then the program ends as its own main does.
    Engine::Input::Push({Engine::InputEvent::Kind::Quit});
    driver.Step();
    _game.reset();
}

void GameLauncher::Pass(TimeSpan time)
{
    virtualTicks += time.Ticks();
    // Back as well as forward: a server left ahead would see every timer run out early by the time gone back.
    if (_game && (time < TimeSpan::Zero() || VirtualNow() >= _toldTime))
        TellServerTheTime();
}

// The server is kept a little ahead, so that the file need not be written in every frame, and a timer that the game
// sees run out has run out there too.
void GameLauncher::TellServerTheTime()
{
    _toldTime = VirtualNow().AddSeconds(0.25);
    // In one go, as the server may be reading.
    const fs::path draft = fs::path(ClockFile()).concat(".new");
    std::ofstream(draft) << _toldTime.ToIsoText();
    std::error_code ignored;
    fs::rename(draft, ClockFile(), ignored);
}

void GameLauncher::CreateAccount(const std::string& email, const std::string& password, const std::string& userName)
{
    WebClient::AccountApi accounts(Game::LocalServer::Address());
    const auto answer = accounts.ApiAccountRegisterPost(WebClient::RegisterRequest(email, userName, password));
    if (!answer->Succeeded)
        throw std::runtime_error(answer->Message.value_or("refused"));
}
}
