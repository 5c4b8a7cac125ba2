#include "app/Bootstrap.h"
#include "app/BSExtensions.h"
#include "app/CriticalException.h"
#include "app/services/AudioManager.h"
#include "app/session/Net.h"
#include "backend-client/client/ApiClient.h"
#include "battle-scene/backdrop/Background.h"
#include "battle-scene/backdrop/BackgroundManager.h"
#include "battle-scene/backdrop/MainBackground.h"
#include "battle-scene/enemies/EnemyShipVisual.h"
#include "battle-scene/ship/ShieldVisual.h"
#include "battle-scene/weapons/WeaponVisual.h"
#include "data-assets/audio/AudioRef.h"
#include "data-assets/levels/LevelConfigWrapper.h"
#include "data-assets/map/MapTreeGraph.h"
#include "data-assets/visuals/BackgroundVisualIdWrapper.h"
#include "engine/assets/Assets.h"
#include "engine/audio/SoundPlayer.h"
#include "engine/image/SpriteIndex.h"
#include "engine/input/Input.h"
#include "engine/platform/Paths.h"
#include "engine/platform/Screen.h"
#include "engine/render/Material.h"
#include "engine/render/SceneDrawer.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Time.h"
#include "engine/widgets/Image.h"
#include "model/battle/core/Core.h"
#include "model/battle/scripting/GameTask.h"
#include "model/battle/ship/PlayerShip.h"
#include "model/meta/database/Database.h"
#include "model/meta/rewards/RewardReport.h"
#include "screens/map/MapPanel.h"
#include "screens/shop/rewards/ResultPanel.h"
#include "tests/app/RunningGame.h"
#include "tests/backend-client/ScriptedServer.h"
#include "tutorial/TutorialManager.h"
#include "ui/EswitchMode.h"
#include "ui/navigation/NavigationManager.h"
#include "utility/GameEngineException.h"
#include "utility/json/Json.h"

#include <fstream>
#include <set>
#include <sstream>

namespace Game
{
using namespace GameEngine;
using testing::AllOf;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::StartsWith;

class LevelRoad : public RunningGame
{
protected:
    using RunningGame::RunningGame;

    // Past the hangar, which has checks of its own.
    static void Start(const std::string& levelGuid)
    {
        const std::string episodeGuid = "episodes/shattered-lane";
        MapTree::BaseNode* node = nullptr;
        ASSERT_TRUE(Engine::Assets::Load<MapTree::MapTreeGraph>(episodeGuid).TryFindNode(levelGuid, node));
        const auto level = dynamic_cast<MapTree::LevelNode&>(*node).LevelConfig->Unwrap();
        level->SetRuntimeData("Title", levelGuid, false, false);
        const auto episode = Database::Get<EpisodeConfig>(episodeGuid);
        Bootstrap::Instance->StartLevel(episode, level,
                                        episode->GetLevelStartInfo(episodeGuid, levelGuid, *Login::User));
    }

    void LaunchFromTheHangar()
    {
        driver.Tap("Level 1");
        driver.Tap("Hangar/Launch");
    }

