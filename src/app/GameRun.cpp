#include "app/GameRun.h"

#include "app/Bootstrap.h"
#include "app/BSExtensions.h"
#include "app/CriticalException.h"
#include "app/desktop/LocalServer.h"
#include "app/GameTypes.h"
#include "app/services/AdsManager.h"
#include "app/session/AndroidLogin.h"
#include "app/session/IosLogin.h"
#include "app/session/Login.h"
#include "app/session/Net.h"
#include "app/session/ServerTimeService.h"
#include "engine/assets/Assets.h"
#include "engine/assets/DocumentCache.h"
#include "engine/async/Scheduler.h"
#include "engine/platform/SettingsStore.h"
#include "engine/scene/Frame.h"
#include "engine/scene/Scene.h"
#include "ui/localization/LocalizationStoredSettings.h"

#include <chrono>

namespace Game
{
GameRun::GameRun(const Environment& environment) : _folder(environment.DataFolder)
{
    Environment::Current() = environment;
    Bootstrap::SetUp();
    CriticalException::ForgetEarlierFailures();
    RegisterGameTypes();
    Engine::SettingsStore::Instance().Open(environment.DataFolder / "settings.json");
    LocalizationStoredSettings::UnsavedLanguage = environment.Language;
    Login::UseServer(environment.Server);
    // It reads its content while the game reads its own.
    if (environment.Server.empty())
        LocalServer::Start();
    // Content files whose text has not changed since the last run are read back as parsed then, not parsed again.
    Engine::Assets::KeepParsedFiles(Engine::DocumentCache::InUsersFolder("game"));
    Engine::Scene::Load("scenes/main");
}

GameRun::~GameRun()
{
    // Closing the window has just sent the tutorial's progress. A request whose token ran out while the game stood
    // open goes on only once its answer is taken up, which asks for new tokens and sends it again: frames that nobody
    // plays take up the answers until nothing is on its way.
    using Clock = std::chrono::steady_clock;
    const Clock::time_point deadline = Clock::now() + std::chrono::seconds(2);
    while (Engine::Scheduler::HasBackgroundWork() && Clock::now() < deadline)
    {
        Engine::Scheduler::WaitForBackgroundWork(std::chrono::duration<float>(deadline - Clock::now()).count());
        Engine::Frame::Run(0, false);
    }
    Engine::Scene::Unload(true);
    // As the game closes, so that no frame waits for it.
    Engine::Assets::SaveParsedFiles();
    Net::SetInstance(nullptr);
    LocalServer::Stop();
    // What the game keeps for the life of the process belongs to this run: another run in the process starts as the
    // first did.
    Login::Reset();
    AndroidLogin::Reset();
    IosLogin::Reset();
    ServerTimeService::Reset();
    AdsManager::Reset();
    BSExtensions::SELECTED_FIT_PROVIDER.SetSelectedFit(0);
    // The texts were read once for the process; a new one would start in the first of their languages.
    const auto& languages = Localization::AvailableLanguages();
    Localization::SetCurrentLanguage(languages.empty() ? nullptr : languages.front());
}
}
