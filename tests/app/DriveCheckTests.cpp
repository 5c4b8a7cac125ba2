// The checks that every play script rests on, each made to fail: a check that passed whatever it saw would leave the
// scripts without teeth.
#include "engine/input/Input.h"
#include "tools/drive/Driver.h"
#include "utility/Log.h"

#include <gmock/gmock.h>

namespace Drive
{
namespace
{
using testing::HasSubstr;
using testing::ThrowsMessage;

std::vector<Line> Lines(const std::vector<std::vector<std::string>>& words)
{
    std::vector<Line> lines;
    for (const auto& line : words)
        lines.push_back({"check:" + std::to_string(lines.size() + 1), line});
    return lines;
}

// The gallery's note shows "Tapped and wired" once Show is tapped.
TEST(DriveChecks, EachFailsWhenWhatItLooksForIsNotSoAndSaysWhatItSaw)
{
    const struct
    {
        std::vector<std::string> Check;
        std::string Failure;
    } cases[] = {
        {{"expect", "Note", "Tapped"}, "check:4: expect: Note shows \"Tapped and wired\", not \"Tapped\""},
        {{"expect", "Nowhere", ""}, "Nowhere shows \"nothing\", not \"\""},
        {{"expect-count", "Note", "0"}, "waited in vain for 0 of Note"},
        {{"expect-count", "Nowhere", "1"}, "waited in vain for 1 of Nowhere"},
        {{"wait", "Nowhere", "1"}, "waited in vain for Nowhere"},
        {{"wait-gone", "Note", "1"}, "waited in vain for Note to go"},
        {{"tap", "Nowhere"}, "check:4: tap: Nowhere is not visible"},
        {{"expect-uncovered", "Under"}, "check:4: expect-uncovered: Under is covered by scene/Screen/List"},
        {{"expect-uncovered", "Beside"}, "Beside is covered by scene/Screen/List"},
        {{"expect-uncovered", "Nowhere"}, "Nowhere is not shown"},
        // The gallery's tabs are lower than a finger.
        {{"expect-floors"},
         "check:4: expect-floors: smaller than the look allows:\n  scene/Screen/Tabs/First: takes taps in 160x72 px"},
    };
    for (const auto& [check, failure] : cases)
    {
        SCOPED_TRACE(check.front());
        Driver driver;
        const auto script =
            Lines({{"content", "tests/engine/content"}, {"scene", "gallery/scene"}, {"tap", "Show"}, check});
        EXPECT_THAT([&] { driver.Run(script); }, ThrowsMessage<std::runtime_error>(HasSubstr(failure)));
    }
}

// An error that the script did not announce fails it; an announced one does not.
TEST(DriveChecks, AnErrorFailsTheScriptUnlessItWasAnnounced)
{
    Driver driver;
    driver.Run(Lines({{"content", "tests/engine/content"}, {"scene", "gallery/scene"}}));
    Utility::Log::E("The reactor is cold");
    EXPECT_THAT([&] { driver.Step(); },
                ThrowsMessage<std::runtime_error>(HasSubstr("an error was logged: The reactor is cold")));

    driver.Run(Lines({{"allow-error", "reactor"}}));
    Utility::Log::E("The reactor is cold");
    EXPECT_NO_THROW(driver.Step());
}

// A frame that lasts no time, or less, would leave every wait of the script to run for ever, or be passed over unseen.
TEST(DriveChecks, AFrameThatLastsNoTimeIsRefused)
{
    for (const std::vector<std::string>& line : std::vector<std::vector<std::string>>{
             {"frames", "0"}, {"frames", "5", "-40"}, {"hitch", "0"}, {"hitch", "-500"}})
    {
        SCOPED_TRACE(line.front() + " " + line.back());
        Driver driver;
        EXPECT_THAT([&] { driver.Run(Lines({{"content", "tests/engine/content"}, {"scene", "gallery/scene"}, line})); },
                    ThrowsMessage<std::runtime_error>(HasSubstr("a frame must last some time")));
    }
}

// A number that no clock or count can hold is refused by name: "nan" and "inf" read as floats, a wait of "nan" passes
// at once and a sleep of "inf" never ends, and a count past the whole numbers would wrap to one that does nothing.
TEST(DriveChecks, ANumberThatIsNoTimeOrCountIsRefused)
{
    const struct
    {
        std::vector<std::string> Line;
        std::string Failure;
    } cases[] = {
        {{"sleep", "nan"}, "'nan' is not a number"},
        {{"wait", "Note", "NaN"}, "'NaN' is not a number"},
        {{"frames", "16", "inf"}, "'inf' is not a number"},
        {{"hitch", "-infinity"}, "'-infinity' is not a number"},
        {{"key", "Return", "1e10"}, "'1e10' is not a whole number"},
        {{"key", "Return", "2.5"}, "'2.5' is not a whole number"},
        {{"draw-every", "3000000000"}, "'3000000000' is not a whole number"},
    };
    for (const auto& [line, failure] : cases)
    {
        SCOPED_TRACE(line.front() + " " + line.back());
        Driver driver;
        EXPECT_THAT([&] { driver.Run(Lines({{"content", "tests/engine/content"}, {"scene", "gallery/scene"}, line})); },
                    ThrowsMessage<std::runtime_error>(HasSubstr(failure)));
    }
}

// A mouse held down while the desktop resizes the window stays where it was on the desktop: on the design-sized
// window's centre, which is the left edge of the screen once the window is twice as wide. A size that no window has is
// refused.
TEST(DriveChecks, AFingerHeldThroughAResizeIsLetGoWhereItNowLiesAndNoWindowIsMadeOfNoSize)
{
    Driver driver;
    driver.Run(Lines({{"content", "tests/engine/content"},
                      {"scene", "gallery/scene"},
                      {"use-mouse"},
                      {"press", "360,640"},
                      {"resize", "1440x1280"},
                      {"release"}}));
    EXPECT_EQ(Engine::Input::MousePosition(), Engine::Vector2(0, 640));

    for (const std::string size : {"80x960", "540x9000", "540", "540x960x2"})
        EXPECT_THAT([&] { driver.Run(Lines({{"resize", size}})); },
                    ThrowsMessage<std::runtime_error>(HasSubstr("from 90 to 8192, such as 540x960, not " + size)));
}
}
}
