/*
 * Checks that an enum listed with ENUM_NAMES turns into text and back and gives its values in
 * order.
 */
#include "utility/EnumValues.h"

#include <gtest/gtest.h>

namespace
{
enum class Stage
{
    Closed = 0,
    Open = 30
};
ENUM_NAMES(Stage, Closed, Open)

TEST(Enum, NamesGoBothWaysAndUnnamedValuesPrintAsNumbers)
{
    EXPECT_EQ(Utility::EnumName(Stage::Open), "Open");
    // No enumerator has the value 7, so the number itself becomes the text.
    EXPECT_EQ(Utility::EnumName(static_cast<Stage>(7)), "7");
    EXPECT_EQ(Utility::ParseEnum<Stage>("Open"), Stage::Open);
    EXPECT_EQ(Utility::ParseEnum<Stage>("Ajar"), std::nullopt);
    EXPECT_EQ(Utility::GetValues<Stage>(), (std::vector{Stage::Closed, Stage::Open}));
}
}
