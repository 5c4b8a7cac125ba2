#include "engine/assets/Assets.h"
#include "engine/image/Bitmap.h"
#include "engine/render/Material.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Animator.h"
#include "scene-toolkit/animations/AnimatorComponents.h"
#include "scene-toolkit/animations/Enabler.h"
#include "scene-toolkit/helpers/CameraHelpers.h"
#include "scene-toolkit/helpers/QuadHelpers.h"
#include "scene-toolkit/helpers/TextHelpers.h"
#include "scene-toolkit/instancing/MaterialManager.h"
#include "scene-toolkit/instancing/MaterialOverrides.h"
#include "scene-toolkit/ToolkitTypes.h"
#include "tests/engine/widgets/WidgetFixture.h"

namespace Utility::SceneKit
{
namespace
{
using Engine::Rect;
using Engine::Vector3;
using Engine::Vector4;

class Helpers : public Engine::WidgetFixture
{
protected:
    Helpers() { RegisterToolkitTypes(); }

    static std::shared_ptr<const Engine::Texture> Picture(const std::string& name)
    {
        return std::make_shared<const Engine::Texture>(name, 4, 4, Engine::Texture::Sampling::Clamped,
                                                       [] { return Engine::Bitmap(4, 4); });
    }
};

TEST_F(Helpers, ACameraKeepsItsAspectBetweenBars)
{
    Add("  Wide: {Camera: , CameraScaler: {_camera: .}}\n"
        "  Half: {Camera: , CameraScaler: {_camera: ., _baseRect: [0, 0, 1, 0.5]}}");
    const struct
    {
        const char* camera;
        Engine::Vector2 screen;
        Rect viewport;
    } cases[] = {
        {"Wide", {1440, 1080}, {0, 0.125f, 1, 0.75f}},
        {"Wide", {2340, 1080}, {0.0897436f, 0, 0.8205128f, 1}},
        {"Wide", {1920, 1080}, {0, 0, 1, 1}},
        {"Half", {1440, 1080}, {0, 0.125f, 1, 0.375f}},
    };
    for (const auto& [camera, screen, viewport] : cases)
    {
        const Rect fitted = The<CameraScaler>(camera).Fit(screen);
        EXPECT_NEAR(fitted.X, viewport.X, 1e-5f) << camera << " " << screen.x;
        EXPECT_NEAR(fitted.Y, viewport.Y, 1e-5f) << camera << " " << screen.x;
        EXPECT_NEAR(fitted.Width, viewport.Width, 1e-5f) << camera << " " << screen.x;
        EXPECT_NEAR(fitted.Height, viewport.Height, 1e-5f) << camera << " " << screen.x;
    }
}

TEST_F(Helpers, AClipSizesItsQuadAndTheMainCameraIsHandedOnOnce)
{
    Add("  Screen: {position: [0, 0, 1], VideoFitter: {_clip: art/kit/icon-coin, Scale: 0.01}}\n"
        "  Blank: {scale: [2, 3, 4], VideoFitter: {Scale: 0.01}}\n"
        "  Setter: {CameraSetter: }");
    const Engine::Vector2 pixels = Engine::Sprite::Load("art/kit/icon-coin")->Size;
    EXPECT_EQ(Named("Screen").LocalScale(), Vector3(pixels * 0.01f, 1));
    EXPECT_EQ(Named("Blank").LocalScale(), Vector3(2, 3, 4));

    std::vector<Engine::Camera*> heard;
    The<CameraSetter>("Setter").onStart.Subscribe(
        [&](Engine::Ref<Engine::Camera> camera) { heard.push_back(camera.Get()); });
    RunFrames(3, FrameTime);
    EXPECT_EQ(heard, std::vector{Engine::Camera::Main()});
}

TEST_F(Helpers, AQuadFitsItsPixelsLessTheMarginAndShowsThatPartOfItsTexture)
{
    Add("  Quad: {SpriteRenderer: , RendererScaleOffset: {_renderer: .}, Fit2DMesh: {_rendererScaleOffset: .}}");
    auto& fit = The<Fit2DMesh>("Quad");
    fit.SetPixelOffset({.left = 10, .right = 30, .top = 0, .bottom = 20});
    fit.SetPixelSize({200, 100});
    EXPECT_EQ(Named("Quad").LocalPosition(), Vector3(-10, 10, 0));
    EXPECT_EQ(Named("Quad").LocalScale(), Vector3(160, 80, 0));

    const auto shown = [&] { return The<Engine::SpriteRenderer>("Quad").Overrides.GetVector("_MainTex_ST"); };
    EXPECT_EQ(shown(), Vector4(0.8f, 0.8f, 0.05f, 0.2f));
    The<RendererScaleOffset>("Quad").SetEnabled(false);
    EXPECT_EQ(shown(), Vector4(1, 1, 0, 0));
    The<RendererScaleOffset>("Quad").SetEnabled(true);
    EXPECT_EQ(shown(), Vector4(0.8f, 0.8f, 0.05f, 0.2f));
}

TEST_F(Helpers, ConsumersOfOneHolderAreWrittenTogetherAndOnlyWhenTheyChange)
{
    Add("  Tinted:\n"
        "    SpriteRenderer:\n"
        "    MaterialOverridesHolder: {_Renderer: .}\n"
        "    InstancedColor: {_MaterialOverridesHolder: ., Color: '#FF000080'}\n"
        "    InstancedColorFix: {_MaterialOverridesHolder: ., Brightness: 1}");
    RunFrames(1, FrameTime);
    Engine::PropertyBlock& written = The<Engine::SpriteRenderer>("Tinted").Overrides;
    EXPECT_EQ(written.GetVector("_ColorFix"), Vector4(0.5f, 1, 0.5f, 1));
    EXPECT_EQ(written.GetColor("_Color"), Engine::Color(1, 0, 0, 128 / 255.f));

    // Nothing is written again while the values stay.
    written.SetVector("_ColorFix", Vector4(0));
    RunFrames(2, FrameTime);
    EXPECT_EQ(written.GetVector("_ColorFix"), Vector4(0));

    The<InstancedColorFix>("Tinted").Contrast = -1;
    RunFrames(1, FrameTime);
    EXPECT_EQ(written.GetVector("_ColorFix"), Vector4(0, 1, 0.5f, 1));
}

TEST_F(Helpers, AHolderKeepsWhatOthersWroteOnlyWhenAskedTo)
{
    for (const bool keep : {true, false})
    {
        Add(std::string(
                "  Shared:\n    SpriteRenderer:\n    MaterialOverridesHolder: {_Renderer: ., UseGetPropertyBlock: ") +
            (keep ? "true" : "false") + "}\n    InstancedColor: {_MaterialOverridesHolder: ., Color: '#00FF00'}");
        Engine::PropertyBlock& written = The<Engine::SpriteRenderer>("Shared").Overrides;
        written.SetFloat("_Glow", 2);
        written.SetColor("_Color", Engine::Color(1, 0, 0, 1));
        RunFrames(1, FrameTime);
        EXPECT_EQ(written.Has("_Glow"), keep);
        EXPECT_EQ(written.GetColor("_Color"), Engine::Color(0, 1, 0, 1));
        Named("Shared").Destroy();
        RunFrames(1, FrameTime);
    }
}

TEST_F(Helpers, AMaterialIsCopiedOncePerTexture)
{
    auto& source = Engine::Assets::LoadText<Engine::Material>("materials/plain", "type: Material");
    const auto first = Picture("first"), second = Picture("second");
    MaterialManager& manager = *MaterialManager::Instance();

    Engine::Material* copy = manager.GetSharedInstanceMaterial(&source, first);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->Name(), source.Name() + "(Instance first)");
    EXPECT_EQ(manager.GetSharedInstanceMaterial(&source, first), copy);
    EXPECT_EQ(manager.GetSharedInstanceMaterial(copy, first), copy);

