/*
 * Checks how wrappers are turned into the records they stand for: lists and optional lists through
 * Unwrap, and weighted entries that keep one record and refill it. Kind is the simplest wrapper,
 * while RewardAsset makes a new record each time and can fail.
 */
#include "utility/IWrapper.h"
#include "utility/random/ProbabilityValue.h"

#include <gmock/gmock.h>

namespace Utility
{
namespace
{
using testing::ElementsAre;

struct Kind : IWrapper<int>
{
    explicit Kind(int id) : Id(id) {}
    int Unwrap() override { return Id; }
    int Id;
};

using Kinds = std::vector<std::shared_ptr<Kind>>;

TEST(Wrappers, AnUnsetEntryBecomesZeroButAMissingListChangesNothing)
{
    std::vector<int> ids{9};
    Kinds kinds{std::make_shared<Kind>(4), nullptr, std::make_shared<Kind>(6)};
    Unwrap(kinds, ids);
    EXPECT_THAT(ids, ElementsAre(4, 0, 6));

    const std::optional<Kinds> missing;
    // A missing list leaves the result as it was, while an empty one, tried further down, gives an
    // empty result.
    Unwrap(missing, ids);
    EXPECT_THAT(ids, ElementsAre(4, 0, 6));
    std::optional<std::vector<int>> none;
    Unwrap(missing, none);
    EXPECT_EQ(none, std::nullopt);
    std::optional<Kinds> noKinds = Kinds();
    Unwrap(noKinds, none);
    EXPECT_THAT(none, testing::Optional(ElementsAre()));

    EXPECT_EQ(UnwrapSafe(std::shared_ptr<Kind>()), 0);
}
struct Reward
{
    int Amount = 0;
};

struct RewardAsset : IWrapper<std::shared_ptr<Reward>>
{
    std::shared_ptr<Reward> Unwrap() override
    {
        if (Amount < 0)
            throw std::runtime_error("A negative reward");
        return std::make_shared<Reward>(Amount);
    }
    int Amount = 0;
};

TEST(Wrappers, AWeightedEntryKeepsItsWeightAndItsOneRecordWhenItsAssetIsMissingOrBroken)
{
    ProbabilityValueWrapper<std::shared_ptr<RewardAsset>, std::shared_ptr<Reward>> entry;
    entry.Probability = 0.25f;
    const auto record = entry.Unwrap();
    EXPECT_EQ(record->Probability, 0.25f);
    EXPECT_EQ(record->Value, nullptr);

    entry.Value = std::make_shared<RewardAsset>();
    entry.Value->Amount = 3;
    entry.Probability = 2;
    // The record made before is refilled and not replaced, so whoever already holds it sees the
    // new weight and value.
    ASSERT_EQ(entry.Unwrap(), record);
    EXPECT_EQ(record->Probability, 2);
    EXPECT_EQ(record->Value->Amount, 3);

    // The asset now throws; the entry does not pass that on but gives the same record with a null
    // value.
    entry.Value->Amount = -1;
    EXPECT_EQ(entry.Unwrap()->Value, nullptr);
}

TEST(Wrappers, AListStopsAtABrokenEntryWithWhatItHasMade)
{
    std::vector<std::shared_ptr<RewardAsset>> assets;
    for (const int amount : {1, -1, 2})
        assets.emplace_back(std::make_shared<RewardAsset>())->Amount = amount;
    std::vector<std::shared_ptr<Reward>> rewards{std::make_shared<Reward>(9)};

    // The old 9 is cleared first, 1 is made, and -1 throws before 2 is reached.
    EXPECT_THROW(Unwrap(assets, rewards), std::runtime_error);
    ASSERT_EQ(rewards.size(), 1u);
    EXPECT_EQ(rewards[0]->Amount, 1);
}
}
}
