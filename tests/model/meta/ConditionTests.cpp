/*
 * Asks unlock conditions about the fixture's user and checks time comparison, lazy evaluation, the
 * nesting limit and remembered answers. Conditions are looked up by GUID, while the tests move the
 * clock and the user's progress between questions. Some tests rewrite conditions in the installed
 * database or flip the shared cache switch, so later steps of a test depend on earlier ones.
 */
#include "tests/model/meta/MetaTest.h"

#include "model/meta/conditions/MultiConditionPrototype.h"
#include "model/meta/conditions/ProgressConditions.h"
#include "model/meta/database/IKey.h"

namespace GameEngine
{
namespace
{
class ConditionTest : public MetaTest
{
protected:
    // The result of the lookup is dereferenced unchecked, so the GUID has to name an existing
    // condition.
    bool IsMet(const std::string& guid) const { return Database::Get<ConditionPrototype>(guid)->IsMet(*user); }
};

TEST_F(ConditionTest, TimesAreComparedInWholeSeconds)
{
    // At 599.9 seconds the answer is still no, so a fraction may not be rounded up to 600.
    Wait(599.9);
    EXPECT_FALSE(IsMet("engrossed"));
    Wait(0.1);
    EXPECT_TRUE(IsMet("engrossed"));

    // The waits add up to 600 + 85799.5 = 86399.5 seconds, half a second short of a day; the next
    // one makes it exactly 86400.
    Wait(85799.5);
    EXPECT_TRUE(IsMet("newcomer"));
    Wait(0.5);
    EXPECT_FALSE(IsMet("newcomer"));

    user->SessionStartTime = DateTime::MinValue();
    EXPECT_TRUE(IsMet("engrossed")) << "two thousand years of seconds do not fit an int";
}

TEST_F(ConditionTest, AMultiConditionIsLazyAndCannotRecurseForEver)
{
    EXPECT_FALSE(IsMet("either"));
    Complete("a");
    EXPECT_TRUE(IsMet("either"));

    const auto either = Database::Get<MultiConditionPrototype>("either");
    std::vector<bool> answers;
    // The walk yields one answer per part, in the order of the parts.
    for (const bool met : either->EvaluateConditions(*user, 0))
        answers.push_back(met);
    EXPECT_THAT(answers, ElementsAre(false, true));

    // The refusal below quotes this key after the GUID.
    either->SetEntityNameKey("Either");
    // As third part it is not reached, because the second part is already true. On its own, in the
    // next step, it asks itself until the depth limit throws.
    either->Conditions.push_back(either);
    EXPECT_TRUE(IsMet("either"));
    either->Conditions = {either};
    ExpectRefused("Max condition depth reached: either | Either", [&] { IsMet("either"); });
    either->Conditions = {Database::Get<ConditionPrototype>("soon"), either};
    either->BoolComprasion = BoolComprasion::AllTrue;
    EXPECT_FALSE(IsMet("either")) << "the first unmet part decides, and the one that never ends is not asked";

    // With no parts the answer is no even under AllTrue. Clearing the list also breaks the cycle
    // of shared pointers.
    either->Conditions.clear();
    either->BoolComprasion = BoolComprasion::AllTrue;
    EXPECT_FALSE(IsMet("either"));
}

TEST_F(ConditionTest, NestingMayGoThirtyTwoLevelsDeep)
{
    // Every condition asked costs a level, and a cached kind's own check one more unless its answer is remembered.
    const auto soon = Database::Get<ConditionPrototype>("soon");
    const auto pastA = Database::Get<ConditionPrototype>("past-a");
    const struct
    {
        std::shared_ptr<ConditionPrototype> leaf;
        int leafLevels;
        bool cached;
    } cases[] = {{soon, 1, false},
                 {Database::Get<ConditionPrototype>("returning"), 1, false},
                 {pastA, 2, false},
                 {pastA, 1, true}};
    for (const auto& [leaf, leafLevels, cached] : cases)
    {
        CachedConditionPrototype::SetUseCache(cached);
        // Asking once outside the nest lets the cached case remember its answer, which saves a
        // level.
        leaf->IsMet(*user);
        for (const int levels : {32, 33})
        {
            auto top = leaf;
            // A leaf of one level gets 31 wrappers to reach 32, and a leaf of two gets 30. Having
            // a single part, a wrapper must ask the one below it.
            for (int level = leafLevels; level < levels; ++level)
            {
                auto wrapper = std::make_shared<MultiConditionPrototype>();
                wrapper->BoolComprasion = BoolComprasion::AnyFalse;
                wrapper->Conditions = {top};
                top = wrapper;
            }
            if (levels == 32)
                EXPECT_NO_THROW(top->IsMet(*user)) << leaf->Guid << " " << cached;
            else
                EXPECT_THROW(top->IsMet(*user), GameEngineException) << leaf->Guid << " " << cached;
        }
    }
}

TEST_F(ConditionTest, ACachedAnswerLastsUntilItIsInvalidated)
{
    const auto episode = std::make_shared<EpisodeProgress>(EpisodeProgress{"first"});
    Add(user->Episodes, episode);
    CachedConditionPrototype::SetUseCache(true);

    const std::function<void()> invalidations[] = {
        CachedConditionPrototype::InvalidateAllCache,
        [] { Database::Get<EpisodeCompletedConditionPrototype>("past-first")->SetEpisodeGuid("first"); },
        [] {
            CachedConditionPrototype::SetUseCache(false);
            CachedConditionPrototype::SetUseCache(true);
        },
    };
    // The rounds alternate: the first goes from false to true, the second from true to false. The
    // first round passes only if the condition already names "first", so the setter in the second
    // drops the answer even for an unchanged GUID.
    for (const auto& invalidate : invalidations)
    {
        const bool before = IsMet("past-first");
        episode->Completed = !before;
        EXPECT_EQ(IsMet("past-first"), before);
        invalidate();
        EXPECT_NE(IsMet("past-first"), before);
    }

    const bool remembered = IsMet("past-first");
    episode->Completed = !remembered;
    CachedConditionPrototype::SetUseCache(true);
    EXPECT_EQ(IsMet("past-first"), remembered) << "switching it on again changes nothing";

    // A level or a support place named anew is asked about anew.
    EXPECT_FALSE(IsMet("past-a"));
    EXPECT_FALSE(IsMet("has-depot"));
    for (const char* level : {"a", "b", "c"})
        Complete(level);
    Add(episode->SupportPlaces, std::make_shared<SupportPlaceProgress>(SupportPlaceProgress{"depot"}));
    Database::Get<LevelCompletedConditionPrototype>("past-a")->SetLevelGuid("a");
    Database::Get<SPUnlockedConditionPrototype>("has-depot")->SetSupportPlaceGuid("depot");
    EXPECT_TRUE(IsMet("past-a"));
    EXPECT_TRUE(IsMet("has-depot"));
}
}
}
