#include "battle-scene/cameras/CameraData.h"
#include "battle-scene/cameras/CameraShake.h"
#include "battle-scene/effects/DropWrapper.h"
#include "battle-scene/effects/ExplosiveEffectBase.h"
#include "battle-scene/effects/ProgressIndicator.h"
#include "battle-scene/effects/TargetIndicator.h"
#include "battle-scene/enemies/AsteroidWrapper.h"
#include "battle-scene/enemies/EnemyShipVisual.h"
#include "battle-scene/enemies/EnemyShipWrapper.h"
#include "battle-scene/pieces/PieceTargets.h"
#include "battle-scene/pieces/ResourceWrapper.h"
#include "battle-scene/ship/AimIndicator.h"
#include "battle-scene/ship/CircleProgressBar.h"
#include "battle-scene/ship/PlayerShipWrapper.h"
#include "battle-scene/ship/ShieldFrame.h"
#include "battle-scene/ship/ShieldVisual.h"
#include "battle-scene/ship/ShieldWrapper.h"
#include "battle-scene/ship/ShipProgressIndicator.h"
#include "battle-scene/weapons/KineticShell.h"
#include "battle-scene/weapons/KineticShellEffect.h"
#include "battle-scene/weapons/LaserEffect.h"
#include "battle-scene/weapons/LaserLight.h"
#include "battle-scene/weapons/WeaponAbilityVisual.h"
#include "battle-scene/weapons/WeaponSlot.h"
#include "battle-scene/weapons/WeaponVisual.h"
#include "battle-scene/weapons/WeaponWrapper.h"
#include "data-assets/audio/AudioRef.h"
#include "data-assets/base/ColorBytes.h"
#include "data-assets/visuals/AreadVisualData.h"
#include "data-assets/visuals/EnemyVisualIds.h"
#include "data-assets/visuals/HardpointIds.h"
#include "data-assets/visuals/ShapeVisualIdWrapper.h"
#include "engine/assets/Assets.h"
#include "engine/input/Collider.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Constraints.h"
#include "engine/scene/Frame.h"
#include "engine/scene/Time.h"
#include "engine/widgets/Box.h"
#include "engine/widgets/Image.h"
#include "model/battle/board/Board.h"
#include "model/battle/enemies/Drop.h"
#include "model/battle/enemies/EnemyPathController.h"
#include "model/battle/ship/Damage.h"
#include "model/battle/ship/DamageConfig.h"
#include "model/battle/ship/PlayerShip.h"
#include "model/battle/ship/PlayerShipPrototype.h"
#include "model/battle/ship/Shield.h"
#include "model/battle/ship/Weapon.h"
#include "model/battle/ship/WeaponAbility.h"
#include "model/battle/ship/WeaponAbilityConfig.h"
#include "model/battle/ship/WeaponPrototype.h"
#include "model/meta/inventory/ShipItem.h"
#include "model/meta/inventory/WeaponItem.h"
#include "model/meta/profile/PlayerShipFit.h"
#include "tests/battle-scene/ships/ShipsOnScreen.h"
#include "utility/Log.h"

namespace Game
{
using namespace Engine;
using testing::IsEmpty;
using testing::SizeIs;

TEST_F(ShipsOnScreen, AnEnemyShipFliesFromNodeToNodeBecauseItsViewReportsEachArrival)
{
    AddShips(1, 10);
    Start();
    auto& ship = dynamic_cast<GameEngine::EnemyShip&>(Enemy(0));
    Driver.WaitUntil([&] { return ship.MainReached; }, "the first arrival");
    const GameEngine::PathNode* first = ship.sourcePathNode;
    EXPECT_EQ(ViewOf(ship).Position(), Vector3(first->x, first->y, first->z));

    Driver.WaitUntil([&] { return ship.sourcePathNode != first; }, "the second arrival");
    EXPECT_FALSE(first->isBusy);
}

// The flight in from the start is twice as slow and even; a killed ship explodes and goes on time.
TEST_F(ShipsOnScreen, AnEnemyShipFliesInSlowlyAndDiesOnTime)
{
    const float speed = 40;
    GameEngine::EnemyShipConfig& first = AddShips(1, 10);
    first.Speed = speed;
    first.DestroingAudio = GameEngine::AudioId(44);
    AddShips(1, 10);
    std::vector<int> played;
    const auto playing = std::exchange(GameEngine::AudioId::PlayImplementation,
                                       [&](GameEngine::AudioId id) { played.push_back(id.Id); });
    Start();
    auto& ship = dynamic_cast<GameEngine::EnemyShip&>(Enemy(0));
    ASSERT_FALSE(ship.MainReached);
    const SceneObject& view = ViewOf(ship);
    const GameEngine::PathNode& node = *ship.destPathNode;
    const Vector3 start(ship.LineOffset, Assets::Load<EnemyShipData>("battle/enemies/data/ship").LineVerticalPos,
                        ship.Config->StartLineDistance);
    const float length = glm::distance(start, Vector3(node.x, node.y, node.z));
    const auto travelled = [&] { return glm::distance(start, view.LocalPosition()) / length; };
    const float flight = 2 * length / speed;
    const float before = travelled();
    const double from = Time::Now();
    Driver.Sleep(0.5f);
    EXPECT_NEAR((travelled() - before) * flight, 0.5f, 0.02f);
    Driver.WaitUntil([&] { return ship.MainReached; }, "the arrival", 10);
    EXPECT_NEAR(Time::Now() - from, (1 - before) * flight, 0.02f);

    const EnemyShipData& data = Assets::Load<EnemyShipData>("battle/enemies/data/ship");
    Core->PlayerShip->SetFocusEntity(&ship);
    const Ref<SceneObject> wreck = ViewOf(ship);
    Feed('y', 10);
    Driver.WaitUntil([&] { return Core->MetaEnitities.size() == 1; }, "the kill");
    const double killed = Time::Now();
    double exploded = -1;
    while (wreck)
    {
        Driver.Step();
        // The ship's own blast is larger than the hits on it.
        for (const auto* effect : All<ExplosiveEffectBase>())
            if (exploded < 0 && effect->Owner().LocalScale().x > 1.5f)
                exploded = Time::Now();
    }
    EXPECT_NEAR(exploded - killed, data.DeathExplosionDelay, 0.035);
    EXPECT_NEAR(Time::Now() - killed, data.DeathExplosionDelay + data.DeathExplosionLength, 0.035);
    EXPECT_THAT(played, testing::Contains(44));
    GameEngine::AudioId::PlayImplementation = playing;
}

// A rock that could have hurt the ship fades out red, a harmless one in its own colour.
TEST_F(ShipsOnScreen, AShotDownRockFadesRedOnlyIfItWasDangerous)
{
    auto harmful = std::make_shared<GameEngine::DamageConfig>();
    harmful->InitialDamage = 5;
    AddAsteroids(1, 1).DamageConfig = harmful;
    AddAsteroids(1, 1).DamageConfig = nullptr;
    Start();
    const float fade = Assets::Load<AsteroidData>("battle/enemies/data/asteroid").DeathDuration;
    for (const bool dangerous : {true, false})
    {
        SCOPED_TRACE(dangerous);
        const auto& rock = Utility::Require(BaseEntityExtensions::GetWrapper<AsteroidWrapper>(&Enemy(0)), "rock");
        const Ref<SceneObject> view = rock.Owner();
        // The rock is gone in the frame that its fade ends, so look at it a few frames before.
        const Ref<SpriteRenderer> body = view->Find("Picture/Body")->Get<SpriteRenderer>();
        const Color alive = body->Color;
        Core->PlayerShip->SetFocusEntity(&Enemy(0));
        const std::size_t count = Core->MetaEnitities.size();
        Feed('y', 10);
        Driver.WaitUntil([&] { return Core->MetaEnitities.size() < count; }, "the hit");
        Driver.Sleep(fade - 0.06f);
        ASSERT_TRUE(body) << "the rock left before it had faded";
        EXPECT_NEAR(body->Color.R, dangerous ? 1 : alive.R, 0.1f);
        EXPECT_NEAR(body->Color.G, dangerous ? 0 : alive.G, 0.1f);
        EXPECT_NEAR(body->Color.A, 0, 0.1f);
        Driver.Sleep(0.1f);
        EXPECT_FALSE(view);
    }
}

// A rock of a target group takes its look, its lane's height and offset, its border in the group's colour, and grows
// to its look's size; one of another group shows no border. A ship takes its look's colour and the group's border.
TEST_F(ShipsOnScreen, EnemiesTakeTheirLooksAndTheirGroupsMark)
{
    Assets::SetDocument("odd-rock", R"({type: AsteroidVisualIdWrapper, Id: 9001, Sprite: art/enemies/asteroid-ice,
                                        Border: art/kit/soft-glow, Color: '#80C0FF', Scale: 1.7})");
    const auto& look = Assets::Load<AsteroidVisualIdWrapper>("odd-rock");
    GameEngine::AsteroidConfig& oddRock = AddAsteroids(1, 10);
    oddRock.VisualIdVariations = {GameEngine::VisualId(9001)};
    oddRock.MaxHeightOffset = 5;
    auto& group = *Sample.Level->LevelGroups.back().GroupConfig;
    group.IsTarget = true;
    group.TargetColor = {10, 200, 30, 255};
    AddShips(1, 10);
    Sample.Level->LevelGroups.back().GroupConfig->IsTarget = true;
    Sample.Level->LevelGroups.back().GroupConfig->TargetColor = {200, 20, 40, 255};
    AddAsteroids(1, 10);
    AddShips(1, 10);
    Assets::Load<EnemyShipVisualIdWrapper>("visuals/enemies/raider-fighter").Color = {0.5f, 0.9f, 1, 1};
    Start();

