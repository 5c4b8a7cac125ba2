#include "app/Bootstrap.h"
#include "data-assets/audio/AudioRef.h"
#include "engine/input/Input.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Time.h"
#include "engine/text/WorldText.h"
#include "model/battle/enemies/LevelConfig.h"
#include "screens/map/nodes/EpisodeLink.h"
#include "screens/map/nodes/SupportPlace.h"
#include "tests/screens/map/MapOnScreen.h"

namespace Game
{
namespace
{
// The icons stay in place and are switched on and off.
bool IconShown(Drive::Driver& driver, int level, const std::string& icon)
{
    const auto target = Utility::Format("Level {0}/{1}", level, icon);
    return driver.WaitFor(target).Get<Engine::SpriteRenderer>()->IsEnabled();
}

std::string PinOf(Drive::Driver& driver, int level)
{
    return std::string(
        driver.WaitFor(Utility::Format("Level {0}/Pin", level)).Get<Engine::SpriteRenderer>()->Sprite.Path());
}
}

// A played level, the next one and one that was never reached: only the last looks different.
TEST_F(MapOnScreen, EveryOpenPinLooksTheSame)
{
    WinLevels(1, 3);
    Rebuild();
    EXPECT_EQ(PinOf(driver, 1), "art/map/pin-open");
    EXPECT_EQ(PinOf(driver, 4), "art/map/pin-open");
    EXPECT_EQ(PinOf(driver, 6), "art/map/pin-locked");
}

TEST_F(MapOnScreen, PinsShowTheBoxesAndKeysThatWaitOnThem)
{
    WinLevels(1, 3);
    Rebuild();
    EXPECT_FALSE(IconShown(driver, 2, "Box"));

    // A first reward that found no free slot still waits on its level.
    (*Login::User->Levels.Find(Lane(2)))->MainRewardReceived = false;
    Rebuild();
    EXPECT_TRUE(IconShown(driver, 2, "Box"));
    EXPECT_FALSE(IconShown(driver, 1, "Box") || IconShown(driver, 3, "Box"));
    // It stands at its full size at once, with no chest to fly it in.
    const auto boxScale = [&](int level) {
        return driver.WaitFor(Utility::Format("Level {0}/Box", level)).LocalScale();
    };
    EXPECT_EQ(boxScale(2), boxScale(1));

    launcher.Pass(Utility::TimeSpan::FromSeconds(600));
    Rebuild();
    SupportPlace& chest = *driver.WaitFor("SP 1").Get<SupportPlace>();
    Map().OpenSupportPlaceFree(chest.UpdateInfo(), {});
    driver.WaitFor("SP 1/KeyBar");
    driver.Sleep(1.5f);

    std::set<std::string> holders;
    for (const auto& key : chest.Info().SupportPlaceProgress->LevelKeys)
        holders.insert(Map().NameOfNode(key.LevelNodeGuid));
    ASSERT_FALSE(holders.empty());
    for (int level = 1; level <= 6; ++level)
        EXPECT_EQ(IconShown(driver, level, "Key"), holders.contains(std::to_string(level))) << level;

    // A box that the chest left on a level shows there, played or not.
    EXPECT_FALSE(IconShown(driver, 5, "Box"));
    chest.Info().SupportPlaceProgress->LevelsWithLB.push_back(LaneGuid(5));
    Rebuild();
    EXPECT_TRUE(IconShown(driver, 5, "Box"));
}

// Locked pins keep their numbers to themselves, all but the one listed after the level to play.
TEST_F(MapOnScreen, OnlyTheLockedPinAfterTheLevelToPlayShowsItsNumber)
{
    const auto numberShown = [&](int level) {
        return driver.WaitFor(Utility::Format("Level {0}/Number", level)).Get<Engine::WorldText>()->IsEnabled();
    };
    EXPECT_TRUE(numberShown(1) && numberShown(2));
    EXPECT_FALSE(numberShown(3));
    WinLevels(1, 1);
    Rebuild();
    EXPECT_TRUE(numberShown(3));
    EXPECT_FALSE(numberShown(4));
    // A refresh of the states, as after a chest's keys have flown, keeps the number where it was.
    Map().NodesReinit();
    EXPECT_TRUE(numberShown(3));
    EXPECT_FALSE(numberShown(4));
}

// The gate to the next episode waits unseen until the last level is won; then its arrows blink and it leads on.
TEST_F(MapOnScreen, TheGateAppearsAfterTheLastLevelAndLeadsToTheNextEpisode)
{
    EXPECT_FALSE(IsShown("EpisodeLink forward"));
    auto progress = std::make_shared<GameEngine::LevelProgress>();
    progress->GUID = Lane(10);
    progress->Completed = true;
    Login::User->Levels[Lane(10)] = progress;
    Rebuild();
    EXPECT_EQ(Map().ActiveGraph->AssetGuid, "episodes/hive-drift");
    Map().SetEpisode("episodes/shattered-lane");

    const Engine::SceneObject& gate = driver.WaitFor("EpisodeLink forward");
    float brightest = 0;
    for (int frame = 0; frame < 120; ++frame, driver.Step())
        brightest = std::max(brightest, gate.Find("First")->Get<Engine::SpriteRenderer>()->Color.A);
    EXPECT_GT(brightest, 0.5f);

    driver.Tap("EpisodeLink forward");
    EXPECT_EQ(Map().ActiveGraph->AssetGuid, "episodes/hive-drift");
    driver.Tap("Level 11");
    driver.WaitFor("Hangar/Launch");
}

// The arrows light one after the other, stay lit for a while, and go out in the same order.
TEST_F(MapOnScreen, TheGatesArrowsLightInTurnHoldAndGoOutInTurn)
{
    auto progress = std::make_shared<GameEngine::LevelProgress>();
    progress->GUID = Lane(10);
    progress->Completed = true;
    Login::User->Levels[Lane(10)] = progress;
    Rebuild();
    Map().SetEpisode("episodes/shattered-lane");
    const Engine::SceneObject& gate = driver.WaitFor("EpisodeLink forward");
    const char* arrows[] = {"First", "Second", "Third"};
    double lit[3] = {-1, -1, -1}, out[3] = {-1, -1, -1};
    for (int frame = 0; frame < 300; ++frame, driver.Step())
        for (int i = 0; i < 3; ++i)
        {
            const float alpha = gate.Find(std::string("Arrows/") + arrows[i])->Get<Engine::SpriteRenderer>()->Color.A;
            if (lit[i] < 0 && alpha > 0.999f)
                lit[i] = Engine::Time::Now();
            else if (lit[i] >= 0 && out[i] < 0 && alpha < 0.001f)
                out[i] = Engine::Time::Now();
        }
    // Each takes 0.2 s and then waits 0.02 s; all of them hold for 0.5 s.
    EXPECT_NEAR(lit[1] - lit[0], 0.22, 0.04);
    EXPECT_NEAR(lit[2] - lit[1], 0.22, 0.04);
    EXPECT_NEAR(out[0] - lit[2], 0.02 + 0.5 + 0.2, 0.04);
    EXPECT_NEAR(out[2] - out[1], 0.22, 0.04);
}

// A gate takes its look when it is built; a refresh of its state changes nothing on screen.
TEST_F(MapOnScreen, AGateKeepsItsLookThroughARefresh)
{
    EpisodeLink* gate = nullptr;
    for (EpisodeLink* link : Engine::Scene::Root().GetAllInChildren<EpisodeLink>(true))
        if (link->Owner().Name == "EpisodeLink forward")
            gate = link;
    ASSERT_NE(gate, nullptr);
    ASSERT_FALSE(gate->Owner().IsActiveSelf());
    auto open = std::make_shared<MapTree::MapTreeGraph::NodeState>();
    open->Visible = open->Unlocked = true;
    gate->ReInit(open);
    driver.Step();
    EXPECT_FALSE(gate->Owner().IsActiveSelf());
    EXPECT_EQ(gate->NodeState, open);
}

// The level to play carries the arrow and the larger number; an open pin grows under the pointer, a locked one does
// not.
TEST_F(MapOnScreen, TheLevelToPlayStandsOutAndOpenPinsGrowUnderThePointer)
{
    WinLevels(1, 1);
    Rebuild();
    const auto arrow = [&](int level) { return IconShown(driver, level, "Arrow"); };
    const auto size = [&](int level) {
        return driver.WaitFor(Utility::Format("Level {0}/Number", level)).Get<Engine::WorldText>()->Style.Size;
    };
    EXPECT_TRUE(arrow(2));
    EXPECT_FALSE(arrow(1) || arrow(3));
    EXPECT_GT(size(2), size(1));

    const auto hovered = [&](int level) {
        const std::string pin = Utility::Format("Level {0}", level);
        Engine::Input::Push({Engine::InputEvent::Kind::MouseMove, driver.Aim(pin)});
        driver.Step();
        return driver.WaitFor(pin).Find("Visual")->LocalScale().x;
    };
    EXPECT_NEAR(hovered(1), 1.1f, 0.001f);
    EXPECT_NEAR(hovered(3), 1, 0.001f);
}

// The level to play swells and shrinks, then rests, over and over: 0.3 s up, 0.6 s down, 0.3 s of rest.
TEST_F(MapOnScreen, TheLevelToPlayPulsesWithAPauseBetweenBeats)
{
    WinLevels(1, 1);
    Rebuild();
    const Engine::SceneObject& pulse = *driver.WaitFor("Level 2").Find("Visual/Pulse");
    float most = 1, before = pulse.LocalScale().x, last = before;
    std::vector<double> peaks;
    for (int frame = 0; frame < 300; ++frame, driver.Step())
    {
        const float now = pulse.LocalScale().x;
        most = std::max(most, now);
        if (last > before && last > now)
            peaks.push_back(Engine::Time::Now());
        before = last;
        last = now;
    }
    EXPECT_NEAR(most, 1.12f, 0.005f);
    ASSERT_GE(peaks.size(), 3u);
    for (std::size_t i = 1; i < peaks.size(); ++i)
        EXPECT_NEAR(peaks[i] - peaks[i - 1], 0.3 + 0.6 + 0.3, 0.04) << i;
}

// A refresh of the map's states leaves the pulse of the level to play on its beat.
TEST_F(MapOnScreen, ARefreshKeepsThePulseOfTheLevelToPlayOnItsBeat)
{
    WinLevels(1, 1);
    Rebuild();
    const Engine::SceneObject& pulse = *driver.WaitFor("Level 2").Find("Visual/Pulse");
    float before = pulse.LocalScale().x, last = before;
    std::vector<double> peaks;
    for (int frame = 0; frame < 300; ++frame, driver.Step())
    {
        const float now = pulse.LocalScale().x;
        if (last > before && last > now)
            peaks.push_back(Engine::Time::Now());
        before = last;
        last = now;
        if (peaks.size() == 1 && Engine::Time::Now() - peaks[0] > 0.1 && Engine::Time::Now() - peaks[0] < 0.12)
            Map().NodesReinit();
    }
    ASSERT_GE(peaks.size(), 3u);
    for (std::size_t i = 1; i < peaks.size(); ++i)
        EXPECT_NEAR(peaks[i] - peaks[i - 1], 0.3 + 0.6 + 0.3, 0.04) << i;
}

// The level that a pin starts knows its name, its node and how the player stands with it.
TEST_F(MapOnScreen, APinStartsItsLevelWithTheNodesNameAndState)
{
    WinLevels(1, 2);
    (*Login::User->Levels.Find(Lane(2)))->MainRewardReceived = false;
    Rebuild();
    driver.Tap("Level 2");
    driver.Tap("Hangar/Launch");
    driver.WaitUntil([] { return Bootstrap::Instance->Core() && !Bootstrap::Instance->IsBusy; }, "the battle");
    const GameEngine::LevelConfig& level = *Bootstrap::Instance->LastStartConfig().LevelConfig;
    EXPECT_EQ(std::tuple(level.Title, level.LevelNodeGuid), std::tuple(Map().NameOfNode(LaneGuid(2)), "lane-2"));
    ASSERT_TRUE(level.NodeState);
    EXPECT_EQ(std::tuple(level.NodeState->Completed, level.NodeState->MainRewardReceived), std::tuple(true, false));
}

// A locked pin only says no.
TEST_F(MapOnScreen, ATapOnALockedPinOnlySoundsItsRefusal)
{
    std::vector<std::string> played;
    const auto output = std::exchange(
        AudioRef::Output, [&](auto, const AudioRef::Sound& sound, auto) { played.emplace_back(sound.Clip.Path()); });
    driver.Tap("Level 3");
    driver.Sleep(1);
    AudioRef::Output = output;
    EXPECT_THAT(played, testing::ElementsAre("sounds/ui/deny"));
    EXPECT_FALSE(IsShown("Hangar"));
    EXPECT_FALSE(IsShown("Level 3/Bubble/Note"));
}

// While the tutorial blocks other levels, the level that it waits to see won can be played as long as it is not.
TEST_F(MapOnScreen, TheTutorialLetsTheLevelThatItAwaitsBePlayedUntilItIsWon)
{
    Tutorial().IsBlockingOtherLevels = true;
    Tutorial().ActiveNeedNodeGuid = Lane(2);
    Tutorial().NeedCompletedNodeGuid = Lane(1);
    driver.Tap("Level 1");
    driver.WaitFor("Hangar/Launch");
}

// The level that the tutorial points at can always be played, also when it is the awaited one and already won.
TEST_F(MapOnScreen, TheLevelThatTheTutorialPointsAtPlaysEvenWhenItIsTheAwaitedOneAndWon)
{
    WinLevels(1, 1);
    Tutorial().IsBlockingOtherLevels = true;
    Tutorial().ActiveNeedNodeGuid = Lane(1);
    Tutorial().NeedCompletedNodeGuid = Lane(1);
    driver.Tap("Level 1");
    driver.WaitFor("Hangar/Launch");
}
}
