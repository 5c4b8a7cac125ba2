/*
 * Drives one bar, built from its template, through both forms of SetProgressValue and checks the
 * fill's width, its position and the text after each call. The bar is reused throughout, so every
 * call must replace what the last one left.
 */
#include "engine/assets/Template.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/text/WorldText.h"
#include "screens/map/nodes/SpriteProgressBar.h"
#include "tests/screens/map/MapOnScreen.h"

namespace Game
{
using Utility::TimeSpan;

TEST_F(MapOnScreen, AChestsBarCountsKeysOrTheTimeThatIsLeft)
{
    Engine::SceneObject& bar = Engine::Template<>("map/nodes/bar").Instantiate();
    driver.Step();
    SpriteProgressBar& progress = *bar.Get<SpriteProgressBar>();
    const Engine::SpriteRenderer& fill = *bar.Find("Fill")->Get<Engine::SpriteRenderer>();
    const Engine::WorldText& text = *bar.Find("Text")->Get<Engine::WorldText>();
    // Read before any progress is set, because the shares below are measured against the unshrunk
    // width.
    const float full = fill.Size->x;
    EXPECT_EQ(text.Text, "");
    for (const char* part : {"Track", "Fill", "Icon"})
        EXPECT_TRUE(bar.Find(part)->Get<Engine::SpriteRenderer>()->Masked) << part;

    const auto expectFilled = [&](float share) {
        // At a share of 1/3 the centre must move to -full/3, as half the fill's width is then
        // full/6.
        EXPECT_NEAR(fill.Size->x, full * share, 0.0001f);
        // The left edge stays where it is.
        EXPECT_NEAR(fill.Owner().LocalPosition().x - fill.Size->x / 2, -full / 2, 0.0001f);
    };

    struct Case
    {
        int value, limit;
        std::string fullText, shown;
        float share;
    };
    for (const auto& [value, limit, fullText, shown, share] : {
             // Naming Case here lets the list's type be deduced for the bare braces after it.
             Case{1, 3, "", "1 / 3", 1 / 3.f},
             {2, 3, "Ready", "2 / 3", 2 / 3.f},
             {3, 3, "Ready", "Ready", 1},
             {3, 3, "", "3 / 3", 1},
             {0, 0, "Ready", "", 0},
         })
    {
        progress.SetProgressValue(value, limit, fullText);
        EXPECT_EQ(text.Text, shown) << value << " of " << limit;
        expectFilled(share);
    }

    // It fills as the time runs out.
    progress.SetProgressValue(TimeSpan::FromMinutes(10), TimeSpan::FromMinutes(40));
    // With 10 of 40 minutes left, 30 have passed: 30 / 40 = 0.75.
    expectFilled(0.75f);
    EXPECT_EQ(text.Text, "<mspace=80>10</mspace>m:<mspace=80>00</mspace>s");
}
}
