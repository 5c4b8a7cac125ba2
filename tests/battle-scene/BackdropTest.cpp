#include "battle-scene/backdrop/Background.h"
#include "battle-scene/backdrop/BackgroundManager.h"
#include "battle-scene/backdrop/MainBackground.h"
#include "battle-scene/backdrop/StarVisual.h"
#include "battle-scene/backdrop/WarpVisual.h"
#include "battle-scene/cameras/CameraData.h"
#include "battle-scene/cameras/CameraShake.h"
#include "data-assets/audio/AudioRef.h"
#include "data-assets/visuals/BackgroundVisualIdWrapper.h"
#include "engine/assets/Assets.h"
#include "engine/assets/Template.h"
#include "engine/render/Material.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Time.h"
#include "engine/widgets/Label.h"
#include "tests/battle-scene/ships/ShipsOnScreen.h"
#include "ui/panels/LabelPanel.h"
#include "ui/Refs.h"

namespace Game
{
using namespace Engine;

// The space behind a battle, which the sample battle's scene brings along.
using Backdrop = ShipsOnScreen;

TEST_F(Backdrop, TheWarpHidesTheStarsAndEndsAtTheNewPlace)
{
    BackgroundManager& backdrop = *All<BackgroundManager>().at(0);
    const auto picture = [&] {
        return backdrop.MainBackground->Renderer().OwnMaterial().Properties.GetTexture("_MainTex")->Name;
    };
    const auto warp = [&](Task<> task) { Driver.WaitUntil([&] { return task.IsDone(); }, "the warp"); };
    const auto& streaks = Find<ParticleSystem>("Warp");
    backdrop.Init(Look("backdrops/episode-1"));
    backdrop.RunCriuserMode();
    // A new setting takes over at once, also while the layers are still getting up to speed.
    Driver.Step();
    backdrop.RunNormalMode();
    const float normal = backdrop.FarLayerBackground->Speed;
    Driver.Sleep(0.3f);
    EXPECT_GT(normal, 0);
    EXPECT_EQ(backdrop.FarLayerBackground->Speed, normal);

    const BackgroundData& sounds = Assets::Load<BackgroundData>("battle/backdrop/data/layers");
    std::vector<bool> warpedIn;
    const auto output = std::exchange(AudioRef::Output, [&](auto, const AudioRef::Sound& sound, auto) {
        warpedIn.push_back(sound.Clip == sounds.WarpInAudio->GetAudioClip().Clip);
    });
    warp(backdrop.WarpIn(Look("backdrops/warp")));
    EXPECT_THAT(warpedIn, testing::ElementsAre(true));
    AudioRef::Output = output;
    EXPECT_FALSE(backdrop.FarLayerBackground->IsActive());
    EXPECT_GT(streaks.ParticleCount(), 50u);
    // The warp names itself while it lasts.
    const std::string& label = Assets::Load<LabelRef>("refs/label").Value->Owner().GetInChildren<Label>()->Text;
    EXPECT_EQ(label, Assets::Load<WarpData>("battle/backdrop/data/warp").warpLocal.Value());

    warp(backdrop.WarpOut(Look("backdrops/episode-2"), false));
    EXPECT_TRUE(backdrop.FarLayerBackground->IsActive());
    EXPECT_EQ(streaks.ParticleCount(), 0u);
    EXPECT_EQ(label, "");
    EXPECT_EQ(picture(), "art/backdrops/nebula-2");

    warp(backdrop.WarpOut(0, true));
    EXPECT_EQ(picture(), "art/backdrops/nebula-1");
    EXPECT_NE(backdrop.FarLayerBackground->Speed, normal) << "cruising";

    // An unknown one is reported and gives the default too.
    warp(backdrop.WarpOut(Look("backdrops/episode-2"), true));
    Driver.AllowError("Background visual id 987654 not found");
    warp(backdrop.WarpOut(987654, true));
    EXPECT_EQ(picture(), "art/backdrops/nebula-1");
}

// A warp in ends a frame after its acceleration; one that is cut short still ends its way at its next frame.
TEST_F(Backdrop, AWarpEndsAFrameAfterItsRunAndACutRunStillEndsItsWay)
{
    BackgroundManager& backdrop = *All<BackgroundManager>().at(0);
    const float run = Assets::Load<WarpData>("battle/backdrop/data/warp").accelerateTime;
    backdrop.Init(Look("backdrops/episode-1"));
    backdrop.RunNormalMode();
    const CameraShake& shake = *Assets::Load<CameraData>("battle/cameras/data/both").Camera2D->cameraShake();
    const Vector3 rest = shake.Owner().Position();
    const double start = Time::Now();
    const Task<> in = backdrop.WarpIn(Look("backdrops/warp"));
    for (; !in.IsDone(); Driver.Step())
        EXPECT_TRUE(backdrop.FarLayerBackground->IsActive());
    EXPECT_FALSE(backdrop.FarLayerBackground->IsActive());
    EXPECT_NEAR(Time::Now() - start, run + Drive::Driver::FrameTime, Drive::Driver::FrameTime + 0.001);

    // The end of the run shakes the flat camera at half the warp shake's strength.
    Vector3 widest(0);
    for (float shaken = 0; shaken < shake.WarpShakeData->Duration; shaken += Drive::Driver::FrameTime, Driver.Step())
        widest = glm::max(widest, glm::abs(shake.Owner().Position() - rest));
    EXPECT_GT(widest.x + widest.y, 0);
    EXPECT_THAT(glm::lessThanEqual(widest, shake.WarpShakeData->Strength * 0.5f + 0.0001f),
                testing::Eq(glm::bvec3(true)));
    EXPECT_EQ(shake.Owner().Position(), rest);

    const Task<> again = backdrop.WarpIn(Look("backdrops/warp"));
    Driver.Sleep(0.2f);
    const Task<> out = backdrop.WarpOut(Look("backdrops/episode-2"), false);
    EXPECT_TRUE(backdrop.FarLayerBackground->IsActive());
    Driver.Step();
    EXPECT_TRUE(again.IsDone());
    EXPECT_FALSE(backdrop.FarLayerBackground->IsActive()) << "the cut run hides the layers all the same";
    EXPECT_FALSE(out.IsDone());
    EXPECT_TRUE(backdrop.warpVisual->Warp(static_cast<EswitchMode>(2)).IsDone());
}

// The streaks follow the warp's curves frame by frame: from their start as they speed up, and from the top speed as
// they slow down, however far a cut-short run had got.
TEST_F(Backdrop, TheStreaksFollowTheWarpsCurvesBothWays)
{
    WarpVisual& warp = *All<BackgroundManager>().at(0)->warpVisual;
    const WarpData& data = Assets::Load<WarpData>("battle/backdrop/data/warp");
    const ParticleSystem& streaks = Find<ParticleSystem>("Warp");
    const auto expectAt = [&](float time) {
        EXPECT_NEAR(streaks.Velocity.z, data.GetSpeed(time) * data.normalWarpSpeed, 0.01f) << time;
        EXPECT_NEAR(streaks.Angle, data.GetAngle(time), 1e-3f) << time;
        EXPECT_NEAR(streaks.Radius, data.GetRadius(time), 1e-3f) << time;
        EXPECT_NEAR(streaks.LengthScale, data.GetLenghtScale(time), 1e-4f) << time;
        EXPECT_NEAR(streaks.VelocityScale, data.GetSpeedScale(time), 1e-4f) << time;
    };
    Driver.Step();
    // Each pass adds a frame's time, the first one at once.
    float time = 0;
    warp.Warp(EswitchMode::On);
    for (int frame = 0; frame < 30; ++frame, Driver.Step())
        expectAt(time += Drive::Driver::FrameTime);
    ASSERT_LT(time, data.accelerateTime / 2);

    time = data.accelerateTime;
    warp.Warp(EswitchMode::Off);
    for (int frame = 0; frame < 30; ++frame, Driver.Step())
        expectAt(time -= Drive::Driver::FrameTime);
}

// A layer gets up to its speed over its first second, slowly at first; it then scrolls round its picture in either
// direction, tiled as its setting says, and stands still and out of sight while it is off.
TEST_F(Backdrop, ALayerGetsUpToSpeedThenScrollsRoundItsPicture)
{
    Assets::SetDocument("sample-layer",
                        "{Background: {Speed: 0.8, Scale: [2, 3], _meshRenderer: .}, QuadRenderer: {}}");
    Background& layer = Template<Background>("sample-layer").Instantiate();
    const Renderer& renderer = *layer.Owner().Get<QuadRenderer>();
    const auto placement = [&] { return renderer.Overrides.GetVector("_MainTex_ST"); };
    Driver.Step();
    Driver.Sleep(0.5f);
    EXPECT_NEAR(layer.Speed, 0.8f * 0.25f, 0.05f);
    Driver.Sleep(0.55f);
    EXPECT_FLOAT_EQ(layer.Speed, 0.8f);

    BackgroundMoveData setting;
    setting.speed = 0.6f;
    setting.scale = {1.5f, 2.5f};
    layer.SetBackData(setting);
    EXPECT_FLOAT_EQ(layer.Speed, 0.6f);
    const float from = placement().w;
    Driver.Sleep(1);
    const Vector4 at = placement();
    EXPECT_EQ(Vector3(at), Vector3(1.5f, 2.5f, 0));
    EXPECT_NEAR(at.w, std::fmod(from + 0.6f, 1.f), 0.02f);

    setting.speed = -0.7f;
    layer.SetBackData(setting);
    for (int second = 0; second < 3; ++second)
    {
        Driver.Sleep(1);
        EXPECT_GT(placement().w, -1);
        EXPECT_LE(placement().w, 0.4f);
    }

    layer.SetActive(false);
    const float stopped = placement().w;
    Driver.Sleep(0.5f);
    EXPECT_FALSE(renderer.IsEnabled());
    EXPECT_EQ(placement().w, stopped);
    layer.Owner().Destroy();
}

// The main picture blends into the next over a second and then takes it as its own, placed as its look says; a new
// blend first finishes the one under way.
TEST_F(Backdrop, TheMainPictureBlendsIntoTheNextAndTakesItOver)
{
    BackgroundManager& backdrop = *All<BackgroundManager>().at(0);
    MainBackground& main = *backdrop.MainBackground;
    const Material& material = main.Renderer().OwnMaterial();
    const auto texture = [&](const char* name) { return material.Properties.GetTexture(name)->Name; };
    const auto cross = [&] { return material.Properties.GetFloat("_Cross"); };
    const auto& warp = *backdrop.GetBackground(Look("backdrops/warp"));
    const Vector4 placed(0.4f, 0.4f, 0.3f, 0.3f);
    backdrop.Init(Look("backdrops/episode-1"));

    main.CrossFadeTo(warp, false);
    EXPECT_TRUE(material.HasKeyword("CROSS_ENABLED"));
    EXPECT_EQ(texture("_SecondTex"), "art/backdrops/nebula-menu");
    EXPECT_EQ(material.Properties.GetVector("_SecondTex_ST"), placed);
    EXPECT_EQ(cross(), 0);
    Driver.Sleep(0.5f);
    EXPECT_GT(cross(), 0.2f);
    EXPECT_LT(cross(), 0.95f);
    EXPECT_EQ(texture("_MainTex"), "art/backdrops/nebula-1");
    Driver.Sleep(0.55f);
    EXPECT_FALSE(material.HasKeyword("CROSS_ENABLED"));
    EXPECT_EQ(cross(), 0);
    EXPECT_EQ(texture("_MainTex"), "art/backdrops/nebula-menu");
    EXPECT_EQ(material.Properties.GetVector("_MainTex_ST"), placed);

    main.CrossFadeTo(*backdrop.GetBackground(Look("backdrops/episode-1")), false);
    Driver.Sleep(0.3f);
    main.CrossFadeTo(warp, false);
    EXPECT_EQ(texture("_MainTex"), "art/backdrops/nebula-1") << "the first blend is finished at once";
    EXPECT_EQ(material.Properties.GetVector("_MainTex_ST"), Vector4(1, 1, 0, 0));
    EXPECT_EQ(cross(), 0);
}

// The star takes its new look at once; only its size moves, over a second.
TEST_F(Backdrop, AStarChangesItsLookAtOnceAndOnlyItsSizeMoves)
{
    StarVisual& star = *All<StarVisual>().at(0);
    const SceneObject& object = star.Owner();
    const auto& sprite = *object.Get<SpriteRenderer>();
    const ParticleSystem& corona = *object.Find("Corona")->Get<ParticleSystem>();
    const auto& sun = Assets::Load<BackgroundVisualIdWrapper>("visuals/backdrops/episode-1");
    const auto& green = Assets::Load<BackgroundVisualIdWrapper>("visuals/backdrops/episode-2");
    const auto& none = Assets::Load<BackgroundVisualIdWrapper>("visuals/backdrops/menu");

    star.CrossFadeTo(sun, true);
    EXPECT_EQ(object.LocalScale(), Vector3(0.9f));
    EXPECT_EQ(sprite.Sprite.Path(), "art/backdrops/sun");
    EXPECT_TRUE(corona.IsPlaying());
    EXPECT_EQ(corona.Owner().LocalScale(), Vector3(1.4f));
    EXPECT_EQ(corona.StartColor, sun.StarCoronaColor);
    Driver.Sleep(3);
    EXPECT_GT(corona.ParticleCount(), 0u);

    // Without a star of its own the sprite stays, the corona goes out at once, and the star shrinks away.
    star.CrossFadeTo(none, false);
    EXPECT_EQ(sprite.Sprite.Path(), "art/backdrops/sun");
    EXPECT_FALSE(corona.IsPlaying());
    EXPECT_EQ(corona.ParticleCount(), 0u);
    Driver.Sleep(0.5f);
    const float half = object.LocalScale().x;
    EXPECT_GT(half, 0);
    EXPECT_LT(half, 0.9f);
    // A new change first finishes the old one.
    star.CrossFadeTo(green, false);
    EXPECT_EQ(object.LocalScale(), Vector3(0));
    EXPECT_EQ(sprite.Sprite.Path(), "art/backdrops/sun-green");
    EXPECT_EQ(corona.StartColor, green.StarCoronaColor);
    Driver.Sleep(1.05f);
    EXPECT_EQ(object.LocalScale(), Vector3(0.9f));
}
}
