// The part of Bootstrap that leads from the hangar into a battle and back to the map.
#include "app/Bootstrap.h"
#include "app/BSExtensions.h"
#include "app/CriticalException.h"
#include "app/services/Metrics.h"
#include "app/session/Login.h"
#include "app/session/Net.h"
#include "app/ShellData.h"
#include "battle-scene/backdrop/BackgroundManager.h"
#include "battle-scene/root/CoreData.h"
#include "battle-scene/root/CoreWrapper.h"
#include "battle-scene/ship/ShipUI.h"
#include "data-assets/audio/AudioRef.h"
#include "engine/async/Wait.h"
#include "model/battle/ship/PlayerShip.h"
#include "model/meta/database/Database.h"
#include "model/meta/database/DBConfig.h"
#include "model/meta/profile/GenericGameplayData.h"
#include "screens/hangar/PreLevelPanel.h"
#include "screens/map/MapPanel.h"
#include "screens/shop/rewards/ResultPanel.h"
#include "screens/shop/rewards/RewardPanel.h"
#include "tutorial/TutorialManager.h"
#include "ui/navigation/NavigationManager.h"
#include "utility/Log.h"
#include "utility/ScopedFlag.h"

namespace Game
{
using Engine::Task;
using GameEngine::GameResultType;
using Utility::Require;

namespace
{
constexpr float SecondsToDrawWeaponsIn = 1;
constexpr float SecondsToBringWeaponsOut = 0.5f;
// For the last explosion to be seen.
constexpr float SecondsAfterResult = 2;
constexpr NavigateArgs FreshStart{.ClearHistory = true};

// A start or an end that stops half-way leaves no screen to go on from, so any failure of it is fatal.
Task<> OrRestart(Task<> routine)
{
    try
    {
        co_await routine;
    }
    catch (const std::exception&)
    {
        throw CriticalException::From(std::current_exception());
    }
}
}

void Bootstrap::StartLevel(std::shared_ptr<GameEngine::EpisodeConfig> episodeConfig,
                           std::shared_ptr<GameEngine::LevelConfig> levelConfig,
                           GameEngine::EpisodeConfig::LevelStartInfo levelStartInfo)
{
    if (GameStarted || IsBusy)
        return;
    _lastUsedLevelConfig = {std::move(episodeConfig), std::move(levelConfig), levelStartInfo};
    GameStarted = true;
    IsBusy = true;
    OrRestart(RunLevelStart());
}

Task<> Bootstrap::WarpIn(float seconds)
{
    co_await BackgroundManagerRef->Value->WarpIn(CoreData->GetConfig()->WarpBackgroundVisualId);
    co_await Engine::Delay(WholeMilliseconds(seconds));
}

Task<> Bootstrap::RunLevelStart()
{
    const LevelStartConfig start = _lastUsedLevelConfig;
    const auto& episode = Require(start.EpisodeConfig, "The level's episode");
    const auto& level = Require(start.LevelConfig, "The level");
    _mapPanelRef->GetPanel<MapPanel>()->SetActiveNodeConfig(
        std::dynamic_pointer_cast<GameEngine::LevelNodeConfig>(episode.Nodes.At(level.LevelNodeGuid)));

    // The warp takes long enough for what the battle will draw to be read and uploaded meanwhile.
    CoreData->PrefetchPictures(level);
    _shipUIRef->Value->PrefetchPictures();
    _shipUIRef->Value->WarpShift(SecondsToDrawWeaponsIn, false);
    co_await WarpIn(WarpStarMissionTime);
    _shipUIRef->Value->WarpShift(SecondsToBringWeaponsOut, true);

    const WebClient::StartLevelRequest request(episode.Guid, level.LevelNodeGuid, BSExtensions::SelectedFit(),
                                               start.LevelStartInfo.StaminaCost, start.LevelStartInfo.CanGetSpKey);
    const auto answer = co_await Net::Instance().UserProfileApi->ApiUserProfileStartLevelPostAsync(request);
    BSExtensions::ThrowIfError(BSExtensions::Handle(answer, true), "Error in level start");
    Metrics::Instance->StartLevel(start);

    level.LevelMusic.Play();
    co_await BackgroundManagerRef->Value->WarpOut(level.BackgroundVisualId, false);

    GameEngine::CoreRuntimeConfig runtimeConfig;
    if (_tutorialManager)
        _tutorialManager->SetStartLevelAbilityConfig(runtimeConfig);
    GameEngine::Database::DBConfig().ProcessLevelStart(runtimeConfig, Login::RequireUser());
    CreateCore(start.LevelConfig, start.EpisodeConfig, runtimeConfig);
    IsBusy = false;
    OnStartLevelEvent({});
}

void Bootstrap::CreateCore(std::shared_ptr<GameEngine::LevelConfig> levelConfig,
                           std::shared_ptr<GameEngine::EpisodeConfig> episodeConfig,
                           GameEngine::CoreRuntimeConfig runtimeConfig)
{
    if (_core)
        return;
    _core = GameEngine::Core::Create(CoreData->GetConfig(), runtimeConfig);
    CoreCreateEvent({});
    // The view comes first, to hear of everything that starting creates.
    CoreData->CreateWrapper(*_core).InitSpecial(*this);
    _core->Start(BSExtensions::GetSelectedFit(Login::RequireUser()), std::move(levelConfig), std::move(episodeConfig),
                 Login::User);
}

void Bootstrap::DestroyCore()
{
    if (!_core || _isDestroyingCore)
        return;
    {
        const Utility::ScopedFlag destroying(_isDestroyingCore);
        CoreDestroyEvent({});
    }
    _core->DestroyToPool();
    _core = nullptr;
}

void Bootstrap::OnEndLevel()
{
    // On the result screen there is no battle left to end.
    if (!GameStarted || IsBusy || !_core || _isEndingLevel)
        return;
    // The end is marked busy only after its first event, which it raises before it first waits.
    const Utility::ScopedFlag ending(_isEndingLevel);
    OrRestart(RunLevelEnd());
}

Task<> Bootstrap::RunLevelEnd()
{
    OnFinLevelEvent({});
    IsBusy = true;
    co_await Engine::Delay(SecondsAfterResult);
    if (Require(_core, "The battle").GameResult == GameResultType::Win)
        OnEndLevelWinEvent({});
    else
        OnEndLevelDefEvent({});
    if (_tutorialManager && _tutorialManager->IsWaitTutorial)
        co_await Engine::WaitUntil([this] { return !_tutorialManager || !_tutorialManager->IsWaitTutorial; });
    co_await RunLevelCompletion();
}

Task<> Bootstrap::RunLevelCompletion()
{
    _resultPanelRef->GetPanel<ResultPanel>()->PrefetchPictures(Require(_core, "The battle").GameResult);
    _shipUIRef->Value->WarpShift(SecondsToDrawWeaponsIn, false);
    Require(_core, "The battle").PlayerShip->WarpOut();
    co_await WarpIn(WarpEndMissionTime);

    const GameResultType result = Require(_core, "The battle").GameResult;
    std::vector<bool> taskResults;
    for (const GameEngine::GameTask* task : _core->Tasks)
        taskResults.push_back(task->Completed);
    DestroyCore();
    _shipUIRef->Value->WarpShift(SecondsToBringWeaponsOut, true);
    CoreData->MainMenuMusic->Play();

    const WebClient::CompleteLevelRequest request(Utility::EnumName(result));
    const auto answer = co_await Net::Instance().UserProfileApi->ApiUserProfileCompleteLevelPostAsync(request);
    BSExtensions::Data data;
    BSExtensions::Parse(answer, data);
    BSExtensions::ThrowIfError(BSExtensions::HandleParsed(answer, data, true), "Error in level completion");
    // The level is already counted and rewarded: an answer that does not say what was collected only leaves
    // analytics short of it, and the player still sees the result.
    const auto outcome = Require(data, "The answer's data").GetAdditionalData<GameEngine::CompleteLevelData>();
    if (!outcome)
        Utility::Log::W("The answer to the level's completion does not say what was collected");
    Metrics::Instance->CompleteLevel(_lastUsedLevelConfig, result, outcome.get());
    Metrics::Instance->ReceiveReward_Level(data->RewardReport, _lastUsedLevelConfig, outcome.get());

    co_await BackgroundManagerRef->Value->WarpOut(CoreData->GetConfig()->DefaultBackgroundVisualId, true);
    _resultPanelRef->GetPanel<ResultPanel>()->SetResult(result, taskResults);
    _mapPanelRef->GetPanel<MapPanel>()->LastPlayingResult = result;
    co_await NavigationManager().Navigate(this, _resultPanelRef, FreshStart);
    IsBusy = false;
}

void Bootstrap::ToMainMenu()
{
    // The way to the map is from the result screen: a battle still being fought would go on unseen under the map.
    if (!GameStarted || IsBusy || _core)
        return;
    GameStarted = false;
    _shipUIRef->Value->DestroyShipEntity();
    _lastUsedLevelConfig = {};
    OrRestart(ReturnToMap());
}

Task<> Bootstrap::ReturnToMap()
{
    co_await ShowRewardReport();
    co_await NavigationManager().Navigate(this, _mapPanelRef, FreshStart);
}

void Bootstrap::RestartLastUsedLevel()
{
    // A replay asked for again while a level is starting, being played or ending would clear the flag that lets that
    // level end, and leave the player in a battle or on a result screen with no way out.
    if (IsBusy || _core)
        return;
    const LevelStartConfig last = _lastUsedLevelConfig;
    if (!last.LevelConfig)
    {
        ToMainMenu();
        _lastUsedLevelConfig = {};
        return;
    }
    GameStarted = false;
    _shipUIRef->Value->DestroyShipEntity();
    _shipUIRef->Value->CreateShipEntity(*_preLevelPanelRef->GetPanel<PreLevelPanel>()->FitEditor());
    StartLevel(last.EpisodeConfig, last.LevelConfig, last.LevelStartInfo);
}

// A report waits its turn behind a switch of screens, which would refuse the reward screen, and behind a report that
// is being shown, whose screen it would take over: taken any sooner, it would be lost, though the reward is granted.
Task<> Bootstrap::ShowRewardReport(GameEngine::RewardSourceContext context)
{
    if (!RewardReport)
        co_return;
    co_await Engine::WaitUntil([this] {
        const auto& navigator = NavigationManager();
        return !_isShowingReport && !navigator.IsBusy() && !navigator.IsAnnounced();
    });
    const auto report = std::exchange(RewardReport, nullptr);
    if (!report)
        co_return;
    const Utility::ScopedFlag showing(_isShowingReport);
    co_await NavigationManager().Navigate(this, _rewardPanelRef, {.PrevHide = ExecutionType::NotExecute});
    co_await _rewardPanelRef->GetPanel<RewardPanel>()->ShowRewards(Login::User, report, context);
    co_await NavigationManager().Back(this, {.NewShow = ExecutionType::NotExecute});
}
}