    const auto& rock = dynamic_cast<GameEngine::Asteroid&>(Enemy(0));
    SceneObject& rockView = ViewOf(rock);
    const auto& body = *rockView.Find("Picture/Body")->Get<SpriteRenderer>();
    const auto& border = *rockView.Find("Picture/Border")->Get<SpriteRenderer>();
    EXPECT_TRUE(body.Sprite == look.Sprite);
    EXPECT_EQ(body.Color, look.Color);
    EXPECT_TRUE(border.IsEnabled());
    EXPECT_TRUE(border.Sprite == look.Border);
    EXPECT_EQ(border.Color, Utility::SceneKit::ToColor(group.TargetColor));
    EXPECT_EQ(rockView.LocalScale(), Vector3(1.7f));
    ASSERT_NE(rock.HeightOffset, 0);
    const float lane = Assets::Load<AsteroidData>("battle/enemies/data/asteroid").LineVerticalPos;
    EXPECT_NEAR(rockView.LocalPosition().y, rock.HeightOffset + lane, 1e-4f);
    EXPECT_NEAR(rockView.LocalPosition().x, rock.LineOffset, 1e-4f);
    EXPECT_EQ(rockView.Name, rock.ToString());
    EXPECT_FALSE(ViewOf(Enemy(2)).Find("Picture/Border")->Get<SpriteRenderer>()->IsEnabled());

    const auto& ship = *dynamic_cast<EnemyShipWrapper&>(*BaseEntityExtensions::GetWrapper(&Enemy(1))).Visual;
    const auto& shipBorder = *ship.Owner().Find("Picture/Border")->Get<SpriteRenderer>();
    EXPECT_TRUE(shipBorder.IsEnabled());
    EXPECT_EQ(shipBorder.Color, Utility::SceneKit::ToColor({200, 20, 40, 255}));
    EXPECT_EQ(ship.Owner().Find("Picture/Body")->Get<SpriteRenderer>()->Color, Color(0.5f, 0.9f, 1, 1));
    const auto& plainShip = *dynamic_cast<EnemyShipWrapper&>(*BaseEntityExtensions::GetWrapper(&Enemy(3))).Visual;
    EXPECT_FALSE(plainShip.Owner().Find("Picture/Border")->Get<SpriteRenderer>()->IsEnabled());
}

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

// An enemy's guns are already in space: their beams run on a unit past the target's centre, and then by their offset.
TEST_F(ShipsOnScreen, AnEnemyShipFiresItsBeamsPastItsTarget)
{
    AddShips(1, 10);
    Start();
    EnemyShipVisual& ship = *dynamic_cast<EnemyShipWrapper&>(*BaseEntityExtensions::GetWrapper(&Enemy(0))).Visual;
    const LineRenderer& beam = *ship.Owner().GetInChildren<LineRenderer>();
    ship.Fire(nullptr);
    EXPECT_THAT(beam.Points, IsEmpty());
    SceneObject& target = SceneObject::Create("Target");
    target.SetPosition({0, 0, 10});
    ship.Fire(&target);
    ASSERT_THAT(beam.Points, SizeIs(2));
    const Vector3 start = beam.Points[0];
    const Vector3 offset = Assets::Load<WeaponLaserData>("battle/enemies/data/raider-laser").DebugFireOffset;
    EXPECT_LT(glm::distance(beam.Points[1], target.Position() + glm::normalize(target.Position() - start) + offset),
              1e-3f);
    target.Destroy();
}

