#pragma once

#include "utility/Enum.h"
#include "utility/json/Described.h"

#include <functional>
#include <memory>
#include <vector>

// Dynamic difficulty. Each enemy group draws a multiplier for its damage and one for its strength from three points:
// an easier one, the base value and a harder one. The player's defeats on the level move the easier point down, and
// wins move the harder one up. All values are percentages.
namespace GameEngine
{
class DeterministicRandom;
struct LevelProgress;

inline namespace Difficulty
{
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
    // The bounds of the random spread around the chosen point.
    float MinDelta = 0;
    float MaxDelta = 0;
};

enum class ActivationType
{
    Total,
    Streak
};
ENUM_NAMES(ActivationType, Total, Streak)

// Moves a point by Value for each threshold that the player's wins or defeats have reached.
struct DifficultyMod
{
    DESCRIBED(DifficultyMod);

    float Value = 0;
    Difficulty::ActivationType ActivationType = Difficulty::ActivationType::Total;
    // In ascending order.
    std::vector<int> ActivationCount;

    bool operator==(const DifficultyMod&) const = default;
    int GetHashCode() const;
};

struct DifficultyModConfig
{
    DESCRIBED(DifficultyModConfig);

    DifficultyMod DefeatDifficultyMod;
    DifficultyMod WinDifficultyMod;
};

enum class DifficultyConfigActivationType
{
    AfterLevelCompletion,
    AfterStreakOrLevelCompletion,
    Always,
    Never
};
ENUM_NAMES(DifficultyConfigActivationType, AfterLevelCompletion, AfterStreakOrLevelCompletion, Always, Never)

// When the mechanism is on.
struct DifficultyActivationSettings
{
    DESCRIBED(DifficultyActivationSettings);

    // Only decides whether a level's settings override its episode's.
    bool Enabled = false;
    DifficultyConfigActivationType ActivationType = DifficultyConfigActivationType::AfterLevelCompletion;
    // At least this many wins in a row or, when negative, more than this many defeats.
    int Streak = 0;

    bool IsActive(int streak) const { return Streak < 0 ? streak < Streak : streak >= Streak; }
    DifficultyActivationSettings operator|(DifficultyActivationSettings other) const { return Enabled ? *this : other; }
    bool operator==(const DifficultyActivationSettings&) const = default;
    int GetHashCode() const;
};

struct DifficultyActivationData
{
    bool Enabled = false;
    float DefatActiveValue = 0;
    float WinActiveValue = 0;
};

namespace DifficultyExtensions
{
// Each pointer may be null.
DifficultyActivationData GetActivationData(const LevelProgress* levelProgress, const DifficultyConfig* difficultyConfig,
                                           const DifficultyModConfig* difficultyModConfig,
                                           DifficultyActivationSettings difficultyActivationSettings);
// Empty when the base value stands.
std::optional<float> GetMult(float baseValue, bool parameterEnabled, const DifficultyConfig& difficultyConfig,
                             DifficultyActivationData activationData, DeterministicRandom& random);

inline float ApplyMult(float baseValue, std::optional<float> mult)
{
    return mult ? baseValue * *mult : baseValue;
}

// As a signed percentage; `rich` adds a colour tag.
std::string FormatMult(std::optional<float> mult, bool rich);
}
}
}

template <>
struct std::hash<GameEngine::DifficultyMod>
{
    std::size_t operator()(const GameEngine::DifficultyMod& mod) const
    {
        return static_cast<unsigned>(mod.GetHashCode());
    }
};

template <>
struct std::hash<GameEngine::DifficultyActivationSettings>
{
    std::size_t operator()(const GameEngine::DifficultyActivationSettings& settings) const
    {
        return static_cast<unsigned>(settings.GetHashCode());
    }
};
