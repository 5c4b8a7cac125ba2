#include "engine/input/Input.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Scene.h"
#include "engine/text/WorldText.h"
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

// While the tutorial blocks other levels, the level that it waits to see won can be played as long as it is not.
TEST_F(MapOnScreen, TheTutorialLetsTheLevelThatItAwaitsBePlayedUntilItIsWon)
{
    Tutorial().IsBlockingOtherLevels = true;
    Tutorial().ActiveNeedNodeGuid = Lane(2);
    Tutorial().NeedCompletedNodeGuid = Lane(1);
    driver.Tap("Level 1");
    driver.WaitFor("Hangar/Launch");
}
}