    Engine::Material* other = manager.GetSharedInstanceMaterial(&source, second);
    EXPECT_NE(other, copy);
    EXPECT_EQ(other->Name(), source.Name() + "(Instance second)");
    EXPECT_EQ(manager.FindInstancedMaterials(&source).size(), 2);
    // A copy asked for another texture is a source of its own.
    EXPECT_NE(manager.GetSharedInstanceMaterial(copy, second), other);

    EXPECT_EQ(manager.GetSharedInstanceMaterial(nullptr, first), nullptr);
    EXPECT_EQ(manager.GetSharedInstanceMaterial(&source, nullptr), nullptr);

    // Once it is gone there is never another.
    manager.Owner().Destroy();
    RunFrames(1, FrameTime);
    EXPECT_FALSE(MaterialManager::Instance());
}

TEST_F(Helpers, ASpriteShownThroughAQuadSharesAMaterialAndGivesItsPartOfTheTexture)
{
    auto& material = Engine::Assets::LoadText<Engine::Material>("materials/quad", "type: Material");
    Engine::Sprite sprite{.Texture = std::make_shared<const Engine::Texture>("sheet", 256, 128,
                                                                             Engine::Texture::Sampling::Clamped,
                                                                             [] { return Engine::Bitmap(256, 128); }),
                          .TextureArea = {64, 0, 64, 32},
                          .Size = {200, 100}};
    Add("  Piece:\n"
        "    SpriteRenderer:\n"
        "    MaterialOverridesHolder: {_Renderer: Quad}\n"
        "    SpriteLocalUV: {_MaterialOverridesHolder: ., _spriteRenderer: ., _meshRenderer: Quad, ScaleOverride: 3}\n"
        "    children:\n"
        "      Quad: {QuadRenderer: }");
    The<Engine::QuadRenderer>("Quad").SetSharedMaterial(material);
    The<Engine::SpriteRenderer>("Piece").Sprite = &sprite;
    RunFrames(3, FrameTime);

    EXPECT_FALSE(The<Engine::SpriteRenderer>("Piece").IsEnabled());
    EXPECT_EQ(The<Engine::QuadRenderer>("Quad").SharedMaterial()->Name(), material.Name() + "(Instance sheet)");
    EXPECT_EQ(The<Engine::QuadRenderer>("Quad").Overrides.GetVector("_MinMax"), Vector4(0.25f, 0, 0.5f, 0.25f));
    EXPECT_EQ(Named("Quad").LocalScale(), Vector3(6, 3, 0));
}

TEST_F(Helpers, AnOpenCloseAnimationWaitsForTheEndOfItsOwnDirection)
{
    Add("  Lid: {Animator: {States: [{Name: open}]}, OpenCloseAnimation: {Animator: .}}");
    auto& lid = The<OpenCloseAnimation>("Lid");
    std::vector<bool> heard;
    lid.OpenCloseEvent.Subscribe([&](bool opened) { heard.push_back(opened); });

    lid.SetOpened(true);
    EXPECT_TRUE(lid.keepWaiting());
    EXPECT_EQ(The<Engine::Animator>("Lid").Speed, 1);
    lid.Animator_Closed();
    EXPECT_TRUE(lid.keepWaiting());
    lid.Animator_Opened();
    EXPECT_FALSE(lid.keepWaiting());

    lid.SetOpened(false, true);
    EXPECT_FALSE(lid.keepWaiting());
    EXPECT_EQ(The<Engine::Animator>("Lid").Speed, -1);
    EXPECT_EQ(The<Engine::Animator>("Lid").NormalizedTime(), 0);
    EXPECT_EQ(heard, (std::vector{false, true, false}));
}

TEST_F(Helpers, AWrappedAnimatorIsWaitedForUntilItsStateHasPlayedToTheEnd)
{
    Add("  Door: {Animator: {States: [{Name: idle}, {Name: swing, Length: 0.5}]}, "
        "AnimatorWrapper: {_animator: ., _states: [idle, swing]}}");
    auto& door = The<AnimatorWrapper>("Door");
    door.PlayIndex(1);
    EXPECT_TRUE(door.keepWaiting());
    RunFrames(40, FrameTime);
    EXPECT_FALSE(door.keepWaiting());
    door.PlayIndex(0, true);
    EXPECT_FALSE(door.keepWaiting());
    EXPECT_THROW(door.PlayIndex(2), std::out_of_range);
}

TEST_F(Helpers, AnimationEventsCallOnlyTheCallbacksThatExist)
{
    Add("  Lamp: {}\n  Events: {AnimatorCallback: {CallbackEvents: [Lamp.Deactivate]}}");
    const auto& callback = The<AnimatorCallback>("Events");
    callback.Call(-1);
    callback.Call(1);
    EXPECT_TRUE(Named("Lamp").IsActiveSelf());
    callback.Call(0);
    EXPECT_FALSE(Named("Lamp").IsActiveSelf());
}

TEST_F(Helpers, AnEnablerOfNoTimeJumpsToItsEndInOneUpdate)
{
    Add("  Fader: {CustomizableEnabler: {AnimationTime: 0}}");
    auto& fader = The<CustomizableEnabler>("Fader");
    fader.SetEnabled(true);
    EXPECT_TRUE(fader.UpdateEnabler(0.01f));
    EXPECT_FALSE(fader.UpdateEnabler(0.01f));
    EXPECT_EQ(fader.SetEnabled(true).Value, 1);
}

TEST_F(Helpers, TheConsoleShowsItselfOnItsFirstLineAndKeepsTheLastTwentyOne)
{
    Add("  Console: {Label: , OnScreenConsole: {_text: .}}");
    EXPECT_FALSE(Named("Console").IsActiveSelf());
    for (int line = 1; line <= 22; ++line)
        OnScreenConsole::Add(std::to_string(line));
    EXPECT_TRUE(Named("Console").IsActiveSelf());
    std::string shown;
    for (int line = 2; line <= 22; ++line)
        shown += std::to_string(line) + "\n";
    EXPECT_EQ(The<Engine::Label>("Console").Text, shown);
}

TEST_F(Helpers, OfTwoFormatsWithOneKeyTheLaterCounts)
{
    auto& formatter = Engine::Assets::LoadText<Formatter>(
        "formats", "type: Formatter\n_formatEntries: [{Key: n, Prefix: a}, {Key: m, Prefix: b}, {Key: n, Prefix: c}]");
    const auto& rules = formatter.GetFormatter().FormattingRules;
    ASSERT_EQ(rules.size(), 2);
    EXPECT_EQ(rules.at("n").Prefix, "c");
}

TEST_F(Helpers, ASelfDestroyingObjectLastsUntilItsFirstFrame)
{
    Add("  Flash: {SelfDestory: }");
    Engine::Ref<Engine::SceneObject> flash = &Named("Flash");
    RunFrames(2, FrameTime);
    EXPECT_FALSE(flash);
}
}
}
