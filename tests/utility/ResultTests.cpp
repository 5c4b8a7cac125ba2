/*
 * Checks that a Result carries a text only when it is an error, and that a GameEngineException
 * fills the places in its message from its arguments.
 */
#include "utility/GameEngineException.h"
#include "utility/Result.h"

#include <gtest/gtest.h>

namespace GameEngine
{
namespace
{
TEST(Result, OnlyAnErrorCarriesAText)
{
    const struct
    {
        Result Made;
        int Type;
        std::optional<std::string> Error;
    } cases[] = {{Result::GetSucceded(), 0, std::nullopt},
                 {Result::GetCanceled(), 1, std::nullopt},
                 {Result::GetError("No coins"), 2, "No coins"}};
    for (const auto& [made, type, error] : cases)
    {
        EXPECT_EQ(static_cast<int>(made.Type), type);
        EXPECT_EQ(made.Error, error);
    }
}

TEST(GameEngineException, FillsItsMessageFromTheArguments)
{
    EXPECT_STREQ(GameEngineException("Shuffle failed more than {0} times", 10).what(),
                 "Shuffle failed more than 10 times");
    // With no arguments the place stays in the text as it was written, and nothing is thrown for
    // it.
    EXPECT_STREQ(GameEngineException("Already {0}").what(), "Already {0}");
}
}
}
