#include "engine/widgets/Image.h"
#include "engine/widgets/Label.h"
#include "tests/screens/map/MapOnScreen.h"

namespace Game
{
// A slot card reads its box again twice a second: an opening box counts down in short units and turns open within
// half a second of its end, glowing. A sealed box tells its time in whole units of its own.
TEST_F(MapOnScreen, ABoxSlotFollowsItsBoxWithinHalfASecond)
{
    WinLevels(1, 4);
    driver.Tap("BoxesTab");
    const auto text = [&](const std::string& target) { return Drive::TextWithin(driver.WaitFor(target)); };
    const auto label = [&](const std::string& target) { return driver.WaitFor(target).Get<Engine::Label>()->Text; };
    EXPECT_EQ(text("Slot[0]/Status"), "Sealed");
    EXPECT_EQ(label("Slot[0]/Timer"), "2 min");

    driver.Tap("Slot[0]");
    driver.Tap("BoxDialog/Start");
    driver.WaitFor("Slot[0]/OpenNow");
    EXPECT_THAT(label("Slot[0]/Timer"), testing::StartsWith("<mspace=30>"));
    driver.Tap("Slot[0]");
    EXPECT_THAT(label("BoxDialog/Remaining/Time"), testing::StartsWith("<mspace=20>"));
    driver.Tap("BoxDialog/Close");

    launcher.Pass(Utility::TimeSpan::FromSeconds(200));
    driver.Sleep(0.6f);
    const auto status = Drive::FindVisible("Slot[0]/Status");
    ASSERT_EQ(status.size(), 1u) << "the card has not read its box again";
    EXPECT_EQ(Drive::TextWithin(*status[0]), "Open!");
    EXPECT_TRUE(driver.WaitFor("Slot[0]/Glow").Get<Engine::Image>()->IsEnabled());
}
}
