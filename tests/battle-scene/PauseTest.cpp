#include "app/Bootstrap.h"
#include "battle-scene/pause/PauseManager.h"
#include "battle-scene/pause/PausePanel.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Time.h"
#include "engine/widgets/Label.h"
#include "engine/widgets/Widget.h"
#include "model/battle/board/Board.h"
#include "model/battle/core/Core.h"
#include "tests/app/RunningGame.h"
#include "tools/bot/PathFinder.h"
#include "tools/drive/game/BattlePlayer.h"

namespace Game
{
using namespace Engine;

namespace
{
using PausePanelTest = RunningGame;

PausePanel& ThePanel()
{
    return Utility::Require(Scene::Root().GetInChildren<PausePanel>(), "The pause panel");
}

Label& TitleOf(const PausePanel& panel)
{
    return *Utility::Require(panel.Owner().Find("Frame/Level"), "The title").Get<Label>();
}

// The panel belongs to the whole game, so it can be opened on the map, where there is nothing to leave.
TEST_F(PausePanelTest, WithoutABattleThereIsNoTitleAndLeavingOnlyLetsTimeRunAgain)
{
    SignIn();
    PausePanel& panel = ThePanel();
    Label& title = TitleOf(panel);
    title.SetText("Left over");

    panel.Pause();
    EXPECT_TRUE(PauseManager::Instanse->Paused());
    EXPECT_EQ(Time::Scale(), 0);
    EXPECT_EQ(title.Text, "");

    panel.ExitMission();
    EXPECT_FALSE(PauseManager::Instanse->Paused());
    EXPECT_EQ(Time::Scale(), 1);
    driver.Sleep(1);
    EXPECT_EQ(Bootstrap::Instance->Core(), nullptr);
    EXPECT_THAT(Drive::FindVisible("PausePanel/Leave"), testing::IsEmpty());
}

// The level's node, on a line of its own, tells a report from a player which level it came from.
TEST_F(PausePanelTest, InABattleTheTitleNamesTheLevelAndItsNode)
{
    SignIn();
    driver.Tap("Level 1");
    driver.Tap("Hangar/Launch");
    driver.WaitUntil([] { return Bootstrap::Instance->Core() && Bootstrap::Instance->Core()->Level; }, "the battle");
    driver.Tap("PauseButton");
    EXPECT_EQ(TitleOf(ThePanel()).Text, "Level 1\n<#FFFFFF7F><size=20>(lane-1)");
    EXPECT_EQ(Time::Scale(), 0);
    driver.Tap("PausePanel/Continue");
    EXPECT_FALSE(PauseManager::Instanse->Paused());
}

// A conversation that still holds the game keeps a mission that was left from ending until it lets time run again.
TEST_F(PausePanelTest, LeavingWhileAConversationHoldsTheGameEndsTheBattleOnlyWhenTimeRunsAgain)
{
    struct : IPausable
    {
    } conversation;
    SignIn();
    driver.Tap("Level 1");
    driver.Tap("Hangar/Launch");
    driver.WaitUntil([] { return Bootstrap::Instance->Core() && Bootstrap::Instance->Core()->Level; }, "the battle");
    const GameEngine::Core& core = *Bootstrap::Instance->Core();
    driver.Sleep(2);
    PauseManager::Instanse->PauseOnRequest(&conversation);
    driver.Tap("PauseButton");
    driver.Tap("PausePanel/Leave");
    driver.Sleep(1);
    EXPECT_EQ(Time::Scale(), 0);
    EXPECT_FALSE(core.GameEnded);

    PauseManager::Instanse->PauseOffRequest(&conversation);
    driver.Sleep(0.2f);
    EXPECT_TRUE(core.GameEnded);
    EXPECT_EQ(core.GameResult, GameEngine::GameResultType::Defeat);
}

// While the panel is up it takes every touch, so the board behind it cannot be drawn on.
TEST_F(PausePanelTest, TheOpenPanelKeepsTheFingerOffTheBoard)
{
    SignIn();
    driver.Tap("Level 1");
    driver.Tap("Hangar/Launch");
    driver.WaitUntil([] { return Bootstrap::Instance->Core() && Bootstrap::Instance->Core()->Level; }, "the battle");
    GameEngine::Core& core = *Bootstrap::Instance->Core();
    driver.Sleep(2);
    Drive::BattlePlayer player(driver);
    for (const bool paused : {true, false})
    {
        SCOPED_TRACE(paused);
        if (paused)
            driver.Tap("PauseButton");
        player.Draw(Bot::FindGoodPath(core));
        EXPECT_EQ(core.Board->MatchPath->Started(), !paused);
        driver.Release();
        if (paused)
            driver.Tap("PausePanel/Continue");
        driver.Sleep(1.5f);
    }
}

// It comes in the way the other panels leave, and goes the way they come in; on the real clock, as time stands still.
TEST_F(PausePanelTest, TheFadesSwapThePanelsInAndOutTimes)
{
    SignIn();
    PausePanel& panel = ThePanel();
    const AlphaGroup& group = *panel.Owner().Get<AlphaGroup>();
    const auto after = [&](float seconds) {
        for (int frames = 0; frames < seconds / Drive::Driver::FrameTime; ++frames)
            driver.Step();
        return group.Alpha;
    };

    // The fade's times are 0.2 s in and 0.15 s out.
    panel.Pause();
    EXPECT_EQ(after(0.16f), 1);
    panel.Continue();
    EXPECT_GT(after(0.16f), 0);
    EXPECT_EQ(after(0.05f), 0);
}
}
}
