#pragma once

#include "app/LevelStartConfig.h"
#include "battle-scene/pause/IPausable.h"
#include "engine/assets/Asset.h"
#include "engine/async/Cancellation.h"
#include "engine/async/Task.h"
#include "engine/scene/Component.h"
#include "model/battle/core/CoreRuntimeConfig.h"
#include "model/meta/profile/User.h"
#include "model/meta/rewards/RewardSourceContext.h"
#include "tutorial/TutorialArgs.h"
#include "ui/Refs.h"
#include "utility/Event.h"
#include "utility/Handle.h"

namespace GameEngine
{
class Core;
}

namespace Utility::SceneKit
{
class TemplateCollection;
}

namespace Game
{
class AppVersions;
class CommonMessageLocalData;
class CoreData;
class DatabaseWrapper;
class GameLoadingPanel;
class MessagePanel;
class NavigationManager;
class TutorialManager;
enum class EswitchMode;

// The application root. It leads from the loading screen through the sign-in to the map, saves the settings, and owns
// the road of a level (LevelRoad.cpp): the warp in, the battle, the server's verdict and the way back.
class Bootstrap : public Engine::Component, public IPausable
{
public:
    DESCRIBED(Bootstrap);

    using LevelStartConfig = Game::LevelStartConfig;
    using LevelEvent = Utility::Event<const TutorialArgs&>;

    // Empty while the scene is being replaced.
    static inline Engine::Ref<Bootstrap> Instance;

    Engine::AssetRef<Game::BackgroundManagerRef> BackgroundManagerRef;
    Engine::AssetRef<Game::AppVersions> AppVersions;
    Engine::AssetRef<Game::CoreData> CoreData;
    // Seconds spent in the warp on the way to a level, and on the way back.
    float WarpStarMissionTime = 0;
    float WarpEndMissionTime = 0;

    // From the launch of a level until the player leaves its result.
    bool GameStarted = false;
    // A level is starting or ending.
    bool IsBusy = false;
    // Waits to be shown; null for none.
    std::shared_ptr<GameEngine::RewardReport> RewardReport;

    LevelEvent CoreCreateEvent;
    LevelEvent OnStartLevelEvent;
    // The battle has its result. One of the next two follows two seconds later.
    LevelEvent OnFinLevelEvent;
    LevelEvent OnEndLevelWinEvent;
    LevelEvent OnEndLevelDefEvent;
    // Its handlers still see the battle.
    LevelEvent CoreDestroyEvent;
    Utility::Event<const GameEngine::UserUpdateEventArgs&> UserUpdated;
    Utility::Event<const GameEngine::UserUpdateEventArgs&> UserUpdatedLate;

    // Connects the log and the fatal dialog to the layers below. Calling it again does nothing.
    static void SetUp();
    // Cancelled once the root is destroyed, and already cancelled when there is none: what screens tie their dialogs
    // and waits to.
    static Engine::CancellationToken DestroyToken();

    GameLoadingPanel& LoadingPanel() const;
    Game::MessagePanel& MessagePanel() const;
    Game::NavigationManager& NavigationManager() const;
    // May be null.
    Game::TutorialManager* TutorialManager() const { return _tutorialManager.Get(); }
    // Null outside a battle.
    GameEngine::Core* Core() const { return _core.Get(); }
    const std::shared_ptr<GameEngine::User>& User() const;

    const LevelStartConfig& LastStartConfig() const { return _lastUsedLevelConfig; }
    const auto& LastLevelStartInfo() const { return _lastUsedLevelConfig.LevelStartInfo; }
    const auto& LastUsedLevelConfig() const { return _lastUsedLevelConfig.LevelConfig; }

    void NotifyUserUpdated(const GameEngine::UserUpdateEventArgs& args);
    // The start-up sequence; the first frame starts it once.
    Engine::Task<> Initial();
    void Save();
    void SetPause(EswitchMode mode);

    // Each of these four does nothing when called at the wrong stage of the road.
    void StartLevel(std::shared_ptr<GameEngine::EpisodeConfig> episodeConfig,
                    std::shared_ptr<GameEngine::LevelConfig> levelConfig,
                    GameEngine::EpisodeConfig::LevelStartInfo levelStartInfo);
    void OnEndLevel();
    void ToMainMenu();
    void RestartLastUsedLevel();
    // Done when the player has gone through the pending report; at once if there is none. It waits for a switch of
    // screens, or another report, to be over before it takes the report.
    Engine::Task<> ShowRewardReport(GameEngine::RewardSourceContext context = {});

    // Does nothing while there is a battle.
    void CreateCore(std::shared_ptr<GameEngine::LevelConfig> levelConfig,
                    std::shared_ptr<GameEngine::EpisodeConfig> episodeConfig,
                    GameEngine::CoreRuntimeConfig runtimeConfig);
    void DestroyCore();

    // The screens need the database and the root's events when they wake.
    int WakeOrder() const override { return -400; }

private:
    void Wake() override;
    void FirstFrame() override;
    void OnDisable() override;
    void OnFocusChanged(bool focused);
    void SaveEverything();

    Engine::Task<> RunStartUp(Engine::CancellationToken token);
    Engine::Task<> CheckVersion();
    Engine::Task<> StartMenuMusic();

    Engine::Task<> RunLevelStart();
    Engine::Task<> RunLevelEnd();
    Engine::Task<> RunLevelCompletion();
    Engine::Task<> WarpIn(float seconds);
    Engine::Task<> ReturnToMap();

    Engine::AssetRef<Utility::SceneKit::TemplateCollection> objectTemplateCollection;
    Engine::AssetRef<DatabaseWrapper> _databaseWrapper;
    Engine::Ref<Game::TutorialManager> _tutorialManager;
    Engine::AssetRef<NavigationManagerRef> _navigationManagerRef;
    Engine::AssetRef<ShipUIRef> _shipUIRef;
    Engine::AssetRef<GenericPanelRef> _serverPanel;
    Engine::AssetRef<GenericPanelRef> _loginPanel;
    Engine::AssetRef<GenericPanelRef> gameLoadingPanelRef;
    Engine::AssetRef<GenericPanelRef> _mapPanelRef;
    Engine::AssetRef<GenericPanelRef> _resultPanelRef;
    Engine::AssetRef<GenericPanelRef> _rewardPanelRef;
    Engine::AssetRef<GenericPanelRef> _messagePanelRef;
    Engine::AssetRef<GenericPanelRef> _shopPanelRef;
    Engine::AssetRef<GenericPanelRef> _fadePanelRef;
    Engine::AssetRef<GenericPanelRef> _preLevelPanelRef;
    Engine::AssetRef<CommonMessageLocalData> messageLocalData;

    LevelStartConfig _lastUsedLevelConfig;
    Utility::Handle<GameEngine::Core> _core; // created and destroyed by the road of a level
    // Set while the events at the start of an end or a teardown are heard, so that a listener that asks for the same
    // again is not given a second one.
    bool _isEndingLevel = false;
    bool _isDestroyingCore = false;
    bool _isShowingReport = false;
};
}
