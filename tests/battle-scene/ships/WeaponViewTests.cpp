#include "battle-scene/cameras/CameraData.h"
#include "battle-scene/effects/ExplosiveEffectBase.h"
#include "battle-scene/effects/ProgressIndicator.h"
#include "battle-scene/enemies/EnemyShipVisual.h"
#include "battle-scene/enemies/EnemyShipWrapper.h"
#include "battle-scene/ship/AimIndicator.h"
#include "battle-scene/weapons/KineticShell.h"
#include "battle-scene/weapons/KineticShellEffect.h"
#include "battle-scene/weapons/LaserEffect.h"
#include "battle-scene/weapons/LaserLight.h"
#include "battle-scene/weapons/WeaponAbilityVisual.h"
#include "battle-scene/weapons/WeaponSlot.h"
#include "battle-scene/weapons/WeaponVisual.h"
#include "battle-scene/weapons/WeaponWrapper.h"
#include "data-assets/audio/AudioRef.h"
#include "engine/assets/Assets.h"
#include "engine/platform/Screen.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Frame.h"
#include "engine/scene/Time.h"
#include "model/battle/ship/PlayerShip.h"
#include "model/battle/ship/Weapon.h"
#include "model/battle/ship/WeaponPrototype.h"
#include "model/meta/inventory/WeaponItem.h"
#include "model/meta/profile/PlayerShipFit.h"
#include "tests/battle-scene/ships/ShipsOnScreen.h"
#include "tests/utility/ErrorLines.h"

namespace Game
{
using namespace Engine;
using testing::IsEmpty;
using testing::SizeIs;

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

    // The shots that the battle makes the ship fire go at the player's ship.
    const SceneObject& player = BaseEntityExtensions::GetWrapper(Core->PlayerShip)->Owner();
    int shots = 0;
    auto& shooter = dynamic_cast<GameEngine::EnemyShip&>(Enemy(0));
    const Utility::EventToken watching = shooter.Event.Subscribe([&](GameEngine::EnemyShip&, const auto& args) {
        if (args.EventType != GameEngine::EnemyShip::PEventType::Fire)
            return;
        ++shots;
        ASSERT_THAT(beam.Points, SizeIs(2));
        const Vector3 aim = player.Position();
        EXPECT_LT(glm::distance(beam.Points[1], aim + glm::normalize(aim - beam.Points[0]) + offset), 1e-3f);
    });
    Driver.WaitUntil([&] { return shots > 0; }, "the ship's shot", 10);
    shooter.Event.Unsubscribe(watching);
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

    // The beam runs in space: from the muzzle, carried over from the flat display, to the target itself.
    const LineRenderer& line = Find<LineRenderer>("Beam");
    const auto& beam = line.Points;
    ASSERT_THAT(beam, SizeIs(2));
    const auto& cameras = Assets::Load<CameraData>("battle/cameras/data/both");
    EXPECT_NEAR(glm::distance(beam[0], cameras.Transform2DTo3DWorld(line.Owner().Position())), 0, 0.25f);
    EXPECT_EQ(beam[1], ViewOf(Enemy(0)).Position());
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

// A turret that is aimed again while it still faces its target has nothing to turn, but waits its full time again
// before it turns back, so that it does not swing away between two shots.
TEST_F(ShipsOnScreen, AnAimAtTheTargetItFacesKeepsTheTurretOnIt)
{
    AddAsteroids(1, 100);
    Start();
    WeaponVisual& left = *Find<WeaponSlot>("LeftMount").ActiveVisual;
    const SceneObject& swivel = *left.Owner().Find("Swivel");
    const float hold = left.Data->FireDuration;
    SceneObject& target = SceneObject::Create("Target");
    target.SetPosition(ViewOf(Enemy(0)).Position());

    left.SetTargetTransform(&target);
    Driver.Sleep(0.6f * hold);
    const float onTarget = swivel.Up().x;
    ASSERT_GT(onTarget, 0.3f);
    left.SetTargetTransform(&target);
    Driver.Sleep(0.8f * hold);
    EXPECT_NEAR(swivel.Up().x, onTarget, 1e-4f);
    Driver.Sleep(0.3f * hold);
    EXPECT_LT(swivel.Up().x, onTarget - 0.005f);
    target.Destroy();
}

// A shot at an enemy that has lost its view is reported, aim and shot alike, and nothing is drawn for it; the ship's
// brackets leave it too.
TEST_F(ShipsOnScreen, AShotAtATargetWithoutAViewIsReportedAndNotDrawn)
{
    AddAsteroids(1, 100);
    Start();
    const SceneObject& brackets = All<AimIndicator>().at(0)->Owner();
    ASSERT_TRUE(brackets.IsActiveSelf());
    Driver.AllowError("Unknown Fire Target Asteroid (");
    Driver.AllowError("Unknown Rotate Target Asteroid (");
    ViewOf(Enemy(0)).Destroy();
    Driver.Step();
    Driver.Step();
    EXPECT_FALSE(brackets.IsActiveSelf());
    const Utility::ErrorLines logged;
    Feed('y', 1);
    Feed('r', 1);
    Driver.Sleep(0.15f);
    EXPECT_THAT(logged.Lines, testing::Contains(testing::StartsWith("Unknown Fire Target Asteroid (")));
    EXPECT_THAT(logged.Lines, testing::Contains(testing::StartsWith("Unknown Rotate Target Asteroid (")));
    EXPECT_THAT(Find<LineRenderer>("Beam").Points, IsEmpty());
    EXPECT_THAT(All<KineticShell>(), IsEmpty());
    EXPECT_FLOAT_EQ(Find<WeaponSlot>("LeftMount").ActiveVisual->Owner().Find("Swivel")->Up().x, 0);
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

    // A shell whose target goes while it flies goes with it, and leaves no blast.
    gun.Fire(target, false);
    Driver.Sleep(flight / 2);
    ASSERT_THAT(All<KineticShell>(), SizeIs(1));
    target.Destroy();
    Driver.Step();
    EXPECT_THAT(All<KineticShell>(), IsEmpty());
    Driver.Sleep(flight);
    EXPECT_THAT(All<ExplosiveEffectBase>(), IsEmpty());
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
    // The barrels sink 25 pixels, cubically: at half time an eighth of the way is gone going in, and an eighth is
    // left coming out.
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
}
