#pragma once

#include "utility/Enum.h"
#include "utility/json/Described.h"

#include <memory>
#include <vector>

// The settings of dynamic difficulty. Each enemy group scales its enemies by a multiplier drawn around one of three
// points: easier, as designed, or harder. The player's defeats and wins on the level move the outer two.
namespace GameEngine
{
inline namespace Difficulty
{
// Values and deltas are percentages of the base.
struct DifficultyConfig
{
    DESCRIBED(DifficultyConfig);

    bool DamageEnabled = false;
    bool StrengthEnabled = false;
    float LeftPointWeight = 0;
    float LeftPointValue = 0;
    float MiddlePointWeight = 0;
    float RightPointWeight = 0;
    float RightPointValue = 0;
    // The random spread around the chosen point.
    float MinDelta = 0;
    float MaxDelta = 0;
};

// Which count of results is compared with the thresholds.
enum class ActivationType
{
    Total,
    Streak
};
ENUM_NAMES(ActivationType, Total, Streak)

struct DifficultyMod
{
    DESCRIBED(DifficultyMod);

    // A percentage, added once for each threshold reached.
    float Value = 0;
    Difficulty::ActivationType ActivationType = Difficulty::ActivationType::Total;
    // In ascending order.
    std::vector<int> ActivationCount;
};

struct DifficultyModConfig
{
    DESCRIBED(DifficultyModConfig);

    std::shared_ptr<DifficultyMod> DefeatDifficultyMod;
    std::shared_ptr<DifficultyMod> WinDifficultyMod;
};

enum class DifficultyConfigActivationType
{
    AfterLevelCompletion,
    AfterStreakOrLevelCompletion,
    Always,
    Never
};
ENUM_NAMES(DifficultyConfigActivationType, AfterLevelCompletion, AfterStreakOrLevelCompletion, Always, Never)

// When dynamic difficulty applies at all. Both a level and its episode have these.
struct DifficultyActivationSettings
{
    DESCRIBED(DifficultyActivationSettings);

    // These settings count.
    bool Enabled = false;
    DifficultyConfigActivationType ActivationType = DifficultyConfigActivationType::AfterLevelCompletion;
    // Defeats in a row when negative, otherwise wins.
    int Streak = 0;
};
}
}
