#include "ui/text/StringExtensions.h"
#include "ui/text/TimeSpanExtensions.h"

#include <gtest/gtest.h>

namespace Game
{
namespace
{
using Utility::TimeSpan;

TimeSpan Span(int days, int hours, int minutes, int seconds)
{
    return TimeSpan::FromSeconds(((days * 24.0 + hours) * 60 + minutes) * 60 + seconds);
}

struct TimerCase
{
    TimeSpan time;
    std::string letters, plain, fullName, rounded;
};

TEST(TimerTexts, ShowTheLargestUnitThatIsNotZeroAndTheNext)
{
    const TimerCase cases[] = {
        {Span(1, 2, 3, 0), "<mspace=80>01</mspace>d:<mspace=80>02</mspace>h", "1 d : 2 h",
         "<mspace=80>1</mspace>Day:<mspace=80>2</mspace>Hours", "1"},
        {Span(1, 0, 30, 0), "<mspace=80>01</mspace>d:<mspace=80>00</mspace>h", "1 d : 0 h", "<mspace=80>1</mspace>Day",
         "1"},
        {Span(12, 1, 0, 0), "<mspace=80>12</mspace>d:<mspace=80>01</mspace>h", "12 d : 1 h",
         "<mspace=80>12</mspace>Days:<mspace=80>1</mspace>Hour", "12"},
        // Days keep at least two digits, and more when there are more.
        {Span(100, 5, 0, 0), "<mspace=80>100</mspace>d:<mspace=80>05</mspace>h", "100 d : 5 h",
         "<mspace=80>100</mspace>Days:<mspace=80>5</mspace>Hours", "100"},
        // A second short of a day, and of an hour, still shows the smaller units.
        {Span(0, 23, 59, 59), "<mspace=80>23</mspace>h:<mspace=80>59</mspace>m", "23 h : 59 m",
         "<mspace=80>23</mspace>Hours:<mspace=80>59</mspace>Min", "23"},
        {Span(0, 0, 59, 59), "<mspace=80>59</mspace>m:<mspace=80>59</mspace>s", "59 m : 59 s",
         "<mspace=80>59</mspace>Min:<mspace=80>59</mspace>Sec", "59"},
        {Span(0, 1, 5, 9), "<mspace=80>01</mspace>h:<mspace=80>05</mspace>m", "1 h : 5 m",
         "<mspace=80>1</mspace>Hours:<mspace=80>5</mspace>Min", "1"},
        {Span(0, 1, 0, 9), "<mspace=80>01</mspace>h:<mspace=80>00</mspace>m", "1 h : 0 m", "<mspace=80>1</mspace>Hour",
         "1"},
        {Span(0, 3, 59, 0), "<mspace=80>03</mspace>h:<mspace=80>59</mspace>m", "3 h : 59 m",
         "<mspace=80>3</mspace>Hours:<mspace=80>59</mspace>Min", "3"},
        {Span(0, 0, 3, 0), "<mspace=80>03</mspace>m:<mspace=80>00</mspace>s", "3 m : 0 s", "<mspace=80>3</mspace> Min",
         "3"},
        {Span(0, 0, 1, 0), "<mspace=80>01</mspace>m:<mspace=80>00</mspace>s", "1 m : 0 s", "<mspace=80>1</mspace> Min",
         "1"},
        {Span(0, 0, 2, 7), "<mspace=80>02</mspace>m:<mspace=80>07</mspace>s", "2 m : 7 s",
         "<mspace=80>2</mspace>Min:<mspace=80>7</mspace>Sec", "2"},
        {Span(0, 0, 0, 59), "<mspace=80>59</mspace>s", "59 s", "<mspace=80>59</mspace>Sec", "59"},
        {Span(0, 0, 0, 0), "<mspace=80>00</mspace>s", "0 s", "<mspace=80>0</mspace>Sec", "0"},
        // The parts of a second never round a unit up: a moment short of a minute or a day shows the smaller units.
        {TimeSpan::FromMilliseconds(59'999), "<mspace=80>59</mspace>s", "59 s", "<mspace=80>59</mspace>Sec", "59"},
        {TimeSpan::FromMilliseconds(86'399'999), "<mspace=80>23</mspace>h:<mspace=80>59</mspace>m", "23 h : 59 m",
         "<mspace=80>23</mspace>Hours:<mspace=80>59</mspace>Min", "23"},
        // Nothing is above zero in a span that has passed: its seconds show, without a sign.
        {-Span(0, 2, 0, 5), "<mspace=80>05</mspace>s", "5 s", "<mspace=80>5</mspace>Sec", "5"},
    };
    for (const TimerCase& expected : cases)
    {
        SCOPED_TRACE(expected.plain);
        EXPECT_EQ(TimeSpanExtensions::TimerVisualisation(expected.time, 80), expected.letters);
        EXPECT_EQ(TimeSpanExtensions::TimerVisualisation(expected.time), expected.plain);
        EXPECT_EQ(TimeSpanExtensions::TimerFullNameVisualisation(expected.time, 80), expected.fullName);
        EXPECT_EQ(TimeSpanExtensions::LBOpeningRoundedTime(expected.time), expected.rounded);
    }
}

TEST(ColourTags, RoundEachChannelToTheNearestByteAndHalvesToEven)
{
    EXPECT_EQ(StringExtensions::GetHtmlColor("Hit", {1, 0, 0, 1}), "<color=#FF0000FF>Hit</color>");
    // 0.5 of 255 is 127.5, which goes to 128; 2.5 / 255 goes to 2; anything past the ends is clamped.
    EXPECT_EQ(StringExtensions::ColorHexFromEngineColor({0.5f, 2.5f / 255, -1, 2}), "#800200FF");
    EXPECT_EQ(StringExtensions::ColorHexFromEngineColor({0, 0, 0, 0}), "#00000000");
}
}
}
