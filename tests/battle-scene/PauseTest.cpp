#include "app/Bootstrap.h"
#include "battle-scene/pause/PauseManager.h"
#include "battle-scene/pause/PausePanel.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Time.h"
#include "engine/widgets/Label.h"
#include "tests/app/RunningGame.h"

namespace Game
{
using namespace Engine;

namespace
{
using PauseWithoutABattle = RunningGame;

// The panel belongs to the whole game, so it can be opened on the map, where there is nothing to leave.
TEST_F(PauseWithoutABattle, ThePanelHasNoTitleAndLeavingOnlyLetsTimeRunAgain)
{
    SignIn();
    PausePanel& panel = Utility::Require(Scene::Root().GetInChildren<PausePanel>(), "The pause panel");
    Label& title = *Utility::Require(panel.Owner().Find("Frame/Level"), "The title").Get<Label>();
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
}
}
