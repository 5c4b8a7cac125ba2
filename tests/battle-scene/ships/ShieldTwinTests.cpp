#include "battle-scene/ship/ShieldVisual.h"
#include "battle-scene/ship/ShieldWrapper.h"
#include "engine/render/SpriteRenderer.h"
#include "tests/battle-scene/ships/ShipsOnScreen.h"

#include <random>

namespace Game
{
using namespace Engine;

namespace
{
float Gap(const Color& a, const Color& b)
{
    return std::max({std::abs(a.R - b.R), std::abs(a.G - b.G), std::abs(a.B - b.B), std::abs(a.A - b.A)});
}

// Random bursts of switches, strengths and hits on the dome, each left to settle; what it shows at rest must be what
// the weights come to by the rules: strengths are followed only while the dome is switched on, switching forgets the
// last strength, the limit itself is critical, and a hit leaves nothing behind.
TEST_F(ShipsOnScreen, TheDomeSettlesWhereItsWeightsLead)
{
    Start();
    ShieldVisual& visual = *All<ShieldVisual>().at(0);
    const ShieldData& data = *visual.Data;
    const Color& dome = visual.Owner().Get<SpriteRenderer>()->Color;
    const float limit = data.CriticalStrengthLimit;
    const float rest = std::max({data.ActivateUpDuration, data.ActivateDownDuration,
                                 data.HitUpDuration + data.HitDownDuration, data.CriticalDownDuration}) +
                       0.2f;
    const float period = data.CriticalUpDuration + data.CriticalDownDuration;
    ASSERT_GT(Gap(data.CriticalColor, data.EnabledColor), 0.05f);
    Driver.Sleep(rest);

    // What the dome should hold, as the shield's view leaves it after its start.
    bool isActive = true, pulsing = false, known = true;
    float prev = 0, active = 1;
    const auto critical = [&](float share) { return share <= limit; };
    const std::vector<float> shares = {-0.1f, 0, 0.05f, limit - 0.01f, limit, limit + 0.01f, 0.6f, 1};

    std::mt19937 random(7);
    std::string trail;
    int pulses = 0, steadies = 0;
    const int rounds = 2000;
    for (int round = 0; round < rounds && !HasFailure(); ++round)
    {
        const int burst = std::uniform_int_distribution(1, 3)(random);
        bool animated = false;
        for (int call = 0; call < burst; ++call)
        {
            const int what = std::uniform_int_distribution(0, 9)(random);
            if (what < 2)
            {
                const bool on = std::uniform_int_distribution(0, 2)(random) > 0;
                const bool instant = std::uniform_int_distribution(0, 1)(random) == 0;
                visual.SetActive(on, instant);
                prev = 0;
                isActive = on;
                // Switching stops a pulse where it stands, so its weight is unknown until the next change.
                pulsing = known = false;
                if (!instant)
                {
                    active = on ? 1.f : 0.f;
                    animated = true;
                }
                else if (!animated)
                    active = on ? 1.f : 0.f;
                trail += std::string(on ? "on" : "off") + (instant ? "! " : " ");
            }
            else if (what < 8)
            {
                const float share = shares[std::uniform_int_distribution<std::size_t>(0, shares.size() - 1)(random)];
                visual.CheckChangeStreinght(share);
                if (isActive)
                {
                    if (share <= 0 && prev > 0)
                        active = 0, animated = true;
                    else if (share > 0 && prev <= 0)
                        active = 1, animated = true;
                    if (critical(share) != critical(prev))
                    {
                        pulsing = critical(share);
                        known = true;
                    }
                    prev = share;
                }
                trail += std::to_string(share) + " ";
            }
            else
            {
                const float damage = std::uniform_int_distribution(0, 2)(random) - 0.5f;
                visual.Hit(damage);
                trail += "hit " + std::to_string(damage) + " ";
            }
        }
        trail += "| ";
        Driver.Sleep(rest);

        const Color steady = Lerp(data.DisabledColor, data.EnabledColor, active);
        if (!known && active > 0)
            continue;
        if (!pulsing || active == 0)
        {
            EXPECT_LT(Gap(dome, steady), 1e-4f) << trail;
            ++steadies;
            continue;
        }
        float widest = 0;
        for (float time = 0; time < period; time += Drive::Driver::FrameTime)
        {
            Driver.Step();
            widest = std::max(widest, Gap(dome, steady));
        }
        EXPECT_GT(widest, 0.02f) << "the pulse goes on: " << trail;
        ++pulses;
    }
    EXPECT_GT(pulses, rounds / 20);
    EXPECT_GT(steadies, rounds / 2);
}
}
}
