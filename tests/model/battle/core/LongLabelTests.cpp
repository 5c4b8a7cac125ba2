/*
 * Checks a 64-bit label as it is compared with a mask, written out, hashed and named, and audio
 * ids that play through hooks. Each row of the comparison table lists the relations that hold, so
 * the loop also proves that the others fail. Names and sounds go through static function objects,
 * which a test installs and then resets to null, because they outlive it and refer to its locals.
 */
#include "model/battle/core/LongLabel.h"
#include "tests/model/battle/ScriptedBattle.h"

#include <gmock/gmock.h>

namespace GameEngine
{
TEST(LongLabel, ComparesAsASetOfBits)
{
    using enum LabelComprasion;
    struct Case
    {
        std::int64_t Label;
        std::int64_t Mask;
        std::set<LabelComprasion> Holding;
    };
    // In the first row 0b110 covers the mask's bit 2, so Any and All hold, but its bit 1 lies
    // outside the mask, so Subset fails. An empty mask satisfies All even for an empty label.
    const Case cases[] = {
        {0b110, 0b100, {Any, All, NotEquals}},
        {0, 0b100, {None, Subset, NotEquals}},
        {0, 0, {None, Subset, All, Equals}},
        {INT64_MIN, -1, {Any, Subset, NotEquals}},
    };
    for (const auto& [label, mask, holding] : cases)
        for (const LabelComprasion relation : {None, Any, Subset, All, Equals, NotEquals})
            EXPECT_EQ(LongLabelExtensions::Compare(LongLabel(label), LongLabel(mask), relation),
                      holding.contains(relation))
                << label << " against " << mask << " by " << static_cast<int>(relation);

    EXPECT_EQ(FailureOf([] { LongLabelExtensions::Compare({}, {}, LabelComprasion{6}); }), "Unknown comprasion 6");
}

TEST(LongLabel, IsWrittenInGroupsOfFour)
{
    // The sum sets bits 63, 5 and 0, and the upper half is written first.
    EXPECT_EQ(LongLabel(INT64_MIN + 0x21).ToString(), "1000.0000.0000.0000.0000.0000.0000.0000\n"
                                                      "0000.0000.0000.0000.0000.0000.0010.0001");
    // 3 xor 5 is 6, where adding the halves would give 8.
    EXPECT_EQ(LongLabel(0x0000'0003'0000'0005).GetHashCode(), 6) << "the halves of the bits are folded together";
}

TEST(LongLabel, IsNamedByTheInstalledProviderOrElseUnknown)
{
    struct Named : ILabelNameProvider
    {
        std::optional<std::string> Name;
        std::optional<std::string> GetName() const override { return Name; }
    };
    const auto named = std::make_shared<Named>();
    named->Name = "Boss";
    const auto nameless = std::make_shared<Named>();
    EXPECT_EQ(LongLabelExtensions::GetLabelNames(LongLabel(1)), "UnknownLabel");
    // 2 has a provider without a name and 3 has no provider, and both must end as UnknownLabel.
    LongLabelExtensions::LabelNameImplementation = [&](LongLabel label) -> std::shared_ptr<ILabelNameProvider> {
        return label.Value == 1 ? named : label.Value == 2 ? nameless : nullptr;
    };
    EXPECT_EQ(LongLabelExtensions::GetLabelNames(LongLabel(1)), "Boss");
    EXPECT_EQ(LongLabelExtensions::GetLabelNames(LongLabel(2)), "UnknownLabel");
    EXPECT_EQ(LongLabelExtensions::GetLabelNames(LongLabel(3)), "UnknownLabel");
    LongLabelExtensions::LabelNameImplementation = nullptr;
}

TEST(AudioId, PlaysThroughTheInstalledHooksOrNotAtAll)
{
    // With no hook set, both calls must pass without effect.
    AudioId(4).Play();
    AudioId(4).PlayPitch(2);
    std::vector<std::string> played;
    AudioId::PlayImplementation = [&](AudioId id) { played.push_back(std::to_string(id.Id)); };
    AudioId::PlayPitchImplemetation = [&](AudioId id, float pitch) {
        played.push_back(Utility::Format("{0} at {1}", id.Id, pitch));
    };
    AudioId(4).Play();
    AudioId(5).PlayPitch(1.5f);
    AudioId::PlayImplementation = nullptr;
    AudioId::PlayPitchImplemetation = nullptr;
    EXPECT_THAT(played, testing::ElementsAre("4", "5 at 1.5"));
}
}
