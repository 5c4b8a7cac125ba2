/*
 * Checks how Log passes lines to the sinks in Log::LOGGERS and which of its calls return a value.
 * That list is shared by the whole program, so a test swaps in its own sinks, logs, and puts the
 * saved list back before it compares the collected lines. The sinks write into a vector local to
 * the test, and their order in the list is the order of the lines.
 */
#include "utility/Log.h"

#include <gmock/gmock.h>

namespace Utility
{
namespace
{
// Writes "name level message" for each line, and fails whenever a context comes with it.
struct Sink final : ILogger
{
    // Lines is only a reference, so the vector must outlive the sink; the tests declare it first
    // and take the sink off the list before it goes.
    Sink(std::string name, std::vector<std::string>& lines) : Name(std::move(name)), Lines(lines) {}

    void T(std::string_view message, const void* context) override { Add("T", message, context); }
    void W(std::string_view message, const void* context) override { Add("W", message, context); }
    void E(std::string_view message, const void* context) override { Add("E", message, context); }

    void Add(std::string_view level, std::string_view message, const void* context)
    {
        // A failed EXPECT does not stop the test, so the line is still recorded.
        EXPECT_EQ(context, nullptr);
        Lines.push_back(Name + ' ' + std::string(level) + ' ' + std::string(message));
    }

    std::string Name;
    std::vector<std::string>& Lines;
};

TEST(Log, EverySinkGetsTheLineUnchangedInTheOrderOfAdding)
{
    EXPECT_EQ(Log::E("lost", 3), 3);

    std::vector<std::string> lines;
    // The null entry between the two sinks must be skipped, neither crashing nor keeping the line
    // from "b".
    const auto saved =
        std::exchange(Log::LOGGERS, {std::make_shared<Sink>("a", lines), nullptr, std::make_shared<Sink>("b", lines)});
    Log::W("careful");
    Log::T("x: 1");
    EXPECT_EQ(Log::E("fallback", std::string("none")), "none");
    Log::Obsolete("old");
    Log::LOGGERS = saved;

    EXPECT_THAT(lines, testing::ElementsAre("a W careful", "b W careful", "a T x: 1", "b T x: 1", "a E fallback",
                                            "b E fallback", "a E old", "b E old"));
}
// A broken sink is the host's fault and must not be hidden: the line goes no further and the caller sees the error.
TEST(Log, ASinkThatThrowsEndsTheLineThere)
{
    // Only T throws, so a warning sent through the same list shows that later lines still reach
    // the sinks behind it.
    struct Broken final : ILogger
    {
        void T(std::string_view, const void*) override { throw std::runtime_error("sink down"); }
        void W(std::string_view, const void*) override {}
        void E(std::string_view, const void*) override {}
    };
    std::vector<std::string> lines;
    const auto saved = std::exchange(Log::LOGGERS, {std::make_shared<Sink>("a", lines), std::make_shared<Broken>(),
                                                    std::make_shared<Sink>("b", lines)});
    // Sink "a" comes before the broken one and has already kept the line; "b" comes after it and
    // never sees it.
    EXPECT_THROW(Log::T("step"), std::runtime_error);
    Log::W("warned");
    Log::LOGGERS = saved;

    EXPECT_THAT(lines, testing::ElementsAre("a T step", "a W warned", "b W warned"));
}

// The note forms still log at error level, and those without a message log nothing.
TEST(Log, NotesAreErrorsAndANoteWithoutAMessageIsSilent)
{
    std::vector<std::string> lines;
    const auto saved = std::exchange(Log::LOGGERS, {std::make_shared<Sink>("a", lines)});
    Log::Todo("todo");
    EXPECT_EQ(Log::Todo("todo 2", 2), 2);
    EXPECT_EQ(Log::Obsolete("obsolete 3", 3), 3);
    EXPECT_EQ(Log::TODO(4, "todo 4"), 4);
    EXPECT_EQ(Log::TODO(5), 5);
    TO::DO("do");
    EXPECT_EQ(TO::DO("do 6", 6), 6);
    TO::DO();
    EXPECT_EQ(TO::DO(7), 7);
    Log::LOGGERS = saved;

    EXPECT_THAT(lines,
                testing::ElementsAre("a E todo", "a E todo 2", "a E obsolete 3", "a E todo 4", "a E do", "a E do 6"));
}
}
}
