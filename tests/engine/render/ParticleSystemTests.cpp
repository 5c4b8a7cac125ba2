/*
 * Runs particle systems from scene text in frames of an eighth of a second, a step that adds up
 * without rounding, and compares the number of living particles. Counts build up from one call to
 * the next, because each CountAfter carries on from the last.
 */
#include "engine/render/ParticleSystem.h"
#include "engine/scene/Time.h"
#include "tests/engine/render/RenderFixture.h"

namespace Engine
{
namespace
{
class ParticleSystemTest : public RenderFixture
{
protected:
    static std::size_t CountAfter(int eighthsOfASecond, const std::string& name = "Effect")
    {
        RunFrames(eighthsOfASecond, 0.125f);
        return The<ParticleSystem>(name).ParticleCount();
    }
};

TEST_F(ParticleSystemTest, BurstsOncePerCycleUpToItsLimit)
{
    // Each further second adds one cycle of 3 + 2, as nothing dies within 60 seconds: 5, then 10,
    // then 15 cut to 12.
    Add("  Effect: {ParticleSystem: {Bursts: [[0, 3], [0.5, 2]], Lifetime: 60, MaxParticles: 12}}");
    EXPECT_EQ(CountAfter(1), 3u);
    EXPECT_EQ(CountAfter(7), 5u);
    EXPECT_EQ(CountAfter(8), 10u);
    EXPECT_EQ(CountAfter(8), 12u);
}

TEST_F(ParticleSystemTest, AnExplosionWaitsToBePlayedAndRunsOnceWithItsChildren)
{
    Add(R"(
  Effect:
    ParticleSystem: {PlayOnWake: false, Loop: false, Duration: 0.25, Bursts: [[0, 4]], Lifetime: [0.5, 0.7]}
    children:
      Shards: {ParticleSystem: {PlayOnWake: false, Loop: false, Bursts: [[0, 2]]}})");
    EXPECT_EQ(CountAfter(2), 0u);
    The<ParticleSystem>("Effect").Play();
    // At 0.375 seconds the system is past its duration of 0.25, yet its particles, which live for
    // at least 0.5, are all there.
    EXPECT_EQ(CountAfter(3), 4u);
    EXPECT_EQ(CountAfter(0, "Shards"), 2u);
    EXPECT_FALSE(The<ParticleSystem>("Effect").IsPlaying());
    EXPECT_EQ(CountAfter(5), 0u);
}

TEST_F(ParticleSystemTest, TheSwitchAndAPauseHoldBirthsBack)
{
    Add("  Effect: {ParticleSystem: {Rate: 4, Lifetime: 60}}");
    ParticleSystem& effect = The<ParticleSystem>("Effect");
    EXPECT_EQ(CountAfter(8), 4u);
    effect.Emitting = false;
    EXPECT_EQ(CountAfter(8), 4u);
    effect.Emitting = true;
    Time::SetScale(0);
    EXPECT_EQ(CountAfter(8), 4u);
    Time::SetScale(1);
    // Only 4 more: the seconds spent switched off and paused are not made up for.
    EXPECT_EQ(CountAfter(8), 8u);

    effect.Stop();
    effect.Clear();
    EXPECT_EQ(CountAfter(8), 0u);
}

TEST_F(ParticleSystemTest, StaysStoppedIfItIsStoppedBeforeItsFirstFrame)
{
    Add("  Effect: {ParticleSystem: {Rate: 100}}");
    The<ParticleSystem>("Effect").Stop();
    EXPECT_EQ(CountAfter(2), 0u);
}
}
}
