#include "tests/app/FaultyLine.h"
#include "tests/screens/map/MapOnScreen.h"

namespace Game
{
// When a gateway loses the answer to a request that the server has carried out, the game's copy of the player is
// behind the server's and every try of the same thing is refused. The first refusal brings the server's copy with it:
// the screen shows what was done, and the player goes on from there without a restart.
TEST_F(MapOnScreen, AfterALostAnswerTheNextRefusalShowsWhatTheServerDid)
{
    WinLevels(1, 5);
    launcher.Pass(Utility::TimeSpan::FromSeconds(600)); // the first chest opens
    const struct
    {
        const char* name;
        const char* target;
        std::function<void()> open;
        const char* button;
        const char* done; // shows once the game knows what the server did
    } cases[] = {
        {"a chest", "/openSP", [] {}, "SP 1", "SP 1/KeyBar"},
        {"a box's start", "/lbStartOpen",
         [&] {
             driver.Tap("BoxesTab");
             driver.Tap("Slot[0]");
         },
         "BoxDialog/Start", "Slot[0]/OpenNow"},
    };
    driver.AllowError(": ");
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        launcher.Relaunch();
        WaitForTheMap();
        const auto again = [&] {
            if (!IsShown(c.button))
                c.open();
            driver.Tap(c.button);
            driver.Sleep(2);
            EXPECT_FALSE(IsShown("Busy"));
        };
        c.open();
        driver.WaitFor(c.button);
        driver.Sleep(0.5f);
        {
            const FaultyLine line(c.target, FaultyLine::Fault::ServerError);
            again();
        }
        EXPECT_FALSE(IsShown(c.done));
        again(); // refused
        EXPECT_TRUE(IsShown(c.done));
    }
}
}