TEST_F(ShipsOnScreen, AKilledShipStopsTakesNoTapAndExplodes)
{
    AddShips(2, 10).Speed = 30;
    Start();
    Core->PlayerShip->SetFocusEntity(&Enemy(0));
    const Ref<SceneObject> wreck = ViewOf(Enemy(0));
    const Vector2 wreckOnScreen = OnScreen(Enemy(0));
    Feed('y', 10);
    Driver.Sleep(0.1f);
    const Vector3 place = wreck->Position();

    ASSERT_THAT(Core->MetaEnitities, SizeIs(1));
    Driver.TapAt(wreckOnScreen);
    EXPECT_EQ(Core->PlayerShip->FocusedEntity, &Enemy(0));
    EXPECT_EQ(wreck->Position(), place);

    Driver.WaitUntil([&] { return !wreck; }, "the wreck to go");
    EXPECT_THAT(All<ExplosiveEffectBase>(), SizeIs(1));
    EXPECT_THAT(All<ProgressIndicator>(), SizeIs(1));
    EXPECT_FALSE(dynamic_cast<GameEngine::EnemyShip&>(Enemy(0)).MainReached);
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

// The ship leaves for the warp after a pause, along the lane into the distance.
TEST_F(ShipsOnScreen, AtTheWarpOutTheShipWaitsThenLeaves)
{
    Start();
    const PlayerShipData& data = Assets::Load<PlayerShipData>("battle/ship/data/player");
    const SceneObject& view = ViewOf(*Core->PlayerShip);
    const float z = view.Position().z;
    Core->PlayerShip->WarpOut();
    Driver.Sleep(data.WarpOutDelay - 0.02f);
    EXPECT_FLOAT_EQ(view.Position().z, z);
    Driver.Sleep(0.1f);
    EXPECT_GT(view.Position().z, z);
    Driver.Sleep(data.WarpOutDuration);
    EXPECT_FLOAT_EQ(view.Position().z, data.WarpOutZ);

    // The space camera follows the ship only while it lives, and the gauges go with it.
    const Constraint& rig = *Assets::Load<CameraData>("battle/cameras/data/both").Camera3D->parentConstraint;
    EXPECT_EQ(rig.Source.Get(), &view);
    EXPECT_EQ(rig.Weight, 1);
    const SceneObject& hull = *Scene::Root().Find("HullGauge");
    const SceneObject& shield = *Scene::Root().Find("ShieldGauge");
    const std::pair shown(hull.LocalPosition().x, shield.LocalPosition().x);
    End();
    EXPECT_EQ(rig.Weight, 0);
    Driver.Sleep(1.1f);
    EXPECT_NE(hull.LocalPosition().x, shown.first);
    EXPECT_NE(shield.LocalPosition().x, shown.second);
}

TEST_F(ShipsOnScreen, TurretsTurnToTheirTargetFireAndTurnBack)
{
    AddAsteroids(1, 100);
    Start();
    const auto& bar = *All<ProgressIndicator>().at(0);
    EXPECT_FALSE(bar.isShouldVisible());
    WeaponVisual& left = *Find<WeaponSlot>("LeftMount").ActiveVisual;
    EXPECT_EQ(left.Owner().Find("Body")->LocalScale().x, 1);
    WeaponVisual& mirrored = *Find<WeaponSlot>("RightMount").CreateVisual(Sample.Fit->Weapons[0].WeaponItem, false);
    EXPECT_EQ(mirrored.Owner().Find("Body")->LocalScale().x, -1);
    mirrored.Destroy();
    const Color& ring = left.Owner().Find("Ring")->Get<SpriteRenderer>()->Color;
    double aimed = -1;
    const auto listener = left.WeaponWrapper->Entity->Event.Subscribe([&](auto&, const GameEngine::Weapon::Args& args) {
        if (dynamic_cast<const GameEngine::Weapon::TargetRotateArgs*>(&args))
            aimed = Time::Now();
    });
    Feed('y', 1);
    Feed('r', 1);
    Driver.Sleep(0.15f);
    ASSERT_GE(aimed, 0);
    EXPECT_LT(ring.A, 0.5f) << "the ring blinks out with each shot, and back in";

    // The flat camera draws the beam over the hull: from the muzzle to where the target is seen.
    const LineRenderer& line = Find<LineRenderer>("Beam");
    const auto& beam = line.Points;
    ASSERT_THAT(beam, SizeIs(2));
    EXPECT_NEAR(glm::distance(beam[0], line.Owner().Position()), 0, 0.05f);
    const auto& cameras = Assets::Load<CameraData>("battle/cameras/data/both");
    EXPECT_EQ(beam[1], cameras.Transform3DTo2DScreen(ViewOf(Enemy(0)).Position()));
    EXPECT_THAT(All<KineticShell>(), SizeIs(1));
    EXPECT_TRUE(bar.isShouldVisible());
    const SceneObject& leftSwivel = *left.Owner().Find("Swivel");
    const float onTarget = leftSwivel.Up().x;
    EXPECT_GT(onTarget, 0.3f);

    // It stays on its target for the length of a shot after it was last aimed, then turns back in half a second.
    double turning = -1, rested = -1;
    while (rested < 0 && Time::Now() < aimed + 3)
    {
        Frame::Run(0.005f);
        if (turning < 0 && leftSwivel.Up().x < onTarget - 0.005f)
            turning = Time::Now();
        if (leftSwivel.Up().x < 0.001f)
            rested = Time::Now();
    }
    EXPECT_FLOAT_EQ(ring.A, 1);
    EXPECT_NEAR(turning - aimed, left.Data->FireDuration, 0.03);
    EXPECT_NEAR(rested - turning, 0.5, 0.05);
    EXPECT_NEAR(leftSwivel.LocalEulerAngles().y, 1, 0.01f) << "it rests a degree off";
    left.WeaponWrapper->Entity->Event.Unsubscribe(listener);

    Driver.Sleep(1.5f);
    EXPECT_THAT(beam, IsEmpty());
    EXPECT_THAT(All<KineticShell>(), IsEmpty());
    EXPECT_NEAR(leftSwivel.Up().x, 0, 0.01f);
}

// A delayed blast sets off its fire and its sparks when its time comes; one that goes first sets off nothing.
TEST_F(ShipsOnScreen, ADelayedBlastGoesOffOnTime)
{
    auto& blast = Template<ExplosiveEffectBase>("battle/effects/hit").Instantiate();
    auto& fire = *blast.Owner().Find("Fire")->Get<ParticleSystem>();
    auto& sparks = *blast.Owner().Find("Sparks")->Get<ParticleSystem>();
    Driver.Step();
    fire.Stop();
    sparks.Stop();
    blast.ExplosionWithDelay(0.2f);
    Driver.Sleep(0.15f);
    EXPECT_FALSE(fire.IsPlaying() || sparks.IsPlaying());
    Driver.Sleep(0.1f);
    EXPECT_TRUE(fire.IsPlaying() && sparks.IsPlaying());

    auto& early = Template<ExplosiveEffectBase>("battle/effects/hit").Instantiate();
    early.ExplosionWithDelay(0.2f);
    Driver.Step();
    early.Owner().Destroy();
    Driver.Sleep(0.25f);
    EXPECT_THAT(All<ExplosiveEffectBase>(), testing::ElementsAre(&blast));
}

// A beam takes its colours at once and its muzzle flare starts unlit; each shot lights the flare, leaves a blast on
// its target and scrolls the beam, and the first shot's timer puts out the beam that a second shot drew.
TEST_F(ShipsOnScreen, ALaserGoesOutWhenItsFirstShotsTimeIsUp)
{
    AddAsteroids(1, 100);
    Start();
    LaserEffect& laser = *All<LaserEffect>().at(0);
    const LineRenderer& line = Find<LineRenderer>("Beam");
    const auto& look = Assets::Load<WeaponLaserData>("battle/weapons/data/cyan");
    const Material& body = *line.SharedMaterial(0);
    const Material& impulse = *line.SharedMaterial(1);
    const Color& flare = laser.MuzzleFlareRenderer->Color;
    EXPECT_EQ(flare, look.MuzzleColor.WithAlpha(0));
    EXPECT_EQ(body.Properties.GetColor("_TintColor"), look.FireColor);
    EXPECT_EQ(impulse.Properties.GetColor("_TintColor"), look.ImpulsMaterialColor);

    SceneObject& target = ViewOf(Enemy(0));
    int fired = 0;
    const auto output = std::exchange(AudioRef::Output, [&](auto, const AudioRef::Sound& sound, auto) {
        fired += sound.Clip == laser.FireAudio->GetAudioClip().Clip;
    });
    laser.Fire(target, false);
    AudioRef::Output = output;
    EXPECT_EQ(fired, 1);
    EXPECT_THAT(target.GetAllInChildren<ExplosiveEffectBase>(), SizeIs(1));
    Driver.Sleep(0.25f);
    EXPECT_FLOAT_EQ(flare.A, 1);
    const float on = float(Time::Now());
    EXPECT_NEAR(body.Properties.GetVector("_MainTex_ST").z, -look.RelativeBodySpeed * 0.25f, 0.05f);
    EXPECT_NEAR(impulse.Properties.GetVector("_MainTex_ST").z, -look.RelativeImpulsSpeed * 0.25f, 0.1f);

    laser.Fire(target, false);
    const float duration = laser.Data->FireDuration;
    Driver.Sleep(duration - 0.25f - 0.03f);
    EXPECT_THAT(line.Points, SizeIs(2));
    Driver.Sleep(0.06f);
    EXPECT_THAT(line.Points, IsEmpty()) << float(Time::Now()) - on;
    Driver.Sleep(0.2f);
    EXPECT_NEAR(flare.A, 0, 0.01f);
}

// An enemy's beam, already in space, runs a unit past its target's centre; a beam whose target is gone goes out on
// the next frame.
TEST_F(ShipsOnScreen, AReversedBeamRunsPastItsTargetAndABeamWithoutOneGoesOut)
{
    AddAsteroids(1, 100);
    Start();
    LaserLight& light = *All<LaserLight>().at(0);
    const LineRenderer& line = Find<LineRenderer>("Beam");
    SceneObject& target = ViewOf(Enemy(0));
    light.Fire(target, true);
    const Vector3 start = light.Owner().Position(), end = target.Position();
    ASSERT_THAT(line.Points, SizeIs(2));
    EXPECT_EQ(line.Points[0], start);
    EXPECT_LT(glm::distance(line.Points[1], end + glm::normalize(end - start)), 1e-4f);

    SceneObject& gone = SceneObject::Create("Gone");
    light.Fire(gone, false);
    Driver.Step();
    EXPECT_THAT(line.Points, SizeIs(2));
    gone.Destroy();
    Driver.Step();
    Driver.Step();
    EXPECT_THAT(line.Points, IsEmpty());
}

// A shell starts at its muzzle carried into space, closes on its target evenly at the bullet speed, and on arrival
// leaves a blast on it and goes; its muzzle flare lights, holds and goes out.
TEST_F(ShipsOnScreen, AShellFliesEvenlyToItsTargetAndLeavesABlast)
{
    AddAsteroids(1, 100);
    Start();
    KineticShellEffect& gun = *All<KineticShellEffect>().at(0);
    const Color& flare = gun.MuzzleFlareRenderer->Color;
    EXPECT_FLOAT_EQ(flare.A, 0);
    SceneObject& target = SceneObject::Create("Target");
    target.SetPosition(ViewOf(Enemy(0)).Position());
    const Vector3 muzzle = gun.Data->CameraData->Transform2DTo3DWorld(gun.Owner().Position());
    int sounded = 0;
    const auto output = std::exchange(AudioRef::Output, [&](auto, const AudioRef::Sound& sound, auto) {
        sounded += sound.Clip == gun.FireAudio->GetAudioClip().Clip;
    });
    gun.Fire(target, true);
    AudioRef::Output = output;
    EXPECT_EQ(sounded, 1);
    const double fired = Time::Now();
    const auto& shell = *All<KineticShell>().at(0);
    EXPECT_LT(glm::distance(shell.Owner().Position(), muzzle), 1e-3f);
    const float flight = glm::distance(muzzle, target.Position()) / gun.Data->BulletSpeed;
    ASSERT_LT(flight, 0.2f);

    Driver.Sleep(flight / 2);
    const float share = glm::distance(muzzle, shell.Owner().Position()) / glm::distance(muzzle, target.Position());
    EXPECT_NEAR(share, 0.5f, 0.05f);
    Driver.Sleep(flight / 2 + 0.02f);
    EXPECT_THAT(All<KineticShell>(), IsEmpty());
    EXPECT_THAT(target.GetAllInChildren<ExplosiveEffectBase>(), SizeIs(1));
    const double landed = Time::Now();
    Driver.Sleep(float(fired + 0.25 - Time::Now()));
    EXPECT_FLOAT_EQ(flare.A, 1);
    Driver.Sleep(0.27f);
    EXPECT_NEAR(flare.A, 0, 0.01f);

    // The blast lasts as long as its fire does.
    const float blast = Find<ParticleSystem>("Target/hit/Fire").Duration;
    Driver.Sleep(float(landed + blast - 0.06 - Time::Now()));
    EXPECT_THAT(target.GetAllInChildren<ExplosiveEffectBase>(), SizeIs(1));
    Driver.Sleep(0.1f);
    EXPECT_THAT(target.GetAllInChildren<ExplosiveEffectBase>(), IsEmpty());
    target.Destroy();
}

// A collected piece sends one token to each weapon, hull or shield that takes its resource. The token rises to wait
// above the piece, then flies to its taker and fades away there.
TEST_F(ShipsOnScreen, EachCollectedPieceSendsATokenToWhatTakesItsResource)
{
    // The sample's resources, and the looks of the game's own pieces for them.
    Assets::SetDocument("sample-resources", R"(
        type: ResourceIdWrapper
        assets:
          yellow: {Id: 121, Color: {Color: '#FFB020'}, DefaultShape: visuals/pieces/amber}
          green: {Id: 103, Color: {Color: '#4BE07A'}, DefaultShape: visuals/pieces/hull}
          blue: {Id: 98, Color: {Color: '#BBD4FF'}, DefaultShape: visuals/pieces/shield}
          purple: {Id: 112, Color: {Color: '#B15CFF'}, DefaultShape: visuals/pieces/violet})");
    for (const std::string resource : {"yellow", "green", "blue", "purple"})
        Assets::Load<Asset>("sample-resources/" + resource);
    for (const auto& [letter, look] : {std::pair{'y', "amber"}, {'g', "hull"}, {'b', "shield"}, {'p', "violet"}})
        Sample.Pieces[letter]->VisualIds = {Look(std::string("pieces/") + look)};
    ShowBoard = true;
    Sample.Lay({"bbbp", "gggp", "yyyp"});
    Sample.RefillWith("p");
    Start();
    const ResourceData& data = Assets::Load<ResourceData>("battle/pieces/data/tokens");
    const GameEngine::PlayerShip& ship = *Core->PlayerShip;
    const auto tower = std::ranges::find_if(ship.Weapons, [&](const GameEngine::Weapon* weapon) {
        return weapon->CanAcceptResource(Sample.Resource('y'));
    });
    ASSERT_NE(tower, ship.Weapons.end());
    const std::pair<char, const GameEngine::BaseEntity*> takers[] = {{'y', *tower}, {'g', &ship}, {'b', ship.Shield}};
    for (const auto& [colour, taker] : takers)
    {
        SCOPED_TRACE(colour);
        GameEngine::Board& board = *Core->Board;
        ASSERT_EQ(board.Field.GetMainCell({0, 0})->Shape->ResourceValue().ResourceId, Sample.Resource(colour));
        const Vector3 piece =
            BaseEntityExtensions::GetWrapper(board.Field.GetMainCell({0, 0})->Shape)->Owner().Position();
        for (const int x : {0, 1, 2})
            board.PointerEnter(0, board.Field.GetMainCell({x, 0}));
        board.PointerRelease(0, false);
        const std::vector<ResourceWrapper*> tokens = All<ResourceWrapper>();
        ASSERT_THAT(tokens, SizeIs(3));

        std::vector<Ref<SceneObject>> flying;
        for (ResourceWrapper* token : tokens)
            flying.emplace_back(token->Owner());
        const Ref<SceneObject>& first = flying.front();
        EXPECT_EQ(first->Position(), piece);
        EXPECT_EQ(first->LocalScale().x, 0);
        Driver.Sleep(data.DelayDuration + data.FlyToWaitDuration + 0.01f);
        EXPECT_LT(glm::distance(first->Position(), piece + Vector3(0, data.WaitUpOffset, 0)), 0.001f);
        EXPECT_FLOAT_EQ(first->LocalScale().x, 0.6f);
        EXPECT_FLOAT_EQ(first->Get<SpriteRenderer>()->Color.A, 0.85f);

        const Vector3 end = *BaseEntityExtensions::GetWrapper<IResourceTarget>(taker)->ResourcePoint();
        // In short frames, so that the last place seen is close to where the token ends.
        Vector3 last = first->Position();
        float scale = 0, alpha = 1;
        for (int frame = 0; frame < 1000 && first; ++frame, Frame::Run(0.001f))
        {
            last = first->Position();
            scale = first->LocalScale().x;
            alpha = first->Get<SpriteRenderer>()->Color.A;
        }
        EXPECT_LT(glm::distance(last, end), 0.02f);
        EXPECT_NEAR(scale, 0.3f, 0.01f);
        EXPECT_NEAR(alpha, 0, 0.01f);
        Driver.Sleep(0.1f);
        EXPECT_THAT(All<ResourceWrapper>(), IsEmpty());
    }
}

TEST_F(ShipsOnScreen, AnAbilitysChargeShowsWhileItChangesUnlessItIsHidden)
{
    const auto ability = std::make_shared<GameEngine::ShapeSpawnAbilityConfig>();
    ability->ResourceToTrigger = 10;
    ability->SpawnShape = Sample.Pieces['H'];
    Sample.SideGun->LevelData.LevelInfos[0].Ability = ability;
    Start();
    WeaponVisual& gun = *Find<WeaponSlot>("LeftMount").ActiveVisual;
    const auto& charge = *gun.Owner().GetInChildren<CircleProgressBar>();
    EXPECT_FALSE(charge.Owner().IsActive());

    gun.SetAbilityHide(true, true);
    Feed('r', 4);
    EXPECT_TRUE(charge.Owner().IsActive());
    Driver.Sleep(1.5f);
    EXPECT_FALSE(charge.Owner().IsActive());
    EXPECT_FLOAT_EQ(charge.Progress(), 0.4f);

    gun.SetAbilityHide(true, false);
    Feed('r', 3);
    EXPECT_FALSE(charge.Owner().IsActive());
}

// The charge ring shows the piece that the ability makes, at the piece's size and in its colour, with the band round
// it half as large again; a bomb adds its blast's icon. Taking the ability away hides the ring and drops the icon.
TEST_F(ShipsOnScreen, AnAbilitysRingShowsThePieceItMakes)
{
    const auto ability = std::make_shared<GameEngine::ShapeSpawnAbilityConfig>();
    ability->ResourceToTrigger = 10;
    ability->SpawnShape = Sample.Pieces['H'];
    Sample.SideGun->LevelData.LevelInfos[0].Ability = ability;
    Assets::AddFolder("tests/battle-scene/content");
    Assets::SetDocument("sample-red", "{type: ResourceIdWrapper, Id: 114, Color: {Color: '#FF4757'}}");
    Assets::Load<Asset>("sample-red");
    auto& look = Assets::Load<ShapeVisualIdWrapper>("sample-looks/bomb");
    look.ColorFromResourceTint = look.AreaVisualData->ColorFromResourceTint = true;
    look.VisualCenterOffset = {3, -2};
    Start();
    WeaponAbilityVisual& visual = Find<WeaponSlot>("LeftMount").ActiveVisual->AbilityVisual();
    const auto& ring = *visual.Owner().GetInChildren<CircleProgressBar>();
    const GameEngine::ResourceId red = Sample.Resource('r');
    ASSERT_NE(look.GetColor(red), Color::White());
    EXPECT_TRUE(visual.Owner().IsActiveSelf());
    EXPECT_TRUE(ring.Fill().Sprite == look.Sprite);
    EXPECT_EQ(ring.Fill().Color, look.GetColor(red));
    EXPECT_EQ(ring.Fill().GetBox().Size(), look.Sprite->Size);
    EXPECT_EQ(ring.Fill().GetBox().Pivot(), look.Sprite->Pivot);
    EXPECT_EQ(ring.Overlay().GetBox().Size(), 1.5f * look.Sprite->Size);
    EXPECT_EQ(Vector2(ring.Overlay().Owner().Offset()), look.VisualCenterOffset);
    const auto* area = ring.Additional().GetInChildren<Image>();
    ASSERT_TRUE(area);
    EXPECT_TRUE(area->Sprite == look.AreaVisualData->GetSprite(GameEngine::AreaType::Horisontal));
    EXPECT_EQ(area->Color, look.AreaVisualData->GetColor(red));

    visual.SetAbility(nullptr);
    Driver.Step();
    EXPECT_FALSE(visual.Owner().IsActiveSelf());
    EXPECT_FALSE(ring.Additional().GetInChildren<Image>());
}

// A ring's change that is cut short by the next one ends at once, its callback run, and the next starts from there;
// a change set at once runs its callback at once.
TEST_F(ShipsOnScreen, ARingsChangeEndsBeforeTheNextBegins)
{
    Start();
    auto& ring = *Find<WeaponSlot>("LeftMount").ActiveVisual->Owner().GetInChildren<CircleProgressBar>();
    int ended = 0;
    ring.SetProgress(0.3f, true, [&] { ++ended; });
    EXPECT_EQ(ended, 1);
    EXPECT_FLOAT_EQ(ring.Progress(), 0.3f);
    ring.SetProgress(0.9f, false, [&] { ended += 10; });
    Driver.Step();
    ring.SetProgress(0.5f, false, [&] { ended += 100; });
    EXPECT_EQ(ended, 11);
    EXPECT_FLOAT_EQ(ring.Progress(), 0.9f);
    Driver.Sleep(1.2f);
    EXPECT_EQ(ended, 111);
    EXPECT_FLOAT_EQ(ring.Progress(), 0.5f);
}

// A slot or frame is found only while it is enabled.
TEST_F(ShipsOnScreen, ASlotOrFrameIsFoundOnlyWhileItIsEnabled)
{
    auto& slot = Find<WeaponSlot>("LeftMount");
    const auto& slotId =
        *Utility::SceneKit::UIDObjectBase::Find<WeaponSlotIdWrapper>(Sample.Ship->WeaponMounts[1].WeaponSlotId);
    auto& frame = *All<ShieldFrame>().at(0);
    const auto& frameId =
        *Utility::SceneKit::UIDObjectBase::Find<ShieldFrameIdWrapper>(Sample.Ship->ShieldConfig->ShieldFrameId);
    ASSERT_EQ(slotId.ActiveSlot.Get(), &slot);
    ASSERT_EQ(frameId.ActiveFrame.Get(), &frame);
    slot.SetEnabled(false);
    frame.SetEnabled(false);
    EXPECT_FALSE(slotId.ActiveSlot);
    EXPECT_FALSE(frameId.ActiveFrame);
    slot.SetEnabled(true);
    frame.SetEnabled(true);
    EXPECT_EQ(slotId.ActiveSlot.Get(), &slot);
    EXPECT_EQ(frameId.ActiveFrame.Get(), &frame);

    // A visual stands as its slot does; a weapon without a look leaves the slot's last visual in place.
    slot.Owner().SetLocalEulerAngles({0, 0, 30});
    const Ref<WeaponVisual> last = slot.CreateVisual(Sample.Fit->Weapons[1].WeaponItem, false);
    EXPECT_LT(glm::distance(last->Owner().Position(), slot.Owner().Position()), 1e-5f);
    EXPECT_LT(glm::distance(last->Owner().LocalEulerAngles(), slot.Owner().LocalEulerAngles()), 1e-3f);
    Sample.SideGun->LevelData.LevelInfos[0].VisualId = {};
    EXPECT_EQ(slot.CreateVisual(Sample.Fit->Weapons[1].WeaponItem, false).Get(), last.Get());
    frame.Owner().SetLocalEulerAngles({0, 0, -20});
    const Ref<ShieldVisual> shield = frame.CreateVisual(Sample.Fit->Ship->Shield());
    EXPECT_LT(glm::distance(shield->Owner().LocalEulerAngles(), frame.Owner().LocalEulerAngles()), 1e-3f);
}

// Around the warp the barrels slide into their mounts and out again, easing in and out; the tutorial's hiding of the
// charge rings reaches only the built-in weapons or only the others, as it asks.
TEST_F(ShipsOnScreen, TheWarpDrawsTheBarrelsInAndHidingTheChargeKeepsToItsKindOfWeapon)
{
    Start();
    for (WeaponVisual* gun : All<WeaponVisual>())
    {
        const bool embedded = gun->Config->RequirePrototype<GameEngine::WeaponPrototype>().IsEmbeded;
        gun->SetAbilityHide(true, !embedded);
        EXPECT_FALSE(gun->AbilityVisual().IsAbilityHide());
        gun->SetAbilityHide(true, embedded);
        EXPECT_TRUE(gun->AbilityVisual().IsAbilityHide());
    }

    WeaponVisual& gun = *All<WeaponVisual>().at(0);
    const SceneObject& barrel = *gun.Owner().Find("Swivel/Body");
    const float rest = barrel.LocalPosition().y;
    const float drop = 25 / Screen::PixelsPerUnit;
    gun.WarpShift(1, false);
    Driver.Sleep(0.5f);
    EXPECT_NEAR(barrel.LocalPosition().y, rest - drop / 8, 0.01f);
    Driver.Sleep(0.55f);
    EXPECT_FLOAT_EQ(barrel.LocalPosition().y, rest - drop);
    gun.WarpShift(0.5f, true);
    Driver.Sleep(0.25f);
    EXPECT_NEAR(barrel.LocalPosition().y, rest - drop / 8, 0.01f);
    Driver.Sleep(0.3f);
    EXPECT_FLOAT_EQ(barrel.LocalPosition().y, rest);
}

TEST_F(ShipsOnScreen, AnAbilityOfAnUnknownKindIsRefused)
{
    struct OddAbility : GameEngine::WeaponAbility
    {
    };
    Start();
    OddAbility odd;
    WeaponAbilityVisual& visual = Find<WeaponSlot>("LeftMount").ActiveVisual->AbilityVisual();
    EXPECT_THAT([&] { visual.SetAbility(&odd); },
                testing::ThrowsMessage<Utility::InvalidOperationException>("Unsupported ability type OddAbility"));
}

// A hit that gets through the shield shakes both cameras and sounds as its source does; one that the shield takes
// whole does neither.
TEST_F(ShipsOnScreen, AHitOnTheHullShakesTheCamerasAndSoundsAsItsSource)
{
    AddAsteroids(1, 100).PlayerShipCollisionAudio = GameEngine::AudioId(42);
    AddShips(1, 100).PlayerHitAudio = GameEngine::AudioId(43);
    Start();
    std::vector<int> played;
    const auto playing = std::exchange(GameEngine::AudioId::PlayImplementation,
                                       [&](GameEngine::AudioId id) { played.push_back(id.Id); });
    const SceneObject& camera = Assets::Load<CameraData>("battle/cameras/data/both").Camera2D->cameraShake()->Owner();
    const Vector3 rest = camera.LocalPosition();
    const auto hit = [&](float amount, GameEngine::BaseEntity* source) {
        GameEngine::Damage damage;
        damage.Init(amount, 1, 0, source);
        Core->PlayerShip->ReceiveDamage(damage);
        Driver.Sleep(0.05f);
    };

    hit(10, &Enemy(0));
    EXPECT_EQ(camera.LocalPosition(), rest);
    EXPECT_THAT(played, IsEmpty());
    hit(45, &Enemy(0));
    EXPECT_NE(camera.LocalPosition(), rest);
    hit(5, &Enemy(1));
    hit(5, nullptr);
    EXPECT_THAT(played, testing::ElementsAre(42, 43));
    GameEngine::AudioId::PlayImplementation = playing;
}

TEST_F(ShipsOnScreen, AShieldThatItsFirstHitBreaksGoesDarkAndComesBack)
{
    Start();
    const ShieldData& data = Assets::Load<ShieldData>("battle/ship/data/shield");
    std::string heard;
    const auto output = std::exchange(AudioRef::Output, [&](auto, const AudioRef::Sound& sound, auto) {
        for (const auto& [letter, audio] :
             {std::pair{'h', data.HitAudio}, {'d', data.DisableAudio}, {'e', data.EnableAudio}, {'r', data.HealAudio}})
            if (sound.Clip == audio->GetAudioClip().Clip)
                heard += letter;
    });
    const Color& dome = All<ShieldVisual>().at(0)->Owner().Get<SpriteRenderer>()->Color;
    const Color full = dome;
    HitShip(50);
    Driver.Sleep(1.2f);
    EXPECT_EQ(heard, "hd") << "hit, then broken";
    EXPECT_EQ(dome.A, 0);
    EXPECT_EQ(Find<WorldText>("ShieldGauge/Current").Text, "0");
    EXPECT_EQ(Find<WorldText>("HullGauge/Current").Text, "70");
    EXPECT_FLOAT_EQ(Scene::Root().Find("HullGauge/Mask")->LocalScale().y, 0.7f);

    Driver.Sleep(6);
    EXPECT_GT(full.A, 0.5f);
    EXPECT_EQ(dome, full);
    EXPECT_THAT(heard, testing::StartsWith("hder")) << "up again, and charging";
    AudioRef::Output = output;
}

// The limit itself counts as nearly spent: the dome pulses until the share rises above it.
TEST_F(ShipsOnScreen, ANearlySpentShieldPulsesUntilItRecovers)
{
    Start();
    ShieldVisual& visual = *All<ShieldVisual>().at(0);
    const Color& dome = visual.Owner().Get<SpriteRenderer>()->Color;
    Driver.Sleep(1.2f);
    const Color full = dome;

    visual.CheckChangeStreinght(0.25f);
    Driver.Sleep(0.4f);
    EXPECT_NE(dome, full);
    Driver.Sleep(0.9f);
    EXPECT_NE(dome, full) << "the pulse goes round again";

    visual.CheckChangeStreinght(0.26f);
    Driver.Sleep(0.6f);
    EXPECT_EQ(dome, full);
    Driver.Sleep(1);
    EXPECT_EQ(dome, full);
}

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
    struct Errors : Utility::ILogger
    {
        void T(std::string_view, const void*) override {}
        void W(std::string_view, const void*) override {}
        void E(std::string_view message, const void*) override { Lines.emplace_back(message); }
        std::vector<std::string> Lines;
    };
    const auto errors = std::make_shared<Errors>();
    Utility::Log::LOGGERS.push_back(errors);
    auto& gauge = Find<ShipProgressIndicator>("HullGauge");
    using enum EBarChangeDirection;
    const auto odd = static_cast<EBarChangeDirection>(7);
    EXPECT_EQ(ShipProgressIndicator::Reverse(BarUp), BarDown);
    EXPECT_EQ(ShipProgressIndicator::Reverse(BarDown), BarUp);
    EXPECT_EQ(ShipProgressIndicator::Reverse(odd), odd);
    EXPECT_EQ(gauge.GetParticleSystem(BarDown), &Find<ParticleSystem>("HullGauge/Minus"));
    EXPECT_EQ(gauge.GetParticleSystem(BarUp), &Find<ParticleSystem>("HullGauge/Plus"));
    EXPECT_EQ(gauge.GetParticleSystem(odd), nullptr);
    std::erase(Utility::Log::LOGGERS, errors);
    EXPECT_THAT(errors->Lines, testing::ElementsAre("Reverse: Wrong 7", "GetParticleSystem: Wrong 7"));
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

TEST_F(ShipsOnScreen, ADropShowsItsAmountWhereItsSourceIs)
{
    AddAsteroids(1, 10);
    Start();
    GameEngine::Drop drop;
    drop.Amount = 1234.6f;
    drop.Source = &Enemy(0);
    const auto& coin = Assets::Load<DropVisualIdWrapper>("visuals/drops/coin");
    DropVisualIdWrapper look;
    look.Template = coin.Template;
    look.Sprite = coin.Sprite;
    look.Scale = 2;
    look.Tint = {1, 0.5f, 0.25f, 1};
    DropWrapper& label = look.Template.Instantiate();
    label.Init(drop, look);
    const auto& camera = Assets::Load<CameraData>("battle/cameras/data/both");
    const Vector3 start = camera.Transform3DTo2DScreen(ViewOf(Enemy(0)).LocalPosition());
    const auto& icon = *label.Owner().Find("Picture/Icon")->Get<SpriteRenderer>();
    const auto& amount = Find<WorldText>("Amount");
    EXPECT_EQ(amount.Text, "×1,235");
    EXPECT_TRUE(icon.Sprite == look.Sprite);
    EXPECT_EQ(icon.Color, look.Tint);
    EXPECT_EQ(icon.Owner().LocalScale(), Vector3(2));
    EXPECT_EQ(label.Owner().LocalPosition(), Vector3(start.x, start.y, 0));

    // It rises 100 pixels over a second, and fades out over the second half of it.
    const float rise = 100 / Screen::PixelsPerUnit;
    Driver.Sleep(0.5f);
    EXPECT_NEAR(icon.Color.A, 1, 0.05f);
    EXPECT_NEAR(amount.Color.A, 1, 0.05f);
    Driver.Sleep(0.25f);
    EXPECT_THAT((std::array{icon.Color.A, amount.Color.A}),
                testing::Each(testing::AllOf(testing::Gt(0.1f), testing::Lt(0.9f))));
    Driver.Sleep(0.22f);
    EXPECT_NEAR(label.Owner().LocalPosition().y, start.y + rise, 0.1f * rise);
    EXPECT_NEAR(icon.Color.A, 0, 0.1f);
    Driver.Sleep(0.15f);
    EXPECT_THAT(All<DropWrapper>(), IsEmpty());
}

TEST_F(ShipsOnScreen, AMissingLookIsReportedAndTheBattleGoesOn)
{
    Driver.AllowError("Slot left-mount has no weapon");
    Driver.AllowError("Asteroid visual id 77 not found");
    Sample.SideGun->LevelData.LevelInfos[0].VisualId = {};
    Sample.Ship->ShieldConfig->LevelData.LevelInfos[0].VisualId = {};
    AddShips(1, 2).VisualId = {};
    AddAsteroids(1, 2).VisualIdVariations = {GameEngine::VisualId(77)};
    Start();
    for (int shot = 0; shot < 2; ++shot)
    {
        Feed('r', 1);
        HitShip(5);
        Driver.Sleep(2);
    }
    EXPECT_THAT(Core->MetaEnitities, IsEmpty());
}

// A weapon whose slot is unknown or switched off, and a shield whose frame is unknown, are reported and stay unbound.
TEST_F(ShipsOnScreen, AnUnknownOrSwitchedOffMountIsReported)
{
    for (std::size_t mount = 0; mount < Sample.Fit->Weapons.size(); ++mount)
        Utility::SceneKit::UIDObjectBase::Find<WeaponSlotIdWrapper>(Sample.Ship->WeaponMounts[mount].WeaponSlotId)
            ->ActiveSlot->CreateVisual(Sample.Fit->Weapons[mount].WeaponItem, false);
    All<ShieldFrame>().at(0)->CreateVisual(Sample.Fit->Ship->Shield());
    Find<WeaponSlot>("LeftMount").SetEnabled(false);
    Sample.Ship->WeaponMounts[0].WeaponSlotId = GameEngine::WeaponSlotId(999);
    Sample.Ship->ShieldConfig->ShieldFrameId = GameEngine::ShieldFrameId(998);
    Driver.AllowError("Slot left-mount not active");
    Driver.AllowError("SlotId 999 not found");
    Driver.AllowError("FrameId 998 not found");
    Start();
    Driver.Sleep(0.5f);
    for (const WeaponVisual* visual : All<WeaponVisual>())
        EXPECT_FALSE(visual->WeaponWrapper) << visual->Owner().Name;
}

TEST_F(ShipsOnScreen, BattleAfterBattleLeavesNothingBehind)
{
    AddShips(4, 3).DamageConfig->InitialDamage = 4;
    AddAsteroids(3, 3).Speed = 40;
    std::vector<std::pair<std::size_t, std::size_t>> left;
    for (int battle = 0; battle < 3; ++battle)
    {
        Start();
        for (int shot = 0; shot <= 2 * battle; ++shot)
        {
            Driver.Sleep(0.4f);
            Feed(shot % 2 ? 'y' : 'r', 3);
        }
        Core->PlayerShip->WarpOut();
        End();
        Driver.Sleep(3);
        left.emplace_back(Scene::Root().AllComponents().size(), Tween::Count());
    }
    EXPECT_THAT(left, testing::Each(std::pair(left[0].first, std::size_t(0))));
    EXPECT_THAT(All<BaseEntityWrapper>(), IsEmpty());
}

TEST_F(ShipsOnScreen, EveryWeaponAndEnemyTemplateBuilds)
{
    for (const char* folder : {"battle/weapons", "battle/enemies", "battle/effects"})
        for (const std::string& path : Assets::ListTemplates(folder))
            EXPECT_NO_THROW(Template<>(path).Prototype()) << path;
}
}
