#include "battle-scene/cameras/CameraData.h"
#include "battle-scene/effects/ProgressIndicator.h"
#include "battle-scene/ship/ShipProgressIndicator.h"
#include "engine/assets/Assets.h"
#include "engine/assets/Template.h"
#include "engine/render/SpriteRenderer.h"
#include "model/battle/enemies/MetaEnitity.h"
#include "tests/battle-scene/ships/ShipsOnScreen.h"
#include "tests/utility/ErrorLines.h"

namespace Game
{
using namespace Engine;

// A gauge counts towards each new value and sparks only while it counts; a new value first finishes the old count.
TEST_F(ShipsOnScreen, AGaugeCountsTowardsEachNewValue)
{
    auto& gauge = Find<ShipProgressIndicator>("HullGauge");
    const std::string& current = Find<WorldText>("HullGauge/Current").Text;
    SceneObject& mask = *Scene::Root().Find("HullGauge/Mask");
    const bool& rising = Find<ParticleSystem>("HullGauge/Plus").Emitting;
    const bool& falling = Find<ParticleSystem>("HullGauge/Minus").Emitting;

    gauge.UpdateValues(80, 100, true);
    EXPECT_EQ(current, "80");
    EXPECT_FALSE(rising || falling);

    gauge.UpdateValues(50, 100, false);
    EXPECT_EQ(Find<WorldText>("HullGauge/Max").Text, "100");
    Driver.Sleep(0.5f);
    EXPECT_GT(std::stoi(current), 50);
    EXPECT_LT(std::stoi(current), 80);
    EXPECT_TRUE(falling);
    EXPECT_FALSE(rising);
    Driver.Sleep(0.6f);
    EXPECT_EQ(current, "50");
    EXPECT_FLOAT_EQ(mask.LocalScale().y, 0.5f);
    EXPECT_FALSE(falling);

    gauge.UpdateValues(20, 100, false);
    Driver.Step();
    gauge.UpdateValues(90, 100, false);
    EXPECT_EQ(current, "20");
    EXPECT_FLOAT_EQ(mask.LocalScale().y, 0.2f);
    EXPECT_TRUE(rising);
    EXPECT_FALSE(falling);
    Driver.Sleep(1.1f);
    EXPECT_EQ(current, "90");
    EXPECT_FALSE(rising);
}

// A change goes up or down; anything else is reported and changes nothing.
TEST_F(ShipsOnScreen, AGaugeKnowsOnlyTwoDirections)
{
    auto& gauge = Find<ShipProgressIndicator>("HullGauge");
    using enum EBarChangeDirection;
    const auto odd = static_cast<EBarChangeDirection>(7);
    const Utility::ErrorLines errors;
    EXPECT_EQ(ShipProgressIndicator::Reverse(BarUp), BarDown);
    EXPECT_EQ(ShipProgressIndicator::Reverse(BarDown), BarUp);
    EXPECT_EQ(ShipProgressIndicator::Reverse(odd), odd);
    EXPECT_EQ(gauge.GetParticleSystem(BarDown), &Find<ParticleSystem>("HullGauge/Minus"));
    EXPECT_EQ(gauge.GetParticleSystem(BarUp), &Find<ParticleSystem>("HullGauge/Plus"));
    EXPECT_EQ(gauge.GetParticleSystem(odd), nullptr);
    EXPECT_THAT(errors.Lines, testing::ElementsAre("Reverse: Wrong 7", "GetParticleSystem: Wrong 7"));
}

// A gauge starts out of sight and slides in and out in a second; hiding it stops its change effects. A fall flushes
// the fill red and a rise green, and a value set at once gives the fill its own colour back.
TEST_F(ShipsOnScreen, AGaugeSlidesInAndOutAndFlushesWithEachChange)
{
    auto& gauge = Find<ShipProgressIndicator>("HullGauge");
    const Color& fill = Find<SpriteRenderer>("HullGauge/Fill").Color;
    const bool& falling = Find<ParticleSystem>("HullGauge/Minus").Emitting;
    const float hidden = -4.2f, shown = -3.24f;
    EXPECT_FLOAT_EQ(gauge.Owner().LocalPosition().x, hidden);
    gauge.Show();
    Driver.Sleep(0.5f);
    EXPECT_GT(gauge.Owner().LocalPosition().x, hidden);
    EXPECT_LT(gauge.Owner().LocalPosition().x, shown);
    Driver.Sleep(0.55f);
    EXPECT_FLOAT_EQ(gauge.Owner().LocalPosition().x, shown);

    gauge.UpdateValues(100, 100, true);
    gauge.UpdateValues(50, 100, false);
    Driver.Step();
    EXPECT_GT(fill.R, 0.9f);
    EXPECT_LT(fill.G, 0.6f);
    gauge.UpdateValues(40, 100, true);
    EXPECT_EQ(fill, Color::White());
    gauge.UpdateValues(90, 100, false);
    Driver.Sleep(0.2f);
    EXPECT_GT(fill.G, fill.R);
    EXPECT_GT(fill.G, fill.B);

    gauge.UpdateValues(10, 100, false);
    EXPECT_TRUE(falling);
    gauge.Hide();
    EXPECT_FALSE(falling);
    Driver.Sleep(1.05f);
    EXPECT_FLOAT_EQ(gauge.Owner().LocalPosition().x, hidden);
}

// The bar over an enemy shows only once it has been hurt, while it is far enough and in front of the camera.
TEST_F(ShipsOnScreen, AnEnemysBarShowsOnlyWhenItIsHurtFarEnoughAndInSight)
{
    AddAsteroids(1, 10);
    Start();
    auto& bar = *All<ProgressIndicator>().at(0);
    const Vector3 seen = ViewOf(Enemy(0)).Position();
    const SceneObject& eye = Assets::Load<CameraData>("battle/cameras/data/both").Camera3D->Value->Owner();
    const Vector3 behind = eye.Position() - 5.f * eye.Forward();

    bar.SetPosition(seen, 30);
    EXPECT_FALSE(bar.isShouldVisible()) << "unhurt";
    bar.UpdateValues(5, 10, true);
    bar.SetPosition(seen, 30);
    EXPECT_FALSE(bar.isShouldVisible()) << "a value set at once says nothing of a hurt";

    bar.UpdateValues(5, 10, false);
    const struct
    {
        Vector3 At;
        float Distance;
        bool Shown;
    } cases[] = {{seen, 30, true}, {seen, 24.9f, false}, {seen, 25, true}, {behind, 30, false}, {seen, 30, true}};
    for (const auto& [at, distance, shown] : cases)
    {
        bar.SetPosition(at, distance);
        EXPECT_EQ(bar.isShouldVisible(), shown) << distance;
        EXPECT_EQ(bar.Owner().Find("Fill")->Get<SpriteRenderer>()->IsEnabled(), shown) << distance;
    }
    const Vector3 flat = Assets::Load<CameraData>("battle/cameras/data/both").Transform3DTo2DScreen(seen, true);
    const float shift = bar.IndicatorData->GetBarDistanse(30);
    ASSERT_NE(shift, 0);
    EXPECT_LT(glm::distance(bar.Owner().Position(), Vector3(flat.x, flat.y - shift, 0)), 1e-4f);
}

// The fill is set at once, or grows over a second; a new change starts from where the last one stopped.
TEST_F(ShipsOnScreen, AnEnemysBarFillsFromWhereItStands)
{
    auto& bar = Template<ProgressIndicator>("battle/enemies/strength-bar").Instantiate();
    const SceneObject& fill = *bar.Owner().Find("Fill");
    bar.UpdateValues(5, 10, true);
    EXPECT_FLOAT_EQ(fill.LocalScale().x, 0.5f);
    bar.UpdateValues(1, 10, false);
    Driver.Sleep(0.5f);
    const float halfway = fill.LocalScale().x;
    EXPECT_LT(halfway, 0.5f);
    EXPECT_GT(halfway, 0.1f);
    bar.UpdateValues(9, 10, false);
    EXPECT_FLOAT_EQ(fill.LocalScale().x, halfway);
    Driver.Sleep(0.9f);
    EXPECT_LT(fill.LocalScale().x, 0.9f);
    Driver.Sleep(0.15f);
    EXPECT_FLOAT_EQ(fill.LocalScale().x, 0.9f);
    bar.Owner().Destroy();
}
}
