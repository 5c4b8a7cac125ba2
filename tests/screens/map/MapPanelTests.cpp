#include "app/Bootstrap.h"
#include "app/desktop/LocalServer.h"
#include "app/session/Net.h"
#include "backend-client/client/ApiClient.h"
#include "data-assets/map/MapTreeGraph.h"
#include "engine/input/Input.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Frame.h"
#include "engine/scene/Time.h"
#include "engine/widgets/Box.h"
#include "engine/widgets/Control.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/Label.h"
#include "model/meta/database/Database.h"
#include "model/meta/inventory/StaminaCurrencyItem.h"
#include "model/meta/rewards/RandomRewardPlace.h"
#include "screens/map/MapContentPanel.h"
#include "screens/map/MapPanelData.h"
#include "screens/map/nodes/SupportPlace.h"
#include "screens/map/UIMapUtils.h"
#include "tests/backend-client/ScriptedServer.h"
#include "tests/screens/map/MapOnScreen.h"
#include "ui/dialogs/Busy.h"
#include "ui/localization/CLocalizeDB.h"
#include "ui/navigation/NavigationManager.h"

namespace Game
{
using namespace GameEngine;
using Engine::Input;
using Kind = Engine::InputEvent::Kind;

constexpr float Close = 0.001f;

TEST_F(MapOnScreen, ADragMovesTheNodesInPerspectiveAndGlidesOn)
{
    const float start = HeightOf("Level 3");
    const float focus = Map().MapPanelData().focusedCoordY;
    const float fingerY = 900 - 100 * (start - focus);
    const Engine::SceneObject& pin = driver.WaitFor("Level 3");
    EXPECT_LT(pin.LocalScale().x, 1);

    driver.Press({560, 900});
    driver.MoveTo({560, fingerY});
    EXPECT_NEAR(HeightOf("Level 3"), focus, Close);
    EXPECT_NEAR(pin.LocalScale().x, 1, Close);

    Input::Push({Kind::TouchUp, {560, fingerY - 10}});
    driver.Sleep(0.1f);
    const float gliding = HeightOf("Level 3");
    EXPECT_LT(gliding, focus - 0.2f);

    // The tutorial freezes a glide, and holds off drags meanwhile; the glide then goes on and dies out.
    Tutorial().IsBlockingMap = true;
    driver.Sleep(0.5f);
    EXPECT_EQ(HeightOf("Level 3"), gliding);
    driver.Press({560, 900});
    driver.MoveTo({560, 700});
    driver.Release();
    EXPECT_EQ(HeightOf("Level 3"), gliding);
    Tutorial().IsBlockingMap = false;
    driver.Sleep(3);
    const float rest = HeightOf("Level 3");
    EXPECT_LT(rest, gliding);
    driver.Sleep(0.5f);
    EXPECT_EQ(HeightOf("Level 3"), rest);

    // A release in a frame that takes no time gives no speed.
    driver.Press({560, 900});
    Input::Push({Kind::TouchUp, {560, 800}});
    Engine::Frame::Run(0);
    driver.Sleep(0.2f);
    EXPECT_EQ(HeightOf("Level 3"), rest);
}

// Views shrink and move to the middle towards the eye, where they stop at a floor; a glide loses its speed by a fixed
// factor for each tenth of a second.
TEST_F(MapOnScreen, ViewsShrinkTowardsTheEyeAndAGlideSlowsByAFixedFactor)
{
    const MapPanelData& data = Map().MapPanelData();
    const float focus = data.focusedCoordY, depth = data.eyeHeight - focus;
    struct Case
    {
        float boardY, y, x, scale;
    };
    for (const auto& [boardY, y, x, scale] : {Case{0, focus, 2, 1},
                                              {-1, focus + 1, 2, 1},
                                              {0, focus + depth, 0, 0.01f},
                                              {0, focus + 2 * depth, -2, 0.01f},
                                              {0, focus - depth / 2, 3, 1.5f}})
    {
        const auto placement = Map().MapContentPanel().ContentScaleUpdate(boardY, {2, y});
        EXPECT_NEAR(placement.Position.x, x, Close) << y;
        EXPECT_EQ(placement.Position.y, y);
        EXPECT_NEAR(placement.Scale, scale, Close) << y;
    }

    driver.Press({560, 900});
    driver.MoveTo({560, 700});
    Input::Push({Kind::TouchUp, {560, 650}});
    driver.Step(); // the release gives the speed, which moves the board from the next frame on
    std::vector<float> heights;
    for (int frame = 0; frame < 4; ++frame, driver.Step())
        heights.push_back(HeightOf("Level 3"));
    const float perFrame = std::pow(0.7f, 10 * Engine::Time::Delta());
    for (int frame = 2; frame < 4; ++frame)
        EXPECT_NEAR((heights[frame] - heights[frame - 1]) / (heights[frame - 1] - heights[frame - 2]), perFrame, 0.01f)
            << frame;
}

// A release too slow to glide still moves the board by that one frame's speed, and then it rests.
TEST_F(MapOnScreen, AReleaseTooSlowToGlideMovesTheBoardOnce)
{
    const Engine::SceneObject& board = driver.WaitFor("Picture/Nodes");
    driver.Press({560, 900});
    driver.MoveTo({560, 800});
    Input::Push({Kind::TouchUp, {560, 799.9f}});
    driver.Step();
    std::vector<float> heights;
    for (int frame = 0; frame < 4; ++frame, driver.Step())
        heights.push_back(board.LocalPosition().y);
    EXPECT_NE(heights[1], heights[0]);
    EXPECT_EQ(heights[2], heights[1]);
    EXPECT_EQ(heights[3], heights[2]);
}

TEST_F(MapOnScreen, TheMouseDragsTheMapOnlyFromAPressOnIt)
{
    const auto dragDownFrom = [&](float y) {
        const float before = HeightOf("Level 1");
        for (const auto& [kind, dy] :
             {std::pair(Kind::MouseMove, 0), {Kind::MouseDown, 0}, {Kind::MouseMove, 200}, {Kind::MouseUp, 200}})
        {
            Input::Push({kind, {360, y - dy}});
            driver.Step();
        }
        return before - HeightOf("Level 1");
    };

    EXPECT_EQ(dragDownFrom(1275), 0); // the top bar
    EXPECT_NEAR(dragDownFrom(400), 2, Close);

    // A finger that lifts while the tutorial holds the map still has ended its drag all the same.
    Input::Push({Kind::MouseDown, {360, 400}});
    driver.Step();
    Tutorial().IsBlockingMap = true;
    Input::Push({Kind::MouseUp, {360, 400}});
    driver.Step();
    Tutorial().IsBlockingMap = false;
    EXPECT_EQ(dragDownFrom(1275), 0);
}

// The board stops a margin beyond the entry and the exit, and moves sideways only a little either way. The screen
// adds a 12.8th of the touch zone's height (12.8) to a margin of -3.2, and takes 0.6 more off at the entry's end.
TEST_F(MapOnScreen, TheBoardStopsAMarginBeyondTheEntryAndTheExit)
{
    const Engine::SceneObject& board = driver.WaitFor("Picture/Nodes");
    MapContentPanel& content = Map().MapContentPanel();
    const float entry = Map().ActiveGraph->EntryNode()->Pos.y, exit = Map().ActiveGraph->ExitNode()->Pos.y;
    const float highest = -3.2f + std::abs(std::abs(entry) - 1) - 0.6f, lowest = -std::abs(exit + 1) + 3.2f;
    struct Case
    {
        float shift, y;
    };
    for (const auto& [shift, y] : {Case{-100, highest},
                                   {-highest, highest},
                                   {-highest + 0.5f, highest - 0.5f},
                                   {-lowest, lowest},
                                   {-lowest + 0.5f, lowest},
                                   {100, lowest}})
    {
        content.ShiftPosition(shift);
        EXPECT_NEAR(board.LocalPosition().y, y, Close) << shift;
        EXPECT_EQ(board.LocalPosition().x, 0) << shift;
    }

    content.UpdatePosition(5, 100);
    EXPECT_NEAR(board.LocalPosition().x, 0.4f, Close);
    EXPECT_NEAR(board.LocalPosition().y, highest, Close);
    content.UpdatePosition(-0.3f, -0.5f);
    EXPECT_NEAR(board.LocalPosition().x, 0.1f, Close);
    EXPECT_NEAR(board.LocalPosition().y, highest - 0.5f, Close);
    content.UpdatePosition(-5, -100);
    EXPECT_NEAR(board.LocalPosition().x, -0.4f, Close);
    EXPECT_NEAR(board.LocalPosition().y, lowest, Close);
}

TEST_F(MapOnScreen, ScrollsToWhatThePlayerWantsNext)
{
    const float focus = Map().MapPanelData().focusedCoordY;
    const auto comeBackFrom = [&](int level, GameResultType result) {
        Map().SetActiveNodeConfig(Map().EpisodeConfig->TryFind<LevelNodeConfig>(LaneGuid(level)));
        Map().LastPlayingResult = result;
        Rebuild();
    };

    WinLevels(1, 5);
    EXPECT_TRUE(Map().IsNeedUpdate());
    Rebuild();
    EXPECT_FALSE(Map().IsNeedUpdate());
    EXPECT_EQ(UIMapUtils::GetActiveLevel().nodeGuid, Lane(6));
    EXPECT_NEAR(HeightOf("Level 6"), focus, Close);

    // An open chest goes before the next level, but not on the way back from a battle.
    launcher.Pass(Utility::TimeSpan::FromSeconds(600));
    Rebuild();
    EXPECT_NEAR(HeightOf("SP 1"), focus, Close);
    comeBackFrom(6, GameResultType::Defeat);
    EXPECT_NEAR(HeightOf("Level 6"), focus, Close);
    comeBackFrom(3, GameResultType::Defeat);
    EXPECT_NEAR(HeightOf("Level 3"), focus, Close);
    comeBackFrom(3, GameResultType::Win);
    EXPECT_NEAR(HeightOf("Level 4"), focus, Close);
    // Shown again before the level was played, the map still knows it only as started.
    EXPECT_EQ(Map().LastPlayingResult, GameResultType::Defeat);
    Map().SetActiveNodeConfig(Map().EpisodeConfig->TryFind<LevelNodeConfig>(LaneGuid(3)));
    Rebuild();
    EXPECT_NEAR(HeightOf("Level 3"), focus, Close);
    // A replay goes before the level to play, also when that one was started too.
    Map().SetActiveNodeConfig(Map().EpisodeConfig->TryFind<LevelNodeConfig>(LaneGuid(6)));
    comeBackFrom(2, GameResultType::Defeat);
    EXPECT_NEAR(HeightOf("Level 2"), focus, Close);

    // A chest with its reward ready goes first too, and the tutorial hears of it at every show.
    SupportPlace& chest = *driver.WaitFor("SP 1").Get<SupportPlace>();
    Map().OpenSupportPlaceFree(chest.UpdateInfo(), {});
    driver.WaitFor("SP 1/KeyBar");
    driver.Sleep(1.5f);
    WinTheKeyLevels(chest);
    driver.Sleep(0.1f);

    int ready = 0;
    const auto counting = Map().SPRewardReadyAction.Subscribe([&](const TutorialArgs&) { ++ready; });
    Rebuild();
    EXPECT_EQ(driver.WaitFor("SP 1").Get<SupportPlace>()->State(), SupportPlaceState::RewardReady);
    EXPECT_NEAR(HeightOf("SP 1"), focus, Close);
    EXPECT_EQ(ready, 1);
    comeBackFrom(6, GameResultType::Defeat);
    EXPECT_NEAR(HeightOf("Level 6"), focus, Close);
    EXPECT_EQ(ready, 2);
    Map().SPRewardReadyAction.Unsubscribe(counting);
}

// A win on the level of the highest order has no level after it to show: the map comes back to that level, as near as
// its bounds let it.
TEST_F(MapOnScreen, AWinOnTheLastLevelComesBackToIt)
{
    WinLevels(1, 10);
    Map().SetEpisode("episodes/shattered-lane");
    const Engine::SceneObject& board = driver.WaitFor("Picture/Nodes");
    const auto last = Map().EpisodeConfig->TryFind<LevelNodeConfig>(LaneGuid(10));
    Map().MapContentPanel().ShiftPosition(Map().ActiveGraph->FindNode(LaneGuid(10))->Pos.y -
                                          Map().MapPanelData().focusedCoordY);
    const float onLast = board.LocalPosition().y;
    Map().MapContentPanel().ShiftPosition(0);
    ASSERT_NE(board.LocalPosition().y, onLast);

    Map().SetActiveNodeConfig(last);
    Map().LastPlayingResult = GameResultType::Win;
    Rebuild();
    EXPECT_EQ(board.LocalPosition().y, onLast);
}

// A replay of a level that has no place on the shown map gives the map no focus; the next show has its own again.
TEST_F(MapOnScreen, AReplayOfALevelFromAnotherMapLeavesTheFocusToTheNextShow)
{
    WinLevels(1, 5);
    Rebuild();
    const auto elsewhere = Database::Get<EpisodeConfig>("episodes/hive-drift")->TryFind<LevelNodeConfig>("hive-1");
    ASSERT_NE(elsewhere, nullptr);
    Map().SetActiveNodeConfig(elsewhere);
    Map().LastPlayingResult = GameResultType::Defeat;
    Rebuild();
    Rebuild();
    EXPECT_NEAR(HeightOf("Level 6"), Map().MapPanelData().focusedCoordY, Close);
}

// A map with nothing left to play stays where it starts, and still knows the level that it last singled out. Its gate
// blinks all the same.
TEST_F(MapOnScreen, WithNothingToPlayTheMapStaysAtItsStart)
{
    WinLevels(1, 10);
    Drive::Win(driver, "lane-6a");
    Rebuild();
    const MapTree::BaseNode* earlier = Map().HighLightedNode;
    ASSERT_NE(earlier, nullptr);
    MapTree::MapTreeGraph& lane = *UIMapUtils::FindEpisode("episodes/shattered-lane");
    std::vector<MapTree::EpisodeLinkNode*> dimmed;
    for (MapTree::EpisodeLinkNode* link : lane.GetNodes<MapTree::EpisodeLinkNode>())
        if (std::exchange(link->Highlight, false))
            dimmed.push_back(link);
    ASSERT_FALSE(dimmed.empty());

    Map().SetEpisode(lane);
    driver.Step();
    const Engine::SceneObject& board = driver.WaitFor("Picture/Nodes");
    const float shown = board.LocalPosition().y;
    Map().MapContentPanel().ShiftPosition(0);
    EXPECT_EQ(board.LocalPosition().y, shown);
    EXPECT_EQ(Map().HighLightedNode, earlier);

    const Engine::SceneObject& gate = driver.WaitFor("EpisodeLink forward");
    float brightest = 0;
    for (int frame = 0; frame < 120; ++frame, driver.Step())
        brightest = std::max(brightest, gate.Find("First")->Get<Engine::SpriteRenderer>()->Color.A);
    EXPECT_GT(brightest, 0.5f);
    for (MapTree::EpisodeLinkNode* link : dimmed)
        link->Highlight = true;
}

// After the last level of an episode comes the first of the next; after the last of all, nothing.
TEST_F(MapOnScreen, TheLevelToPlayGoesOnIntoTheNextEpisodeAndEndsAfterTheLast)
{
    const auto complete = [](const NodeGuid& guid) {
        auto progress = std::make_shared<LevelProgress>();
        progress->GUID = guid;
        progress->Completed = true;
        Login::User->Levels[guid] = progress;
    };

    // An episode is entered at its level of order 10, and through no other.
    const auto renumber = [](const std::string& episode, const std::string& level, int order) {
        MapTree::MapTreeGraph& graph = *UIMapUtils::FindEpisode(episode);
        graph.FindNode<MapTree::LevelNode>(level)->Order = order;
        graph.Unwrap();
    };
    renumber("episodes/shattered-lane", "lane-1", 5);
    EXPECT_FALSE(UIMapUtils::GetActiveLevel().nodeConfig);
    EXPECT_EQ(UIMapUtils::GetActiveEpisod()->AssetGuid, "episodes/shattered-lane");
    renumber("episodes/shattered-lane", "lane-1", 10);

    EXPECT_EQ(UIMapUtils::GetActiveLevel().nodeGuid, Lane(1));
    complete(Lane(10));
    renumber("episodes/hive-drift", "hive-1", 11);
    SActiveLevel next;
    EXPECT_FALSE(UIMapUtils::TryGetFirstLevelFromNextEpisod(
        Database::Get<EpisodeConfig>("episodes/shattered-lane")->Order, next));
    EXPECT_FALSE(next.nodeConfig || next.epConfig);
    renumber("episodes/hive-drift", "hive-1", 10);
    EXPECT_EQ(UIMapUtils::GetActiveLevel().nodeGuid, (NodeGuid{"episodes/hive-drift", "hive-1"}));
    EXPECT_EQ(UIMapUtils::GetActiveEpisod()->AssetGuid, "episodes/hive-drift");

    complete({"episodes/unwoven-void", "void-10"});
    const SActiveLevel none = UIMapUtils::GetActiveLevel();
    EXPECT_FALSE(none.nodeConfig || none.epConfig);
    EXPECT_EQ(UIMapUtils::GetActiveEpisod()->AssetGuid, "episodes/shattered-lane");
}

// The wheel's corner lights up while a draw is ready, and otherwise counts down to the next free spin.
TEST_F(MapOnScreen, TheWheelsCornerShowsAReadyDrawOrTheTimeToTheNextSpin)
{
    // It waits for its condition, which is looked at on each show.
    EXPECT_FALSE(IsShown("WheelCorner"));
    WinLevels(1, 5);
    EXPECT_FALSE(IsShown("WheelCorner"));
    Rebuild();
    EXPECT_TRUE(IsShown("WheelCorner"));
    const auto part = [&](const char* name) {
        return driver.WaitFor(Utility::Format("WheelCorner/{0}", name)).Get<Engine::Image>();
    };
    const auto ready = [&] {
        driver.Step();
        EXPECT_EQ(part("Ad")->IsEnabled(), part("Glow")->IsEnabled());
        EXPECT_NE(driver.WaitFor("WheelCorner/Timer").Get<Engine::Label>()->IsEnabled(), part("Glow")->IsEnabled());
        return part("Glow")->IsEnabled();
    };
    const auto spins = Inventory().GetValue<CurrencyItem>("currencies/spins");
    RandomRewardPlaceSpan& span = *Login::User->RandomRewardPlaceSpan;

    spins->Dec(spins->Quantity(), false);
    EXPECT_TRUE(ready()); // a paid draw is left
    span.PaidBuyCount = 3;
    EXPECT_FALSE(ready());
    EXPECT_EQ(part("Face")->Sprite.Path(), "art/kit/button-square-dark");
    EXPECT_THAT(driver.WaitFor("WheelCorner/Timer").Get<Engine::Label>()->Text, testing::HasSubstr("<mspace=20>"));
    spins->Inc(spins->MaxValue(), false);
    EXPECT_TRUE(ready());
    EXPECT_EQ(part("Face")->Sprite.Path(), "art/kit/button-square");

    // A draw that the server has not laid out leaves the corner as it was, and the button says why it waits.
    span.RewardsIndexes.clear();
    EXPECT_TRUE(ready());
    driver.Tap("WheelCorner/Face");
    EXPECT_EQ(Drive::TextWithin(driver.WaitFor("WheelCorner/Popup")),
              CLocalizeDB::GetLocalizedTextValueWithNoLocal("UnavailableLocale"));
    driver.Sleep(1);
    EXPECT_FALSE(IsShown("Carousel"));
}

// Only an animated show ends with the closing step, which calls the callback; an instant one is in place at once.
TEST_F(MapOnScreen, OnlyAnAnimatedShowRunsItsClosingStep)
{
    int calls = 0;
    const auto instant = Map().SetVisible(true, [&] { ++calls; }, true);
    EXPECT_TRUE(instant.IsDone());
    EXPECT_EQ(calls, 0);
    Await(Map().SetVisible(true, [&] { ++calls; }, false));
    EXPECT_EQ(calls, 1);
}

// A show or hide that comes while another is under way has the last word: the one it cuts short does not finish later
// and undo it, neither its closing step nor its fade.
TEST_F(MapOnScreen, AShowOrHideThatCutsAnotherShortHasTheLastWord)
{
    struct Case
    {
        bool firstVisible;
        int frames;
        bool secondVisible, secondInstant;
    };
    for (const auto& [firstVisible, frames, secondVisible, secondInstant] :
         {Case{false, 0, true, true}, {false, 5, true, false}, {true, 5, false, false}})
    {
        SCOPED_TRACE(frames);
        int cutShort = 0;
        const auto first = Map().SetVisible(firstVisible, [&] { ++cutShort; });
        for (int frame = 0; frame < frames; ++frame)
            driver.Step();
        const auto second = Map().SetVisible(secondVisible, {}, secondInstant);
        driver.Sleep(1);
        EXPECT_TRUE(first.IsDone() && second.IsDone());
        EXPECT_EQ(cutShort, 0);
        EXPECT_EQ(Map().Owner().IsActive(), secondVisible);
        EXPECT_EQ(Map().MapContentPanel().Enabled, secondVisible && !secondInstant);
        EXPECT_EQ(Map().Owner().Find("Stage")->LocalPosition().y,
                  secondVisible ? Map().MapPanelData().showPosY : Map().MapPanelData().hidePosY);
        // The fade that was cut short does not go on to take the picture away.
        if (secondVisible)
            EXPECT_EQ(Map().Owner().Find("Stage/Picture/Backdrop")->Get<Engine::SpriteRenderer>()->Color.A, 1);
        if (!secondVisible)
            Rebuild();
    }
}

// A view that the scene has taken away is passed over by the map's own rounds of its views.
TEST_F(MapOnScreen, AViewThatIsGoneIsPassedOver)
{
    driver.WaitFor("Level 3").Destroy();
    driver.WaitFor("SP 1").Destroy();
    driver.Step();
    MapTree::BaseNode* node = nullptr;
    BaseMapNode* view = nullptr;
    EXPECT_FALSE(Map().TryFindNode(LaneGuid(3), node, view));
    EXPECT_NE(node, nullptr) << "the node is still on the map";

    driver.Press({560, 900});
    driver.MoveTo({560, 700});
    driver.Release();
    Await(Map().SetVisible(false));
    Rebuild();
    EXPECT_TRUE(IsShown("Level 3"));
    EXPECT_TRUE(IsShown("SP 1"));
    EXPECT_TRUE(Map().TryFindNode(LaneGuid(3), node, view));
}

TEST_F(MapOnScreen, TheTutorialHidesAndBlocksLevels)
{
    WinLevels(1, 1);
    Tutorial().IsFogOfWar = true;
    Tutorial().ActiveNeedNodeGuid = Lane(2);
    Rebuild();
    EXPECT_TRUE(IsShown("Level 1") && IsShown("Level 2"));
    EXPECT_FALSE(IsShown("Level 3"));

    Tutorial().IsCheckCompletedLevel = true;
    Tutorial().NeedCompletedNodeGuid = Lane(1);
    Tutorial().IsBlockingOtherLevels = true;
    Rebuild();
    EXPECT_TRUE(IsShown("Level 3"));
    // While the awaited level has been played but not won, the one to play after it stays in the fog, and only it.
    const auto awaited = Login::User->FindLevel(Lane(1));
    awaited->Completed = false;
    Rebuild();
    EXPECT_TRUE(IsShown("Level 1") && IsShown("Level 3"));
    EXPECT_FALSE(IsShown("Level 2"));
    awaited->Completed = true;
    Rebuild();
    driver.Tap("Level 1");
    EXPECT_EQ(Drive::TextWithin(driver.WaitFor("Level 1/Bubble")), "First, play level 2");

    // A level of another map has no name here.
    Tutorial().ActiveNeedNodeGuid = {"episodes/hive-drift", "hive-1"};
    driver.Tap("Level 2");
    EXPECT_EQ(driver.WaitFor("Level 2/Bubble/Note").Get<Engine::Label>()->Text, "First, play level ");
    Tutorial().ActiveNeedNodeGuid = Lane(2);
    driver.Tap("Level 2");
    driver.WaitFor("Hangar/Launch");
}

TEST_F(MapOnScreen, ASecondTapOnAPinStartsNothingMore)
{
    int navigations = 0;
    auto& navigator = *Engine::Assets::Load<NavigationManagerRef>("refs/navigator").Value;
    const auto counting = navigator.NavigationStarted.Subscribe([&](auto&, auto&) { ++navigations; });

    const Engine::Vector2 pin = driver.Aim("Level 1");
    driver.DoubleTapAt(pin);
    driver.WaitFor("Hangar/Launch");
    driver.Sleep(1);
    EXPECT_EQ(navigations, 1);
    navigator.NavigationStarted.Unsubscribe(counting);
}

TEST_F(MapOnScreen, OfAPinAndATabTappedInTheSameMomentOnlyTheFirstCounts)
{
    for (const bool pinFirst : {true, false})
    {
        const Engine::Vector2 pin = driver.Aim("Level 1"), tab = driver.Aim("SettingsTab");
        driver.TapAt(pinFirst ? pin : tab);
        driver.TapAt(pinFirst ? tab : pin);
        driver.Sleep(1.5f);
        EXPECT_EQ(IsShown("Settings"), !pinFirst);
        EXPECT_EQ(IsShown("Hangar"), pinFirst);
        driver.Tap(pinFirst ? "Hangar/Back" : "MapTab");
        driver.Sleep(1);
    }
}

// A press on the gate to the next episode comes just before or just after a finger lifts from a pin: by a second
// finger in that frame, by the mouse in that frame, or by a second finger in the next. Whichever came first is all
// that happens, and a level opens in the hangar with its own episode.
TEST_F(MapOnScreen, OfAPinAndAGatePressedInTheSameMomentOnlyTheFirstCounts)
{
    WinLevels(1, 10);
    struct Case
    {
        bool gateFirst;
        Kind press, release;
    };
    for (const auto& [gateFirst, press, release] : {Case{true, Kind::TouchDown, Kind::TouchUp},
                                                    {false, Kind::TouchDown, Kind::TouchUp},
                                                    {false, Kind::MouseDown, Kind::MouseUp}})
    {
        SCOPED_TRACE(testing::Message() << gateFirst << static_cast<int>(press));
        Map().SetEpisode("episodes/shattered-lane");
        const Engine::Vector2 pin = driver.Aim("Level 10"), gate = driver.Aim("EpisodeLink forward");
        const int finger = press == Kind::TouchDown ? 1 : 0;
        Input::Push({Kind::TouchDown, pin});
        driver.Step();
        if (gateFirst)
            Input::Push({press, gate, finger});
        Input::Push({Kind::TouchUp, pin});
        if (!gateFirst)
            Input::Push({press, gate, finger}); // a new finger waits for the frame after a lift
        driver.Step();
        driver.Step();
        Input::Push({release, gate, finger});
        driver.Sleep(1.5f);
        EXPECT_EQ(IsShown("Hangar"), !gateFirst);
        EXPECT_EQ(Map().ActiveGraph->AssetGuid, gateFirst ? "episodes/hive-drift" : "episodes/shattered-lane");
        if (!gateFirst && press == Kind::TouchDown)
        {
            driver.Tap("Hangar/Back");
            driver.Sleep(1);
        }
    }
    driver.Tap("Hangar/Launch");
    driver.Tap("BoxesFull/Accept");
    driver.WaitUntil([] { return Bootstrap::Instance->Core() && !Bootstrap::Instance->IsBusy; }, "the battle");
}

// Two fingers lift in one frame, from a pin and from a chest: whichever lifts first is all that happens. The chest in
// turn waits for its timer, is ready to be opened and holds its reward.
TEST_F(MapOnScreen, OfAPinAndAChestTappedInTheSameMomentOnlyTheFirstCounts)
{
    WinLevels(1, 3);
    Rebuild();
    const auto chest = [&] { return driver.WaitFor("SP 1").Get<SupportPlace>()->State(); };
    for (const SupportPlaceState state :
         {SupportPlaceState::Opening, SupportPlaceState::Open, SupportPlaceState::RewardReady})
    {
        if (state == SupportPlaceState::Open)
            launcher.Pass(Utility::TimeSpan::FromSeconds(600));
        Rebuild();
        ASSERT_EQ(chest(), state);
        for (const bool pinFirst : {true, false})
        {
            SCOPED_TRACE(testing::Message() << static_cast<int>(state) << pinFirst);
            const Engine::Vector2 pin = driver.Aim("Level 2"), place = driver.Aim("SP 1");
            if (pinFirst)
                LiftTogether(pin, place);
            else
                LiftTogether(place, pin);
            driver.Sleep(1.5f);
            EXPECT_EQ(IsShown("Hangar"), pinFirst);
            if (pinFirst)
            {
                EXPECT_FALSE(IsShown("ChestDialog") || IsShown("Reward"));
                driver.Tap("Hangar/Back");
                driver.Sleep(1);
                EXPECT_EQ(chest(), state);
                continue;
            }
            if (state == SupportPlaceState::Opening)
            {
                driver.Tap("ChestDialog/Close");
                continue;
            }
            if (state == SupportPlaceState::RewardReady)
                TapThroughTheRewards();
            driver.Sleep(1);
            EXPECT_NE(chest(), state);
        }
        if (state == SupportPlaceState::Open)
        {
            WinTheKeyLevels(*driver.WaitFor("SP 1").Get<SupportPlace>());
        }
    }
}

// A finger lifts from the settings tab and, in the same frame, another from a chest: the map is already on its way
// out, so the chest puts up no dialog or reward over the settings and asks nothing of the server. Its timer runs, it
// is ready to be opened, and it holds its reward.
TEST_F(MapOnScreen, AChestTappedAsATabLeavesTheMapDoesNothing)
{
    WinLevels(1, 3);
    const auto chest = [&] { return driver.WaitFor("SP 1").Get<SupportPlace>()->State(); };
    for (const SupportPlaceState state :
         {SupportPlaceState::Opening, SupportPlaceState::Open, SupportPlaceState::RewardReady})
    {
        SCOPED_TRACE(static_cast<int>(state));
        if (state == SupportPlaceState::Open)
            launcher.Pass(Utility::TimeSpan::FromSeconds(600));
        if (state == SupportPlaceState::RewardReady)
        {
            Map().OpenSupportPlaceFree(driver.WaitFor("SP 1").Get<SupportPlace>()->UpdateInfo(), {});
            driver.WaitFor("SP 1/KeyBar");
            driver.Sleep(1.5f);
            WinTheKeyLevels(*driver.WaitFor("SP 1").Get<SupportPlace>());
        }
        Rebuild();
        ASSERT_EQ(chest(), state);
        const Engine::Vector2 tab = driver.Aim("SettingsTab");
        LiftTogether(tab, driver.Aim("SP 1"));
        driver.Sleep(1.5f);
        EXPECT_TRUE(IsShown("Settings"));
        EXPECT_FALSE(IsShown("ChestDialog") || IsShown("Reward") || IsShown("Busy"));
        driver.Tap("MapTab");
        driver.Sleep(1.5f);
        EXPECT_EQ(chest(), state);
    }
}

// A chest that waits for its timer and a button that opens a screen over the map, the wheel's corner or the top bar's
// way to the shop, are tapped in the same frame, in either order: the screen opens, and no chest dialog stays over or
// under it.
TEST_F(MapOnScreen, AChestsDialogGivesWayToAScreenOpenedInTheSameMoment)
{
    WinLevels(1, 5);
    for (const char* button : {"WheelCorner/Face", "Coins/Plus"})
        for (const bool chestFirst : {true, false})
        {
            SCOPED_TRACE(testing::Message() << button << chestFirst);
            Rebuild();
            SupportPlace& chest = *driver.WaitFor("SP 1").Get<SupportPlace>();
            ASSERT_EQ(chest.State(), SupportPlaceState::Opening);
            Map().MapContentPanel().ShiftPosition(chest.PosNode().Pos.y - Map().MapPanelData().focusedCoordY);
            const Engine::Vector2 place = driver.Aim("SP 1"), other = driver.Aim(button);
            if (chestFirst)
                LiftTogether(place, other);
            else
                LiftTogether(other, place);
            driver.Sleep(1.5f);
            EXPECT_TRUE(IsShown(button == std::string("Coins/Plus") ? "Shop" : "Carousel"));
            EXPECT_FALSE(IsShown("ChestDialog"));
            driver.Tap(button == std::string("Coins/Plus") ? "Shop/Back" : "RandomReward/Close");
            driver.Sleep(1);
        }
}

TEST_F(MapOnScreen, OnlyTheFirstOfTwoChestRequestsIsSentAndItKeepsTheCover)
{
    WinLevels(1, 3);
    launcher.Pass(Utility::TimeSpan::FromSeconds(600));
    Rebuild();

    // The server would refuse a second one, which is logged as an error.
    SupportPlace& chest = *driver.WaitFor("SP 1").Get<SupportPlace>();
    Map().OpenSupportPlaceFree(chest.UpdateInfo(), {});
    Map().OpenSupportPlaceFree(chest.UpdateInfo(), {});
    EXPECT_TRUE(IsShown("Busy"));
    driver.WaitFor("SP 1/KeyBar");
    driver.Sleep(1.5f);
    EXPECT_FALSE(IsShown("Busy"));
    EXPECT_FALSE(Map().IsNeedUpdate());
}

// The cover's spinner turns where the player tapped: over the chest whose request is out.
TEST_F(MapOnScreen, TheSpinnerOfAChestRequestStandsOverTheChest)
{
    WinLevels(1, 3);
    launcher.Pass(Utility::TimeSpan::FromSeconds(600));
    Rebuild();
    Engine::SceneObject& chest = driver.WaitFor("SP 1");
    ASSERT_EQ(chest.Get<SupportPlace>()->State(), SupportPlaceState::Open);
    const Engine::SceneObject* spinner = DarkCanvasBusy::Instance->Owner().Parent()->Find("Spinner");
    ASSERT_NE(spinner, nullptr);
    driver.Tap("SP 1");
    driver.WaitFor("SP 1/KeyBar");
    EXPECT_NEAR(spinner->Position().x, chest.Position().x, 0.01f);
    EXPECT_NEAR(spinner->Position().y, chest.Position().y, 0.01f);
}

// A refusal is the server's word that the chest was not ready: it is logged, and the map goes on as it was.
TEST_F(MapOnScreen, ARefusedChestRequestIsOnlyLoggedAndFreesTheMap)
{
    const auto& events = SentEvents();
    // A locked chest cannot be hurried either.
    driver.AllowError("Open crystals: ");
    Map().OpenSupportPlaceForCrystals(driver.WaitFor("SP 1").Get<SupportPlace>()->UpdateInfo(), {});
    driver.Sleep(1.5f);
    EXPECT_FALSE(IsShown("Busy"));

    WinLevels(1, 3);
    Rebuild();
    const auto chest = [&] { return driver.WaitFor("SP 1").Get<SupportPlace>(); };
    ASSERT_EQ(chest()->State(), SupportPlaceState::Opening);
    driver.AllowError("SP Open free: ");
    Map().OpenSupportPlaceFree(chest()->UpdateInfo(), {});
    driver.Sleep(1.5f);
    EXPECT_FALSE(IsShown("Busy"));
    EXPECT_EQ(chest()->State(), SupportPlaceState::Opening);

    launcher.Pass(Utility::TimeSpan::FromSeconds(600));
    Rebuild();
    driver.AllowError("Get reward: ");
    Map().GetReward(chest()->UpdateInfo(), {});
    driver.Sleep(1.5f);
    EXPECT_FALSE(IsShown("Busy") || IsShown("Reward/Continue"));
    EXPECT_THAT(events, testing::IsEmpty()) << "a refusal is not counted";
    Map().OpenSupportPlaceFree(chest()->UpdateInfo(), {});
    driver.WaitFor("SP 1/KeyBar");
    EXPECT_THAT(events, testing::ElementsAre("sp_keys_distribute"));
}

// A chest request that cannot reach the server is fatal; the cover stays up under the restart dialog, so that nothing
// else is tapped in the moment before it comes.
TEST_F(MapOnScreen, AChestRequestThatLosesTheServerKeepsTheCoverUntilTheRestart)
{
    WinLevels(1, 3);
    launcher.Pass(Utility::TimeSpan::FromSeconds(600));
    Rebuild();
    ASSERT_EQ(driver.WaitFor("SP 1").Get<SupportPlace>()->State(), SupportPlaceState::Open);
    LocalServer::Kill();
    driver.AllowError("Can't connect to server");
    driver.Tap("SP 1");
    FatalMessage();
    EXPECT_TRUE(IsShown("Busy"));
    driver.Tap("text:Ok, Restart Game");
    WaitForTheMap();
    EXPECT_FALSE(IsShown("Busy"));
}

// An answer whose data cannot be read is an error of the request, not of the game: it is logged, the cover comes off
// and the map goes on, since no restart dialog is coming to take it off.
TEST_F(MapOnScreen, AChestAnswerThatCannotBeReadFreesTheMap)
{
    const ScriptedServer gateway({ScriptedServer::Answer(200, R"({"succeeded": true, "data": "{"})")});
    Net::Instance().UserProfileApi->AsynchronousClient = std::make_shared<WebClient::ApiClient>(gateway.Url());
    driver.AllowError("Invalid JSON");
    Map().OpenSupportPlaceFree(driver.WaitFor("SP 1").Get<SupportPlace>()->UpdateInfo(), {});
    driver.Sleep(1.5f);
    EXPECT_THAT(gateway.Requests(), testing::ElementsAre(testing::StartsWith("POST /api/UserProfile/openSPFree ")));
    EXPECT_FALSE(IsShown("Busy"));
    EXPECT_FALSE(IsShown("text:Critical Error"));
}

// Of two chests with their rewards ready the first listed has the focus too, and the tutorial hears of them once a
// show.
TEST_F(MapOnScreen, OfTwoOpenChestsTheFirstListedHasTheFocusAndTheTutorialsTheLast)
{
    const float focus = Map().MapPanelData().focusedCoordY;
    WinLevels(1, 9);
    launcher.Pass(Utility::TimeSpan::FromSeconds(900));
    Rebuild();
    for (const char* chest : {"SP 1", "SP 2"})
        ASSERT_EQ(driver.WaitFor(chest).Get<SupportPlace>()->State(), SupportPlaceState::Open) << chest;
    EXPECT_NEAR(HeightOf("SP 2"), focus, Close);
    Map().ShiftToSupportPlace();
    EXPECT_NEAR(HeightOf("SP 1"), focus, Close);

    for (const std::string chest : {"SP 1", "SP 2"})
    {
        Map().OpenSupportPlaceFree(driver.WaitFor(chest).Get<SupportPlace>()->UpdateInfo(), {});
        driver.WaitFor(chest + "/KeyBar");
        driver.Sleep(1.5f);
        const auto keys = driver.WaitFor(chest).Get<SupportPlace>()->Info().SupportPlaceProgress->LevelKeys;
        for (const auto& key : keys)
            Drive::Win(driver, key.LevelNodeGuid);
        Rebuild();
    }
    int ready = 0;
    const auto counting = Map().SPRewardReadyAction.Subscribe([&](const TutorialArgs&) { ++ready; });
    Rebuild();
    for (const char* chest : {"SP 1", "SP 2"})
        ASSERT_EQ(driver.WaitFor(chest).Get<SupportPlace>()->State(), SupportPlaceState::RewardReady) << chest;
    EXPECT_NEAR(HeightOf("SP 2"), focus, Close);
    EXPECT_EQ(ready, 1);
    Map().SPRewardReadyAction.Unsubscribe(counting);
}

// Only nodes that have a view on the map are found: the entry node has a state but no view.
TEST_F(MapOnScreen, OnlyANodeWithAViewIsFound)
{
    MapTree::BaseNode* node = nullptr;
    BaseMapNode* view = nullptr;
    EXPECT_TRUE(Map().TryFindNode(LaneGuid(1), node, view));
    EXPECT_TRUE(node && view);
    EXPECT_FALSE(Map().TryFindNode(Map().ActiveGraph->EntryNode()->GUID, node, view));
    EXPECT_FALSE(Map().TryFindNode("nothing", node, view));

    // Episodes are found among all of the game's, not only the one on show; asking for none changes nothing.
    MapTree::MapTreeGraph* graph = nullptr;
    EXPECT_TRUE(Map().TryFindEpisod("episodes/hive-drift", graph));
    EXPECT_TRUE(graph && graph->AssetGuid == "episodes/hive-drift");
    EXPECT_FALSE(Map().TryFindEpisod("episodes/none", graph));
    EXPECT_EQ(graph, nullptr);
    MapTree::MapTreeGraph* const shown = Map().ActiveGraph;
    Map().SetEpisode("episodes/none");
    EXPECT_EQ(Map().ActiveGraph, shown);
}

TEST_F(MapOnScreen, TheRefillIsOfferedFromLowStaminaUntilItsCurrencyRunsOut)
{
    const auto offered = [&](int stamina, int ads) {
        SetQuantity("currencies/stamina", stamina);
        SetQuantity("currencies/ads", ads);
        driver.Step();
        return IsShown("RefillCorner");
    };

    EXPECT_FALSE(offered(5, 1)); // ads are still locked
    WinLevels(1, 3);
    EXPECT_FALSE(offered(6, 1));
    EXPECT_TRUE(offered(5, 1));
    EXPECT_FALSE(offered(5, 0));
    EXPECT_TRUE(offered(6, 1));
    EXPECT_FALSE(offered(6, 0));
    EXPECT_FALSE(offered(6, 1));

    // What the player has never held counts as none.
    for (const char* guid : {"currencies/stamina", "currencies/ads", "currencies/spins"})
        Inventory().RemoveEntry(guid);
    driver.Sleep(0.1f);
    EXPECT_FALSE(IsShown("RefillCorner"));
}

TEST_F(MapOnScreen, TheTutorialsFogHangsFromTheTopEdge)
{
    const Engine::SceneObject& fog = driver.WaitFor("Picture/Fog");
    const float height = driver.WaitFor("Picture").Get<Engine::Box>()->Size().y;
    struct Case
    {
        bool isFogOfWar;
        float fogScale, depth;
    };
    for (const auto& [isFogOfWar, fogScale, depth] :
         {Case{true, 0.5f, 0}, {true, 1, 1}, {true, 2.5f, 2.5f}, {false, 2, 0}})
    {
        Tutorial().IsFogOfWar = isFogOfWar;
        Tutorial().FogScale = fogScale;
        Rebuild();
        EXPECT_EQ(fog.LocalScale(), Engine::Vector3(1, depth, 1)) << fogScale;
        EXPECT_NEAR(fog.LocalPosition().y, (1 - depth) * height / 2, Close) << fogScale;
    }
}

// A finger that leaves a pin before it lifts starts nothing; one that comes back onto it does.
TEST_F(MapOnScreen, APinStartsItsLevelOnlyWhenTheFingerLiftsOverIt)
{
    const Engine::Vector2 pin = driver.Aim("Level 1"), beside = pin + Engine::Vector2(150, 0);
    for (const bool back : {false, true})
    {
        driver.Press(pin);
        driver.MoveTo(beside, 3);
        if (back)
            driver.MoveTo(pin, 3);
        driver.Release();
        driver.Sleep(1.5f);
        EXPECT_EQ(IsShown("Hangar"), back);
    }
}

// The episode's plate hangs over the map: a pin that slides behind it is hidden there, and a tap on the plate is no
// tap on that pin.
TEST_F(MapOnScreen, APinBehindTheEpisodesPlateCannotBeTappedThroughIt)
{
    WinLevels(1, 8);
    Rebuild();
    driver.Press({100, 230});
    driver.MoveTo({100, 780}, 12);
    driver.Release();
    driver.Sleep(1.5f);
    const Engine::Vector2 pin = Drive::ScreenPointOf(driver.WaitFor("Level 9"));
    const Engine::SceneObject& plate = driver.WaitFor("EpisodePlate");
    const Engine::Vector2 offset = glm::abs(pin - Drive::ScreenPointOf(plate));
    ASSERT_LT(offset.x, 190);
    ASSERT_LT(offset.y, 32);

    driver.TapAt(pin);
    driver.Sleep(1.5f);
    EXPECT_FALSE(IsShown("Hangar"));
}

// The video badge hangs over the corner of the wheel's button, and the whole of it opens the wheel.
TEST_F(MapOnScreen, TheWheelsVideoBadgeOpensTheWheelToItsOuterEdge)
{
    WinLevels(1, 5);
    Rebuild();
    driver.Sleep(0.5f);
    // Its outer corner, beside the button's face and just below the top bar.
    driver.TapAt(Drive::ScreenPointOf(driver.WaitFor("WheelCorner/Ad")) + Engine::Vector2(16, 12));
    driver.Sleep(1);
    EXPECT_TRUE(IsShown("Carousel"));
}
}