    // The piece in the music player once a change that was asked for has had the time to fade through.
    std::string MusicAfterAWhile()
    {
        driver.Sleep(3);
        return std::string(driver.WaitFor("Audio/Music").Get<Engine::SoundPlayer>()->Clip.Path());
    }
};

TEST_F(LevelRoad, RaisesItsEventsInOrderAndIgnoresASecondStart)
{
    SignIn();
    Bootstrap& root = *Bootstrap::Instance;
    std::vector<std::string> heard;
    for (const auto& [event, name] : {std::pair{&root.CoreCreateEvent, "create"},
                                      {&root.OnStartLevelEvent, "start"},
                                      {&root.OnFinLevelEvent, "finish"},
                                      {&root.OnEndLevelWinEvent, "win"},
                                      {&root.OnEndLevelDefEvent, "defeat"},
                                      {&root.CoreDestroyEvent, "destroy"}})
        event->Subscribe([&heard, name](const TutorialArgs&) { heard.push_back(name); });
    // The battle is there for those who hear of its making and of its end. It is not started yet when its making is
    // heard, so that they hear of everything that its start creates.
    std::vector<bool> sawTheBattle;
    for (auto* event : {&root.CoreCreateEvent, &root.CoreDestroyEvent})
        event->Subscribe([&](const TutorialArgs&) { sawTheBattle.push_back(root.Core() != nullptr); });
    std::optional<bool> startedWhenMade;
    root.CoreCreateEvent.Subscribe([&](const TutorialArgs&) { startedWhenMade = root.Core()->Started; });
    // The battle is started, and not yet ended, when these are heard.
    std::vector<bool> sawBusy;
    for (auto* event : {&root.OnStartLevelEvent, &root.OnFinLevelEvent})
        event->Subscribe([&](const TutorialArgs&) { sawBusy.push_back(root.IsBusy); });

    LaunchFromTheHangar();
    driver.WaitUntil([&] { return root.IsBusy; }, "the warp");
    Start("lane-2");
    root.ToMainMenu();
    root.OnEndLevel();
    driver.WaitUntil([&] { return !root.IsBusy; }, "the battle");
    root.Core()->SetGameResult(GameResultType::Defeat);
    driver.WaitUntil([&] { return !root.Core() && !root.IsBusy; }, "the result");

    EXPECT_THAT(heard, ElementsAre("create", "start", "finish", "defeat", "destroy"));
    EXPECT_THAT(sawTheBattle, ElementsAre(true, true));
    EXPECT_EQ(startedWhenMade, false);
    EXPECT_THAT(sawBusy, ElementsAre(false, false));
    EXPECT_TRUE(root.GameStarted);
    EXPECT_EQ(Login::User->FindLevel(root.LastStartConfig().LevelGuid())->DefeatCountTotal, 1);
    EXPECT_THAT(
        Contents("analytics/publisher.jsonl"),
        HasSubstr(R"("collected_flags":"","total_win_count":"0","total_defeat_count":"1","total_try_count":"1",)"));
    // The start is reported with the try that the server's answer counted.
    EXPECT_THAT(Contents("analytics/publisher.jsonl"),
                HasSubstr(R"("total_win_count":"0","total_defeat_count":"0","total_try_count":"1"})"));
}

// A battle is built once; the result screen and the map hear how it ended, and the screen marks each task as it
// stood.
TEST_F(LevelRoad, TheResultScreenShowsTheVerdictAndEachTask)
{
    SignIn();
    LaunchFromTheHangar();
    Bootstrap& root = *Bootstrap::Instance;
    driver.WaitUntil([&] { return root.Core() && !root.IsBusy; }, "the battle");
    // A battle is never built twice.
    const Core* battle = root.Core();
    bool createdAgain = false;
    root.CoreCreateEvent.Subscribe([&](const TutorialArgs&) { createdAgain = true; });
    root.CreateCore(root.LastStartConfig().LevelConfig, root.LastStartConfig().EpisodeConfig, {});
    EXPECT_EQ(root.Core(), battle);
    EXPECT_FALSE(createdAgain);

    ASSERT_EQ(root.Core()->Tasks.size(), 1u);
    root.Core()->Tasks.front()->Completed = true;
    root.Core()->SetGameResult(GameResultType::Win);
    driver.WaitUntil([&] { return !root.Core() && !root.IsBusy; }, "the result");

    EXPECT_EQ(root.NavigationManager().ActivePanel()->Value->Owner().Name, "Result");
    EXPECT_EQ(root.NavigationManager().ActivePanel()->Value->Owner().Get<ResultPanel>()->ResultType(),
              GameResultType::Win);
    // The battle and the screens before it are no way back.
    EXPECT_THAT(root.NavigationManager().History(), ElementsAre(root.NavigationManager().ActivePanel()));
    const auto marked = [](const std::string& mark) {
        const auto found = Drive::FindVisible("Result/Target/" + mark);
        return found.size() == 1 && found.front()->Get<Engine::Image>()->IsEnabled();
    };
    EXPECT_TRUE(marked("Done"));
    EXPECT_FALSE(marked("Failed"));
    EXPECT_EQ(Engine::Assets::Load<GenericPanelRef>("refs/map").GetPanel<MapPanel>()->LastPlayingResult,
              GameResultType::Win);
    // Analytics hear of the level, each time before the publisher's own record of play, and then of its rewards.
    std::vector<std::string> reported;
    std::istringstream lines(Contents("analytics/publisher.jsonl"));
    for (std::string line; std::getline(lines, line);)
        if (const auto at = line.find(R"("event":")"); at != line.npos)
            reported.push_back(line.substr(at + 9, line.find('"', at + 9) - at - 9));
    std::erase_if(reported, [](const std::string& name) { return name.starts_with("af_"); });
    ASSERT_GE(reported.size(), 5u);
    EXPECT_THAT(std::vector(reported.begin(), reported.begin() + 4),
                ElementsAre("start_level", "game_started", "complete_level", "game_finished"));
    EXPECT_THAT(std::vector(reported.begin() + 4, reported.end()), testing::Each("receive_reward"));

    // Back on the map the level is forgotten, so there is nothing to replay.
    root.ToMainMenu();
    EXPECT_FALSE(root.GameStarted);
    EXPECT_EQ(root.LastStartConfig().LevelConfig, nullptr);
    EXPECT_EQ(root.LastStartConfig().EpisodeConfig, nullptr);
    EXPECT_EQ(root.LastLevelStartInfo().StaminaCost, 0);
    root.RestartLastUsedLevel();
    // Nor is there a level to end.
    root.OnEndLevel();
    driver.Sleep(1);
    EXPECT_FALSE(root.GameStarted || root.IsBusy);
    EXPECT_THAT(Drive::FindVisible("text:Critical Error"), testing::IsEmpty());
}

// With more than one task, each mark on the result screen is that of its own task, in the battle's order.
TEST_F(LevelRoad, EachTaskOnTheResultScreenIsMarkedAsItsOwnTaskStood)
{
    SignIn();
    Bootstrap& root = *Bootstrap::Instance;
    const auto play = [&](const std::string& level, std::size_t tasks, GameResultType result) {
        driver.Tap(level);
        driver.Tap("Hangar/Launch");
        driver.WaitUntil([&] { return root.Core() && !root.IsBusy; }, "the battle of " + level);
        ASSERT_EQ(root.Core()->Tasks.size(), tasks);
        root.Core()->Tasks.back()->Completed = true;
        root.Core()->SetGameResult(result);
        driver.WaitUntil([&] { return !root.Core() && !root.IsBusy; }, "the result of " + level);
    };
    // The second level opens only after the first.
    play("Level 1", 1, GameResultType::Win);
    root.RewardReport = nullptr;
    driver.Tap("Result/Accept");
    play("Level 2", 2, GameResultType::Defeat);

    const std::vector<Engine::SceneObject*> targets = Drive::FindVisible("Result/Target");
    ASSERT_EQ(targets.size(), 2u);
    const auto marked = [](const Engine::SceneObject* target, const std::string& mark) {
        return target->Find(mark)->Get<Engine::Image>()->IsEnabled();
    };
    EXPECT_TRUE(marked(targets[0], "Failed"));
    EXPECT_FALSE(marked(targets[0], "Done"));
    EXPECT_TRUE(marked(targets[1], "Done"));
    EXPECT_FALSE(marked(targets[1], "Failed"));
}

TEST_F(LevelRoad, ARefusedOrBrokenStartEndsInARestart)
{
    SignIn();
    driver.AllowError("Error in level start: Level lane-5 is locked");
    Start("lane-5");
    // The map is told at once which level was started.
    const auto& played = Engine::Assets::Load<GenericPanelRef>("refs/map").GetPanel<MapPanel>()->LastPlayingLevel;
    ASSERT_NE(played, nullptr);
    EXPECT_EQ(played->Guid, "lane-5");
    EXPECT_THAT(FatalMessage(), StartsWith("Error in level start: "));
    EXPECT_TRUE(Bootstrap::Instance->GameStarted && Bootstrap::Instance->IsBusy) << "no other level until the restart";
    EXPECT_EQ(Bootstrap::Instance->Core(), nullptr);
    EXPECT_EQ(MusicAfterAWhile(), "sounds/music/menu") << "the level's music waits for the server's leave";
    driver.Tap("text:Ok, Restart Game");
    WaitForTheMap();

    driver.AllowError("The level's episode is not set");
    Bootstrap::Instance->StartLevel(nullptr, nullptr, {});
    EXPECT_THAT(FatalMessage(), HasSubstr("episode"));
}

// An end that the server refuses comes after the battle is gone: the road stays closed until the restart, and the
// result is never shown.
TEST_F(LevelRoad, ARefusedCompletionEndsInARestartWithTheBattleGone)
{
    SignIn();
    LaunchFromTheHangar();
    Bootstrap& root = *Bootstrap::Instance;
    driver.WaitUntil([&] { return root.Core() && !root.IsBusy; }, "the battle");
    // Another device ends the level first.
    ASSERT_TRUE(Await(Net::Instance().UserProfileApi->ApiUserProfileCompleteLevelPostAsync(
                          WebClient::CompleteLevelRequest("Defeat")))
                    ->Succeeded);

    driver.AllowError("Error in level completion");
    root.Core()->SetGameResult(GameResultType::Win);
    EXPECT_THAT(FatalMessage(), StartsWith("Error in level completion: "));
    EXPECT_EQ(root.Core(), nullptr);
    EXPECT_EQ(MusicAfterAWhile(), "sounds/music/menu") << "the menu's music is back with the battle gone";
    EXPECT_TRUE(root.GameStarted && root.IsBusy);
    EXPECT_THAT(Drive::FindVisible("Result/Return"), testing::IsEmpty());
    root.StartLevel(root.LastStartConfig().EpisodeConfig, root.LastStartConfig().LevelConfig,
                    root.LastLevelStartInfo());
    root.ToMainMenu();
    driver.Sleep(3);
    EXPECT_EQ(root.Core(), nullptr) << "nothing starts before the restart";
}

// A start of the game on another device does not take away the battle under way on this one.
TEST_F(LevelRoad, ASignInOnAnotherDeviceLeavesTheBattleToBeWon)
{
    SignIn();
    LaunchFromTheHangar();
    Bootstrap& root = *Bootstrap::Instance;
    driver.WaitUntil([&] { return root.Core() && !root.IsBusy; }, "the battle");
    ASSERT_TRUE(Await(Net::Instance().UserProfileApi->ApiUserProfileStartSessionPostAsync())->Succeeded);

    root.Core()->SetGameResult(GameResultType::Win);
    driver.WaitUntil([&] { return !root.Core() && !root.IsBusy; }, "the result");
    EXPECT_EQ(root.NavigationManager().ActivePanel()->Value->Owner().Name, "Result");
    EXPECT_TRUE(Login::User->IsLevelCompleted({"episodes/shattered-lane", "lane-1"}));
}

TEST_F(LevelRoad, ABattleCanBeLeftByARestartOrByClosingTheGame)
{
    const auto fight = [this] {
        LaunchFromTheHangar();
        driver.WaitUntil([] { return Bootstrap::Instance->Core(); }, "the battle");
        driver.Sleep(3);
    };
    SignIn();
    fight();
    // The dialog waits for a paused game, as everything in a battle does.
    Bootstrap::Instance->SetPause(EswitchMode::On);
    const CriticalException failure("In the thick of it");
    driver.Sleep(3);
    EXPECT_THAT(Drive::FindVisible("text:Critical Error"), testing::IsEmpty());
    Bootstrap::Instance->SetPause(EswitchMode::Off);
    driver.Tap("text:Ok, Restart Game");
    WaitForTheMap();
    EXPECT_FALSE(Bootstrap::Instance->GameStarted);
    fight();
}

// The last explosions are seen for two seconds of the game's time, which a pause holds.
TEST_F(LevelRoad, ThePauseHoldsTheTwoSecondsAfterTheResult)
{
    SignIn();
    LaunchFromTheHangar();
    Bootstrap& root = *Bootstrap::Instance;
    driver.WaitUntil([&] { return root.Core() && !root.IsBusy; }, "the battle");
    double finished = 0, won = 0;
    root.OnFinLevelEvent.Subscribe([&](const TutorialArgs&) { finished = Engine::Time::Now(); });
    root.OnEndLevelWinEvent.Subscribe([&](const TutorialArgs&) { won = Engine::Time::Now(); });

    root.Core()->SetGameResult(GameResultType::Win);
    driver.WaitUntil([&] { return finished > 0; }, "the result");
    root.SetPause(EswitchMode::On);
    driver.Sleep(3);
    EXPECT_EQ(won, 0);
    root.SetPause(EswitchMode::Off);
    driver.WaitUntil([&] { return won > 0; }, "the win");
    EXPECT_NEAR(won - finished, 2, 0.05);
}

// The designer's times in the warp are game time too: a pause in the middle of one holds the road, on the way in and
// on the way out.
TEST_F(LevelRoad, ThePauseHoldsTheDesignersTimesInTheWarp)
{
    SignIn();
    Bootstrap& root = *Bootstrap::Instance;
    // Longer than the warp itself, so that the pause falls within the designer's time.
    root.WarpStarMissionTime = root.WarpEndMissionTime = 6;
    const auto pauseInTheWarp = [&](const std::function<bool()>& over) {
        driver.Sleep(4.5f);
        ASSERT_FALSE(over());
        root.SetPause(EswitchMode::On);
        driver.Sleep(10);
        EXPECT_FALSE(over());
        root.SetPause(EswitchMode::Off);
        driver.WaitUntil(over, "the end of the warp");
    };
    LaunchFromTheHangar();
    driver.WaitUntil([&] { return root.IsBusy; }, "the launch");
    pauseInTheWarp([&] { return root.Core() != nullptr; });
    root.Core()->SetGameResult(GameResultType::Win);
    driver.WaitUntil([&] { return root.IsBusy; }, "the result");
    driver.Sleep(2); // before the warp
    pauseInTheWarp([&] { return !root.Core(); });
}

// The designer's times in the warp are waited on the way in and on the way out, each on top of the warp itself.
TEST_F(LevelRoad, TheWarpLastsTheDesignersTimesEachWay)
{
    SignIn();
    Bootstrap& root = *Bootstrap::Instance;
    double started = 0, won = 0;
    root.OnStartLevelEvent.Subscribe([&](const TutorialArgs&) { started = Engine::Time::Now(); });
    root.OnEndLevelWinEvent.Subscribe([&](const TutorialArgs&) { won = Engine::Time::Now(); });
    const auto play = [&](float seconds) {
        root.WarpStarMissionTime = root.WarpEndMissionTime = seconds;
        LaunchFromTheHangar();
        driver.WaitUntil([&] { return root.IsBusy; }, "the launch");
        const double launched = Engine::Time::Now();
        driver.WaitUntil([&] { return root.Core() && !root.IsBusy; }, "the battle");
        root.Core()->SetGameResult(GameResultType::Win);
        driver.WaitUntil([&] { return won > 0; }, "the win");
        driver.WaitUntil([&] { return !root.IsBusy; }, "the result");
        const std::pair times{started - launched, Engine::Time::Now() - won};
        won = 0;
        root.RewardReport = nullptr;
        root.ToMainMenu();
        driver.WaitFor("Level 1");
        return times;
    };
    const auto [inAtOnce, outAtOnce] = play(0);
    const auto [inSlowly, outSlowly] = play(2.5f);
    EXPECT_NEAR(inSlowly - inAtOnce, 2.5, 0.1);
    EXPECT_NEAR(outSlowly - outAtOnce, 2.5, 0.1);
}

// A tutorial step that still talks about the battle keeps it on screen, and the server waits for the result.
TEST_F(LevelRoad, AWaitingTutorialHoldsTheEndOfTheLevel)
{
    SignIn();
    LaunchFromTheHangar();
    Bootstrap& root = *Bootstrap::Instance;
    driver.WaitUntil([&] { return root.Core() && !root.IsBusy; }, "the battle");
    const auto held = Login::User;

    TutorialManager::Instance->IsWaitTutorial = true;
    root.Core()->SetGameResult(GameResultType::Win);
    driver.Sleep(6);
    EXPECT_TRUE(root.Core() && root.IsBusy);
    EXPECT_EQ(Login::User, held) << "nothing was sent";

    TutorialManager::Instance->IsWaitTutorial = false;
    driver.WaitUntil([&] { return !root.Core() && !root.IsBusy; }, "the result");
    EXPECT_TRUE(root.GameStarted);
    EXPECT_EQ(Login::User->FindLevel(root.LastStartConfig().LevelGuid())->WinCountTotal, 1);
}

// A phone may end a game that it has sent away at any moment, so leaving it keeps the player's choices.
TEST_F(LevelRoad, LosingTheFocusInABattleSavesTheSettingsAndLeavesTheBattleAlone)
{
    SignIn();
    LaunchFromTheHangar();
    driver.WaitUntil([] { return Bootstrap::Instance->Core() && !Bootstrap::Instance->IsBusy; }, "the battle");
    const Core* battle = Bootstrap::Instance->Core();
    BSExtensions::SELECTED_FIT_PROVIDER.SetSelectedFit(7);
    AudioManager::SetVolume(AudioManager::AudioGroup::Effects, 0.25f);

    Engine::Input::FocusChanged(false);
    for (const char* saved :
         {R"("User_SelectedFit": 7)", R"("AUDIO_EFFECTS_VOLUME": 0.25)", R"("Notifications.Enabled": 1)"})
        EXPECT_THAT(Contents("settings.json"), HasSubstr(saved));
    driver.Sleep(1);
    EXPECT_EQ(Bootstrap::Instance->Core(), battle);
    EXPECT_FALSE(battle->GameEnded);
}

// Closing the game, as a restart does, ends the battle first and then keeps the player's choices.
TEST_F(LevelRoad, LeavingTheSceneEndsTheBattleAndThenSavesTheSettings)
{
    SignIn();
    LaunchFromTheHangar();
    driver.WaitUntil([] { return Bootstrap::Instance->Core() && !Bootstrap::Instance->IsBusy; }, "the battle");
    BSExtensions::SELECTED_FIT_PROVIDER.SetSelectedFit(5);
    AudioManager::SetVolume(AudioManager::AudioGroup::Music, 0.75f);
    std::string savedWhenTheBattleEnded;
    Bootstrap::Instance->CoreDestroyEvent.Subscribe(
        [&](const TutorialArgs&) { savedWhenTheBattleEnded = Contents("settings.json"); });

    launcher.Relaunch();
    driver.Step();
    EXPECT_THAT(savedWhenTheBattleEnded, testing::Not(HasSubstr(R"("AUDIO_MUSIC_VOLUME": 0.75)")));
    for (const char* saved : {R"("User_SelectedFit": 5)", R"("AUDIO_MUSIC_VOLUME": 0.75)"})
        EXPECT_THAT(Contents("settings.json"), HasSubstr(saved));
}

// The chosen fit is kept with the data folder: one that has never stored a choice starts from the first fit, whatever
// the run before it in the same process chose.
TEST_F(LevelRoad, AFolderWithoutAChosenFitStartsFromTheFirstAfterARunThatChoseAnother)
{
    const std::filesystem::path first = launcher.Environment.DataFolder;
    SignIn();
    BSExtensions::SELECTED_FIT_PROVIDER.SetSelectedFit(2);

    launcher.Environment.DataFolder = first / "another";
    SignIn();
    EXPECT_EQ(BSExtensions::SelectedFit(), 0);
    launcher.Environment.DataFolder = first;
}

// The game's configuration holds the path bonus back until the second level is won, and a battle is built with that.
TEST_F(LevelRoad, ABattleHasNoPathBonusBeforeTheSecondLevelIsWon)
{
    SignIn();
    LaunchFromTheHangar();
    Bootstrap& root = *Bootstrap::Instance;
    driver.WaitUntil([&] { return root.Core() && !root.IsBusy; }, "the battle");
    EXPECT_TRUE(root.Core()->RuntimeConfig.DisableMatchingMult);
}

// The menu's music starts a second into the start-up, whatever the start-up is doing then. The battle's starts once the
// server has let the level start, before the battle is built; the menu's comes back once the battle is gone.
TEST_F(LevelRoad, TheMenusMusicComesASecondIntoTheStartAndTheLevelsBeforeItsBattle)
{
    launcher.Launch();
    std::vector<std::string> heard;
    double firstHeard = -1;
    const auto output = std::exchange(AudioRef::Output, [&](auto group, const AudioRef::Sound& sound, auto) {
        if (group != AudioRef::PlayableAudioGroup::Music)
            return;
        heard.emplace_back(sound.Clip.Path());
        if (firstHeard < 0)
            firstHeard = Engine::Time::Now();
    });
    driver.Step();
    const double started = Engine::Time::Now();
    driver.WaitFor("Login/Guest");
    driver.WaitUntil([&] { return firstHeard >= 0; }, "the menu's music");
    EXPECT_NEAR(firstHeard - started, 1, Drive::Driver::FrameTime);
    EXPECT_FALSE(Drive::FindVisible("Loading/Logo").empty()) << "still signing in";
    driver.Tap("Login/Guest");
    WaitForTheMap();
    Bootstrap& root = *Bootstrap::Instance;
    root.CoreCreateEvent.Subscribe([&](const TutorialArgs&) { heard.emplace_back("create"); });
    root.CoreDestroyEvent.Subscribe([&](const TutorialArgs&) { heard.emplace_back("destroy"); });

    LaunchFromTheHangar();
    driver.WaitUntil([&] { return root.Core() && !root.IsBusy; }, "the battle");
    root.Core()->SetGameResult(GameResultType::Defeat);
    driver.WaitUntil([&] { return !root.Core() && !root.IsBusy; }, "the result");
    AudioRef::Output = output;
    EXPECT_THAT(heard,
                ElementsAre("sounds/music/menu", "sounds/music/battle", "create", "destroy", "sounds/music/menu"));
}

// After the result the player's ship is sent off into the warp while the battle is still there.
TEST_F(LevelRoad, TheShipWarpsOutBeforeTheBattleGoes)
{
    SignIn();
    Bootstrap& root = *Bootstrap::Instance;
    LaunchFromTheHangar();
    driver.WaitUntil([&] { return root.Core() && !root.IsBusy; }, "the battle");
    PlayerShip& ship = *root.Core()->PlayerShip;
    std::vector<std::string> heard;
    // The pooled ship outlives the battle, so the listener goes with the battle.
    const auto listening = ship.Event.Subscribe([&](PlayerShip&, const PlayerShip::PlayerShipEventArgs& args) {
        if (dynamic_cast<const PlayerShip::WarpOutArgs*>(&args))
            heard.emplace_back("warp out");
    });
    root.CoreDestroyEvent.Subscribe([&](const TutorialArgs&) {
        heard.emplace_back("destroy");
        ship.Event.Unsubscribe(listening);
    });
    root.Core()->SetGameResult(GameResultType::Win);
    driver.WaitUntil([&] { return !root.Core() && !root.IsBusy; }, "the result");
    EXPECT_THAT(heard, ElementsAre("warp out", "destroy"));
}

// The weapons sink into the ship for each warp and rise again once it is over: for the battle, and for the hangar.
TEST_F(LevelRoad, TheWeaponsSinkForEachWarpAndRiseAfterIt)
{
    SignIn();
    Bootstrap& root = *Bootstrap::Instance;
    root.WarpStarMissionTime = root.WarpEndMissionTime = 1.5f;
    driver.Tap("Level 1");
    driver.Sleep(1);
    ASSERT_THAT(Engine::Scene::Root().GetAllInChildren<WeaponVisual>(), testing::Not(testing::IsEmpty()));
    // What slides is a part of each weapon, not the weapon itself; the battle may build the weapons anew.
    const auto depth = [&] {
        float y = 0;
        for (const WeaponVisual* gun : Engine::Scene::Root().GetAllInChildren<WeaponVisual>())
            for (const auto& part : gun->Owner().Children())
                for (const auto& piece : part->Children())
                    y = std::min({y, part->LocalPosition().y, part->LocalPosition().y + piece->LocalPosition().y});
        return y;
    };
    const float rest = depth();
    const float drop = 25 / Engine::Screen::PixelsPerUnit;
    const auto lowestUntil = [&](const std::function<bool()>& done) {
        float lowest = rest;
        driver.WaitUntil(
            [&] {
                lowest = std::min(lowest, depth());
                return done();
            },
            "the warp");
        return lowest;
    };

    driver.Tap("Hangar/Launch");
    EXPECT_LT(lowestUntil([&] { return root.Core() && !root.IsBusy; }), rest - drop / 2);
    driver.Sleep(0.6f);
    EXPECT_FLOAT_EQ(depth(), rest);

    root.Core()->SetGameResult(GameResultType::Win);
    EXPECT_LT(lowestUntil([&] { return !root.Core() && !root.IsBusy; }), rest - drop / 2);
    driver.Sleep(0.6f);
    EXPECT_FLOAT_EQ(depth(), rest);
}

template <class T>
std::vector<T*> InScene()
{
    return Engine::Scene::Root().GetAllInChildren<T>();
}

// With a window that can draw, off screen, whose drawer hears what is asked for ahead.
class LevelRoadOnScreen : public LevelRoad
{
protected:
    LevelRoadOnScreen()
        : LevelRoad(Engine::Window::Options{.Mode = Engine::Window::Mode::Offscreen, .Size = {180, 320}})
    {
    }
};

// A picture that a frame needs and nobody asked for is read in that frame, which the player feels as a hitch. What the
// hangar, its ship, the battle and its outcome first show is asked for on the screen before: the level's tasks and the
// fit's weapons, desk and shield as the map hides, the level's backdrop and enemies as the warp begins, the outcome's
// emblem as the battle ends. Each is checked in the first frame that holds it, against what had been asked for when
// that frame began.
TEST_F(LevelRoadOnScreen, WhatTheShipTheBattleAndItsOutcomeFirstShowIsAskedForOnTheScreenBefore)
{
    SignIn();
    const Engine::SceneDrawer& drawer = driver.Drawer();
    Bootstrap& root = *Bootstrap::Instance;
    // Each picture of the game, and those that had been asked for when the frame began.
    std::vector<std::shared_ptr<const Engine::Texture>> pictures;
    {
        std::ifstream file(Engine::Paths::Baked() / Engine::SpriteIndex::FileName);
        const std::string text{std::istreambuf_iterator<char>(file), {}};
        for (const auto& page : Utility::FromJson<Engine::SpriteIndex>(text).Pages)
            pictures.push_back(Engine::Sprite::Load(page.Sprites.at(0).Name)->Texture);
    }
    std::set<const Engine::Texture*> askedBefore;
    driver.Stepping.Subscribe([&](float) {
        askedBefore.clear();
        for (const auto& picture : pictures)
            if (drawer.HasAskedFor(*picture))
                askedBefore.insert(picture.get());
    });
    std::map<std::string, bool> asked;
    const auto checkAgainst = [&](const std::set<const Engine::Texture*>& then,
                                  const Engine::Lazy<Engine::Sprite>& sprite) {
        if (const Engine::Sprite* found = sprite.Get())
            asked.try_emplace(found->Name, then.contains(found->Texture.get()));
    };
    const auto check = [&](const Engine::Lazy<Engine::Sprite>& sprite) { checkAgainst(askedBefore, sprite); };
    const auto checkAll = [&](const Engine::Component& holder) {
        for (const auto* renderer : holder.Owner().GetAllInChildren<Engine::SpriteRenderer>())
            check(renderer->Sprite);
    };
    bool ship = false, hangar = false, battle = false, enemy = false, outcome = false;
    std::set<const Engine::Texture*> askedBeforeTheHangarFilled;
    driver.Stepped.Subscribe([&] {
        if (!ship && !InScene<WeaponVisual>().empty())
        {
            ship = true;
            for (const WeaponVisual* weapon : InScene<WeaponVisual>())
                checkAll(*weapon);
            for (const ShieldVisual* shield : InScene<ShieldVisual>())
                checkAll(*shield);
            askedBeforeTheHangarFilled = askedBefore;
        }
        // The hangar fills its screen a frame or two before it shows, too late to read a large picture.
        if (ship && !hangar && !Drive::FindVisible("Hangar/Launch").empty())
        {
            hangar = true;
            const auto& screen = Engine::Assets::Load<GenericPanelRef>("refs/hangar").Value->Owner();
            for (const Engine::Image* image : screen.GetAllInChildren<Engine::Image>(false))
                checkAgainst(askedBeforeTheHangarFilled, image->Sprite);
        }
        if (!battle && root.Core())
        {
            battle = true;
            const auto& level = *root.LastStartConfig().LevelConfig;
            const auto* backdrop =
                Utility::SceneKit::UIDObjectBase::Find<BackgroundVisualIdWrapper>(level.BackgroundVisualId);
            ASSERT_NE(backdrop, nullptr);
            check(backdrop->MainBackgroundTexture);
        }
        if (!enemy && !InScene<EnemyShipVisual>().empty())
        {
            enemy = true;
            checkAll(*InScene<EnemyShipVisual>().front());
        }
        if (!outcome && !Drive::FindVisible("Result/Accept").empty())
        {
            outcome = true;
            check(driver.WaitFor("Result/VictoryEmblem").Get<Engine::Image>()->Sprite);
        }
    });

    LaunchFromTheHangar();
    driver.WaitUntil([&] { return enemy; }, "the first enemy");
    root.Core()->SetGameResult(GameResultType::Win);
    driver.WaitUntil([&] { return outcome; }, "the result");

    EXPECT_TRUE(asked.contains("art/ships/shield-dome"));
    EXPECT_TRUE(asked.contains("art/tasks/enemy"));
    EXPECT_TRUE(asked.contains("art/shop/emblem-victory"));
    EXPECT_GT(asked.size(), 5u);
    for (const auto& [sprite, wasAsked] : asked)
        EXPECT_TRUE(wasAsked) << sprite;
}

// A level is fought before its own backdrop, which drifts at the battle's pace; after it the menu's cruises by.
TEST_F(LevelRoad, TheLevelsSpaceDriftsDuringTheBattleAndTheMenusCruisesAfterIt)
{
    SignIn();
    Bootstrap& root = *Bootstrap::Instance;
    const BackgroundManager& backdrop = *Engine::Assets::Load<BackgroundManagerRef>("battle/backdrop/data/ref").Value;
    const BackgroundData& layers = Engine::Assets::Load<BackgroundData>("battle/backdrop/data/layers");
    const auto picture = [&] {
        return backdrop.MainBackground->Renderer().OwnMaterial().Properties.GetTexture("_MainTex")->Name;
    };
    LaunchFromTheHangar();
    driver.WaitUntil([&] { return root.Core() && !root.IsBusy; }, "the battle");
    EXPECT_EQ(picture(), "art/backdrops/nebula-1");
    EXPECT_EQ(backdrop.FarLayerBackground->BackData(), layers.normalFarBackData.Get());
    root.Core()->SetGameResult(GameResultType::Win);
    driver.WaitUntil([&] { return !root.Core() && !root.IsBusy; }, "the result");
    EXPECT_EQ(picture(), "art/backdrops/nebula-menu");
    EXPECT_EQ(backdrop.FarLayerBackground->BackData(), layers.cruiserFarBackData.Get());
}

// A replay builds the ship's weapons anew in place of the old ones; going back to the map takes them away.
TEST_F(LevelRoad, AReplayRebuildsTheWeaponsAndTheMapTakesThemAway)
{
    SignIn();
    Bootstrap& root = *Bootstrap::Instance;
    const auto weapons = [] {
        std::size_t live = 0;
        for (const WeaponVisual* weapon : Engine::Scene::Root().GetAllInChildren<WeaponVisual>())
            live += !weapon->Owner().IsDestroyed();
        return live;
    };
    const auto fight = [&] {
        driver.WaitUntil([&] { return root.Core() && !root.IsBusy; }, "the battle");
        root.Core()->SetGameResult(GameResultType::Defeat);
        driver.WaitUntil([&] { return !root.Core() && !root.IsBusy; }, "the result");
    };
    LaunchFromTheHangar();
    fight();
    const std::size_t fitted = weapons();
    ASSERT_GT(fitted, 0u);
    root.RestartLastUsedLevel();
    fight();
    EXPECT_EQ(weapons(), fitted);
    root.ToMainMenu();
    driver.WaitFor("Level 1");
    EXPECT_EQ(weapons(), 0u);
}

// What belongs to another moment of the road is ignored: a replay while a level is starting, being fought or ending;
// the map while a battle is fought; an end on the result screen, where the battle is gone. The level still ends on its
// result screen, and the way to the map stays open.
TEST_F(LevelRoad, WhatIsAskedForAtTheWrongMomentOfALevelIsIgnored)
{
    LevelledLog log;
    SignIn();
    Bootstrap& root = *Bootstrap::Instance;
    int finished = 0;
    root.OnFinLevelEvent.Subscribe([&](const TutorialArgs&) { ++finished; });
    const auto endIt = [&] {
        root.Core()->SetGameResult(GameResultType::Defeat);
        driver.WaitUntil([&] { return root.IsBusy; }, "the end");
        root.RestartLastUsedLevel();
        EXPECT_TRUE(root.GameStarted);
        driver.WaitUntil([&] { return !root.Core() && !root.IsBusy; }, "the result");
        root.OnEndLevel();
        driver.Sleep(3);
    };
    LaunchFromTheHangar();
    driver.WaitUntil([&] { return root.Core() && !root.IsBusy; }, "the battle");
    const Core* battle = root.Core();
    root.RestartLastUsedLevel();
    root.ToMainMenu();
    EXPECT_FALSE(root.IsBusy);
    EXPECT_TRUE(root.GameStarted);
    EXPECT_NE(root.LastStartConfig().LevelConfig, nullptr);
    EXPECT_EQ(root.Core(), battle);
    endIt();
    root.RestartLastUsedLevel();
    root.RestartLastUsedLevel();
    EXPECT_TRUE(root.GameStarted);
    driver.WaitUntil([&] { return root.Core() && !root.IsBusy; }, "the replay");
    endIt();
    EXPECT_EQ(finished, 2);
    EXPECT_EQ(Login::User->FindLevel(root.LastStartConfig().LevelGuid())->DefeatCountTotal, 2);
    EXPECT_EQ(root.NavigationManager().ActivePanel()->Value->Owner().Name, "Result");
    root.ToMainMenu();
    driver.WaitFor("Level 1");
    for (const std::string& line : log.Lines())
        EXPECT_THAT(line, testing::Not(StartsWith("E "))) << "no error";
}

// A listener that asks for the end of the level as it hears that end begin, or for the battle's teardown as it hears
// the battle go, gets no second one: the level ends once, on its result screen.
TEST_F(LevelRoad, AListenerThatAsksAgainGetsNoSecondEndOrTeardown)
{
    LevelledLog log;
    SignIn();
    Bootstrap& root = *Bootstrap::Instance;
    LaunchFromTheHangar();
    driver.WaitUntil([&] { return root.Core() && !root.IsBusy; }, "the battle");
    int finished = 0, lost = 0, destroyed = 0;
    root.OnFinLevelEvent.Subscribe([&](const TutorialArgs&) {
        if (++finished == 1)
            root.OnEndLevel();
    });
    root.OnEndLevelDefEvent.Subscribe([&](const TutorialArgs&) { ++lost; });
    root.CoreDestroyEvent.Subscribe([&](const TutorialArgs&) {
        if (++destroyed == 1)
            root.DestroyCore();
        EXPECT_NE(root.Core(), nullptr);
    });
    root.Core()->SetGameResult(GameResultType::Defeat);
    driver.WaitUntil([&] { return !root.Core() && !root.IsBusy; }, "the result");
    driver.Sleep(3);

    EXPECT_EQ(finished, 1);
    EXPECT_EQ(lost, 1);
    EXPECT_EQ(destroyed, 1);
    EXPECT_EQ(Login::User->FindLevel(root.LastStartConfig().LevelGuid())->DefeatCountTotal, 1);
    EXPECT_EQ(root.NavigationManager().ActivePanel()->Value->Owner().Name, "Result");
    for (const std::string& line : log.Lines())
        EXPECT_THAT(line, testing::Not(StartsWith("E "))) << "no error";
}

// A level's start asks the server with the choice as it was stored; the server brings it into range itself.
TEST_F(LevelRoad, TheChosenFitIsBroughtIntoRangeOnlyWhenItIsUsed)
{
    SignIn();
    BSExtensions::SELECTED_FIT_PROVIDER.SetSelectedFit(99);
    const ScriptedServer gateway({ScriptedServer::Answer(200, R"({"succeeded": false, "message": "no"})")});
    Net::Instance().UserProfileApi->AsynchronousClient = std::make_shared<WebClient::ApiClient>(gateway.Url());
    driver.AllowError("Error in level start");
    Start("lane-1");
    EXPECT_EQ(FatalMessage(), "Error in level start: no");
    EXPECT_THAT(gateway.Requests(),
                ElementsAre(AllOf(StartsWith("POST /api/UserProfile/startLevel "),
                                  testing::EndsWith(R"({"episodeGuid":"episodes/shattered-lane","levelGuid":"lane-1",)"
                                                    R"("fitIndex":99,"staminaCost":2})"))));
    EXPECT_EQ(BSExtensions::SelectedFit(), 99);
    EXPECT_NE(BSExtensions::GetSelectedFit(*Login::User), nullptr);
    EXPECT_EQ(BSExtensions::SelectedFit(), std::ssize(Login::User->ShipFits) - 1);
    BSExtensions::SELECTED_FIT_PROVIDER.SetSelectedFit(-3);
    EXPECT_NE(BSExtensions::GetSelectedFit(*Login::User), nullptr);
    EXPECT_EQ(BSExtensions::SelectedFit(), 0);
    // A player without fits has none to choose, and the model says so.
    const User withoutFits;
    EXPECT_THAT([&] { BSExtensions::GetSelectedFit(withoutFits); },
                testing::ThrowsMessage<GameEngineException>("User don't have any fits"));
    EXPECT_EQ(BSExtensions::SelectedFit(), -1);
}

// A reward waiting to be shown stays waiting through a replay, and leaving the result shows it before the map.
TEST_F(LevelRoad, AWaitingRewardOutlastsAReplayAndComesBeforeTheMap)
{
    SignIn();
    const auto leave = [&] {
        driver.WaitUntil([] { return Bootstrap::Instance->Core() && !Bootstrap::Instance->IsBusy; }, "the battle");
        driver.Tap("PauseButton");
        driver.Tap("PausePanel/Leave");
        driver.WaitFor("Result/Return");
        driver.Sleep(1);
    };
    driver.Tap("Level 1");
    driver.Tap("Hangar/Launch");
    leave();
    auto report = std::make_shared<RewardReport>();
    report->Rewards = {
        {.RewardType = RewardType::Currency, .RewardGuid = "currencies/coins", .OldAmount = 100, .NewAmount = 150}};
    Bootstrap::Instance->RewardReport = report;
    driver.Tap("Result/Replay");
    leave();
    EXPECT_EQ(Bootstrap::Instance->RewardReport, report);
    driver.Tap("Result/Return");
    driver.WaitFor("Reward/Card");
    EXPECT_TRUE(Drive::FindVisible("Reward/Opening").empty()) << "no box to open";
    EXPECT_TRUE(Drive::FindVisible("Level 1").empty()) << "the map comes after the report";
    EXPECT_EQ(Bootstrap::Instance->RewardReport, nullptr);
    driver.Tap("Reward/Continue");
    driver.WaitFor("Level 1");
    EXPECT_FALSE(Bootstrap::Instance->GameStarted);
    // The map starts the history afresh.
    const NavigationManager& navigator = Bootstrap::Instance->NavigationManager();
    driver.WaitUntil([&] { return !navigator.IsBusy(); }, "the map");
    EXPECT_THAT(navigator.History(), ElementsAre(navigator.ActivePanel()));
    EXPECT_EQ(navigator.ActivePanel().Get(), &Engine::Assets::Load<GenericPanelRef>("refs/map"));
}

// A reward report opens over the screen that asked for it, which stays as it is, and closes back onto it.
TEST_F(LevelRoad, ARewardReportOpensOverTheScreenBelowAndLeavesItAsItWas)
{
    SignIn();
    Bootstrap& root = *Bootstrap::Instance;
    const NavigationManager& navigator = root.NavigationManager();
    driver.WaitUntil([&] { return !navigator.IsBusy(); }, "the map");
    const auto map = navigator.ActivePanel();
    const Engine::Ref<Engine::SceneObject> pin = Drive::FindVisible("Level 1").at(0);
    auto report = std::make_shared<RewardReport>();
    report->Rewards = {
        {.RewardType = RewardType::Currency, .RewardGuid = "currencies/coins", .OldAmount = 100, .NewAmount = 150}};
    root.RewardReport = report;

    const Engine::Task<> shown = root.ShowRewardReport();
    driver.WaitFor("Reward/Card");
    EXPECT_EQ(pin.Get(), Drive::FindVisible("Level 1").at(0)) << "the map stays under the report";
    // One that comes while the screen is open waits for the next showing.
    const auto later = std::make_shared<RewardReport>(*report);
    root.RewardReport = later;
    driver.Tap("Reward/Continue");
    driver.WaitUntil([&] { return shown.IsDone(); }, "the report");
    EXPECT_EQ(root.RewardReport, later);
    EXPECT_EQ(navigator.ActivePanel(), map);
    EXPECT_EQ(pin.Get(), Drive::FindVisible("Level 1").at(0)) << "and is not shown anew";
}

// Neither a switch of screens nor a report on the screen loses a report that is asked for meanwhile: it comes next.
TEST_F(LevelRoad, AReportAskedForWhileScreensSwitchOrAnotherIsShownComesNext)
{
    SignIn();
    Bootstrap& root = *Bootstrap::Instance;
    NavigationManager& navigator = root.NavigationManager();
    driver.WaitUntil([&] { return !navigator.IsBusy(); }, "the map");
    auto report = std::make_shared<RewardReport>();
    report->Rewards = {
        {.RewardType = RewardType::Currency, .RewardGuid = "currencies/coins", .OldAmount = 100, .NewAmount = 150}};
    root.RewardReport = report;

    auto& shopRef = Engine::Assets::Load<GenericPanelRef>("refs/shop");
    const auto shop = navigator.Navigate(nullptr, &shopRef, {.PrevHide = ExecutionType::NotExecute});
    ASSERT_TRUE(navigator.IsBusy());
    // The shop asks for it too, as it opens.
    const Engine::Task<> first = root.ShowRewardReport();
    driver.WaitFor("Reward/Card");
    EXPECT_TRUE(shop.IsDone() && !shop.IsFaulted());

    const auto second = std::make_shared<RewardReport>(*report);
    root.RewardReport = second;
    const Engine::Task<> next = root.ShowRewardReport();
    driver.Tap("Reward/Continue");
    driver.WaitUntil([&] { return !root.RewardReport; }, "the second report to be taken");
    driver.WaitFor("Reward/Card");
    driver.Tap("Reward/Continue");
    Await(first);
    Await(next);
    EXPECT_EQ(navigator.ActivePanel().Get(), &shopRef);
}
}
