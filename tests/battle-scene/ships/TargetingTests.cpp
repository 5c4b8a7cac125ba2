#include "battle-scene/cameras/CameraData.h"
#include "battle-scene/effects/TargetIndicator.h"
#include "battle-scene/enemies/AsteroidWrapper.h"
#include "battle-scene/ship/AimIndicator.h"
#include "engine/assets/Assets.h"
#include "engine/input/Collider.h"
#include "engine/render/Camera.h"
#include "engine/scene/Constraints.h"
#include "model/battle/ship/PlayerShip.h"
#include "tests/battle-scene/ships/ShipsOnScreen.h"

#include <set>

namespace Game
{
using namespace Engine;
using testing::IsEmpty;
using testing::SizeIs;

// The brackets spread by each target's own size, and a tap circle grows with distance as the brackets shrink.
TEST_F(ShipsOnScreen, TheBracketsAndTheTapCircleFollowEachEnemysSizeAndDistance)
{
    AddAsteroids(1, 10);
    AddShips(1, 10);
    Start();
    const auto& aim = Assets::Load<AimIndicatorData>("battle/ship/data/aim");
    const struct
    {
        std::size_t Enemy;
        float Size;
    } cases[] = {{0, Assets::Load<AsteroidData>("battle/enemies/data/asteroid").AimIndicatorScale}, {1, 9.5f}};
    for (const auto& [index, size] : cases)
    {
        Core->PlayerShip->SetFocusEntity(&Enemy(index));
        Driver.Step();
        Driver.Step();
        const SceneObject& view = ViewOf(Enemy(index));
        const SceneObject& brackets = All<AimIndicator>().at(0)->Owner();
        const float z = view.Position().z;
        EXPECT_NEAR(brackets.Find("TopRight")->LocalPosition().x / (aim.GetAimScale(z) * size), 1, 0.01f) << index;
        const SceneObject& circle = view.GetInChildren<CircleCollider>()->Owner();
        // A ship on its way has moved on a little since its last frame.
        EXPECT_NEAR(circle.LocalScale().x / aim.GetClickColliderScale(z).x, 1, 0.01f) << index;
    }
}

TEST_F(ShipsOnScreen, TapsCycleThroughOverlappingTargetsUntilTheBattleIsDecided)
{
    AddAsteroids(1, 10).StartLineDistance = 104;
    AddAsteroids(1, 10);
    Start();
    const Vector2 spot = OnScreen(Enemy(0));
    for (const int expected : {1, 0, 1, 0})
    {
        Driver.TapAt(spot);
        EXPECT_EQ(Core->PlayerShip->FocusedEntity, &Enemy(expected));
    }

    const int taps = Core->SortedRaycasting.GlobalSortOrder;
    Driver.TapAt(spot + Vector2(200, 0));
    const SceneObject& brackets = All<AimIndicator>().at(0)->Owner();
    const Vector3 framed = brackets.Position();
    Core->PlayerShip->SetEndGame();
    Driver.TapAt(spot);
    EXPECT_EQ(Core->SortedRaycasting.GlobalSortOrder, taps);

    // The brackets keep their place until the warp out takes them away.
    Driver.Sleep(0.2f);
    EXPECT_TRUE(brackets.IsActiveSelf());
    EXPECT_EQ(brackets.Position(), framed);
    Core->PlayerShip->WarpOut();
    EXPECT_FALSE(brackets.IsActiveSelf());
}

// Only the eight nearest targets under a tap are looked at: taps on one spot cycle through them, never reaching a
// ninth one behind them.
TEST_F(ShipsOnScreen, TapsCycleThroughTheEightNearestTargetsUnderThemOnly)
{
    for (int rock = 0; rock < 9; ++rock)
        AddAsteroids(1, 10).StartLineDistance = 100 + 2.f * static_cast<float>(rock);
    Start();
    ASSERT_EQ(Core->MetaEnitities.size(), 9u);
    const GameEngine::MetaEnitity* farthest = &Enemy(0);
    for (std::size_t rock = 1; rock < 9; ++rock)
        if (Enemy(rock).LineDistance > farthest->LineDistance)
            farthest = &Enemy(rock);
    const Vector2 spot = OnScreen(Enemy(0));

    std::set<const GameEngine::BaseEntity*> focused;
    for (int tap = 0; tap < 16; ++tap)
    {
        Driver.TapAt(spot);
        focused.insert(Core->PlayerShip->FocusedEntity.Get());
    }
    EXPECT_EQ(focused.size(), 8u);
    EXPECT_FALSE(focused.contains(farthest));
}

// The brackets sit on the flat layer over their target and spread with its size and nearness; the close-up follows
// the target and opens its lens to the target's size. Showing twice toggles nothing, and the close-up goes with them.
TEST_F(ShipsOnScreen, TheBracketsFrameTheirTargetAndTheCloseUpFollowsIt)
{
    auto& aim = Template<AimIndicator>("battle/ship/aim").Instantiate();
    const auto& data = Assets::Load<AimIndicatorData>("battle/ship/data/aim");
    ASSERT_THAT(All<TargetIndicator>(), SizeIs(1));
    SceneObject& closeUp = All<TargetIndicator>().at(0)->Owner();
    const auto& lens = *closeUp.GetInChildren<Camera>();
    EXPECT_FALSE(closeUp.IsActiveSelf());

    SceneObject& target = SceneObject::Create("Target");
    target.SetPosition({3, 4, 120});
    aim.SetPosition(target);
    const Vector3 flat = Assets::Load<CameraData>("battle/cameras/data/both").Transform3DTo2DScreen(target.Position());
    EXPECT_EQ(aim.Owner().Position(), Vector3(flat.x, flat.y, 0));
    EXPECT_EQ(&*closeUp.Find("Rig")->Get<PositionConstraint>()->Source, &target);
    EXPECT_EQ(lens.Owner().LocalPosition(), Vector3(0, 0, -40));

    aim.SetScale(120, 5);
    // The corners stand at (±1, ±0.85) of the spread, as the brackets' template places them; the lens spans the
    // target's size at its 40 units, in degrees.
    const float spread = data.GetAimScale(120) * 5;
    EXPECT_LT(glm::distance(aim.Owner().Find("TopRight")->LocalPosition(), Vector3(spread, 0.85f * spread, 0)), 1e-5f);
    EXPECT_LT(glm::distance(aim.Owner().Find("BottomLeft")->LocalPosition(), -Vector3(spread, 0.85f * spread, 0)),
              1e-5f);
    EXPECT_NEAR(lens.FieldOfView, 2 * std::atan2(5.f, 40.f) * 57.29578f, 1e-4f);
    EXPECT_EQ(data.GetClickColliderScale(120), Vector3(data.ClickColliderScale / data.GetAimScale(120)));

    aim.SetVisible(true);
    EXPECT_TRUE(aim.Owner().IsActiveSelf());
    EXPECT_TRUE(closeUp.IsActiveSelf());
    closeUp.SetActive(false);
    aim.SetVisible(true);
    EXPECT_FALSE(closeUp.IsActiveSelf()) << "no change, no toggle";
    aim.SetVisible(false);
    EXPECT_FALSE(aim.Owner().IsActiveSelf());

    aim.Owner().Destroy();
    target.Destroy();
    Driver.Step();
    EXPECT_THAT(All<TargetIndicator>(), IsEmpty());
}

// The tutorial hears of a tapped rock before the ship turns to it.
TEST_F(ShipsOnScreen, ATappedRockTellsTheTutorialBeforeTheShipTakesItAsTarget)
{
    AddAsteroids(1, 10).StartLineDistance = 104;
    AddAsteroids(1, 10);
    Start();
    const Vector2 spot = OnScreen(Enemy(0));
    Driver.TapAt(spot);
    ASSERT_EQ(Core->PlayerShip->FocusedEntity.Get(), &Enemy(1));

    // The next tap on the spot is for the rock behind.
    std::vector<bool> targetedWhenHeard;
    ViewOf(Enemy(0)).Get<AsteroidWrapper>()->OnCommonAnyAction.Subscribe(
        [&](const TutorialArgs&) { targetedWhenHeard.push_back(Core->PlayerShip->FocusedEntity.Get() == &Enemy(0)); });
    Driver.TapAt(spot);
    EXPECT_THAT(targetedWhenHeard, testing::ElementsAre(false));
    EXPECT_EQ(Core->PlayerShip->FocusedEntity.Get(), &Enemy(0));
}
}
