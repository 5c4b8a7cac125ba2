/*
 * Decides whether dynamic difficulty applies to a level and draws the multiplier for an enemy
 * stat. GetActivationData first turns the player's record into an on/off answer and two shifts,
 * one from defeats and one from wins. GetMult adds the shifts to the outer points, picks a point
 * by weight, spreads it and returns the result relative to the base value. FormatMult turns such a
 * multiplier into text.
 */
#include "model/battle/enemies/Difficulty.h"

#include "model/battle/core/RandomExtensions.h"
#include "model/meta/progress/LevelProgress.h"
#include "utility/json/Fields.h"
#include "utility/random/ProbabilityValue.h"

namespace GameEngine
{
DESCRIBE(DifficultyConfig)
{
    FIELDS(DamageEnabled, StrengthEnabled, LeftPointWeight, LeftPointValue, MiddlePointWeight, RightPointWeight,
           RightPointValue, MinDelta, MaxDelta);
}

DESCRIBE(DifficultyMod)
{
    FIELDS(Value, ActivationType, ActivationCount);
}

// Unsigned arithmetic lets the hash wrap, where signed overflow would be undefined. The thresholds
// are mixed in one by one, so their order counts, as it does for equality.
int DifficultyMod::GetHashCode() const
{
    auto hash =
        (17u * 23 + static_cast<unsigned>(std::hash<float>()(Value))) * 23 + static_cast<unsigned>(ActivationType);
    for (const int count : ActivationCount)
        hash = hash * 23 + static_cast<unsigned>(count);
    return static_cast<int>(hash);
}

DESCRIBE(DifficultyModConfig)
{
    FIELDS(DefeatDifficultyMod, WinDifficultyMod);
}

DESCRIBE(DifficultyActivationSettings)
{
    FIELDS(Enabled, ActivationType, Streak);
}

int DifficultyActivationSettings::GetHashCode() const
{
    return static_cast<int>((((17u * 23 + Enabled) * 23) + static_cast<unsigned>(ActivationType)) * 23 +
                            static_cast<unsigned>(Streak));
}

namespace
{
constexpr float Percent = 0.01f;

// Enabled is not consulted here. With a Streak of -3 and an uncompleted level, a record of -4
// turns the second case on and -3 does not.
bool IsActive(const DifficultyActivationSettings& settings, const LevelProgress& record)
{
    using enum DifficultyConfigActivationType;
    switch (settings.ActivationType)
    {
    case Always: return true;
    case AfterStreakOrLevelCompletion: return record.Completed || settings.IsActive(record.StreakCount);
    case AfterLevelCompletion: return record.Completed;
    case Never: break;
    }
    return false;
}

// Counts the thresholds that lie before the first one above the count. With thresholds 2, 4, 6, a
// Value of 5 and a count of 4, the first miss is at index 2 and the result is 10.
float ModValue(const DifficultyMod& mod, int total, std::int64_t streak)
{
    std::int64_t count = 0;
    if (mod.ActivationType == ActivationType::Total)
        count = total;
    else if (mod.ActivationType == ActivationType::Streak)
        count = streak;

    const auto& thresholds = mod.ActivationCount;
    const auto firstMissed = std::ranges::find_if(thresholds, [count](int threshold) { return threshold > count; });
    return mod.Value * static_cast<float>(firstMissed - thresholds.begin());
}

std::string PlainText(std::optional<float> mult)
{
    if (!mult)
        return "none";
    if (*mult == 1)
        return Utility::Format("{0:P2}", 0);
    if (*mult > 1)
        return Utility::Format("+{0:P2}", *mult - 1);
    // NaN fails each comparison and ends up as "unknown".
    return *mult < 1 ? Utility::Format("-{0:P2}", 1 - *mult) : "unknown";
}
}

DifficultyActivationData DifficultyExtensions::GetActivationData(
    const LevelProgress* levelProgress, const DifficultyConfig* difficultyConfig,
    const DifficultyModConfig* difficultyModConfig, DifficultyActivationSettings difficultyActivationSettings)
{
    const LevelProgress firstTry;
    const LevelProgress& record = levelProgress ? *levelProgress : firstTry;
    if (!difficultyConfig || !IsActive(difficultyActivationSettings, record))
        return {};
    // The mechanism is on, but the outer points stay where the config puts them.
    if (!difficultyModConfig)
        return {true, 0, 0};

    // Defeats in a row are a negative streak, so -3 reaches the defeat mod as 3. The wide type
    // keeps the negation from overflowing.
    const std::int64_t streak = record.StreakCount;
    return {true, ModValue(difficultyModConfig->DefeatDifficultyMod, record.DefeatCountTotal, -streak),
            ModValue(difficultyModConfig->WinDifficultyMod, record.WinCountTotal, streak)};
}

std::optional<float> DifficultyExtensions::GetMult(float baseValue, bool parameterEnabled,
                                                   const DifficultyConfig& difficultyConfig,
                                                   DifficultyActivationData activationData, DeterministicRandom& random)
{
    if (!activationData.Enabled || !parameterEnabled)
        return std::nullopt;

    const DifficultyConfig& config = difficultyConfig;
    // With a base of 50, a left value of 20 and 10 from defeats, this gives (100 - 30) * 50 * 0.01
    // = 35.
    const float easier = (100 - (config.LeftPointValue + activationData.DefatActiveValue)) * baseValue * Percent;
    const float harder = (config.RightPointValue + activationData.WinActiveValue + 100) * baseValue * Percent;
    const std::array<Utility::ProbabilityValueV<float>, 3> points{
        {{config.LeftPointWeight, easier}, {config.MiddlePointWeight, baseValue}, {config.RightPointWeight, harder}}};

    float point = 0;
    if (!RandomExtensions::TryProbabilityRandom(points, random, point))
        return std::nullopt;

    // Each bound draws its own spread: draws of 5 and 10 turn a point of 35 into the range 33.25
    // to 38.5. The order of the draws is part of the result, since all three come from one
    // deterministic sequence.
    const float low = point * (100 - random.FloatRange(config.MinDelta, config.MaxDelta)) * Percent;
    const float high = point * (random.FloatRange(config.MinDelta, config.MaxDelta) + 100) * Percent;
    const float value = random.FloatRange(low, high);
    // A base of zero has no ratio to return.
    if (value < 0 || baseValue == 0)
        return std::nullopt;
    return value / baseValue;
}

std::string DifficultyExtensions::FormatMult(std::optional<float> mult, bool rich)
{
    const std::string text = PlainText(mult);
    if (!rich || !mult || *mult == 1)
        return text;
    if (*mult > 1)
        return "<color=#00FF00>" + text + "</color>";
    return (*mult < 1 ? "<color=#FF0000>" : "<color=#0000FF>") + text + "</color>";
}
}
