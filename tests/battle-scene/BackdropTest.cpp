#include "battle-scene/backdrop/Background.h"
#include "battle-scene/backdrop/BackgroundManager.h"
#include "battle-scene/backdrop/MainBackground.h"
#include "battle-scene/backdrop/WarpVisual.h"
#include "data-assets/audio/AudioRef.h"
#include "engine/assets/Assets.h"
#include "engine/render/Material.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/Time.h"
#include "tests/battle-scene/ships/ShipsOnScreen.h"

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

    warp(backdrop.WarpOut(Look("backdrops/episode-2"), false));
    EXPECT_TRUE(backdrop.FarLayerBackground->IsActive());
    EXPECT_EQ(streaks.ParticleCount(), 0u);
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
    const double start = Time::Now();
    const Task<> in = backdrop.WarpIn(Look("backdrops/warp"));
    for (; !in.IsDone(); Driver.Step())
        EXPECT_TRUE(backdrop.FarLayerBackground->IsActive());
    EXPECT_FALSE(backdrop.FarLayerBackground->IsActive());
    EXPECT_NEAR(Time::Now() - start, run + Drive::Driver::FrameTime, Drive::Driver::FrameTime + 0.001);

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
}
