/*
 * Checks the scene toolkit's helper components and functions by running them in small live scenes.
 * Most tests describe a scene in a few lines of text, add it through the fixture, then look up
 * objects and components by object name. What a component does as it wakes can be read straight
 * after the scene is added, while first-frame work, per-frame work and removals show only after
 * frames have run. Listeners are therefore subscribed between those two steps, so that they are in
 * place before an event is raised.
 */
#include "engine/assets/Assets.h"
#include "engine/assets/ContentFields.h"
#include "engine/render/Camera.h"
#include "engine/render/Drawable.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Constraints.h"
#include "engine/widgets/Canvas.h"
#include "scene-toolkit/Extensions.h"
#include "scene-toolkit/helpers/CameraHelpers.h"
#include "scene-toolkit/helpers/CollisionState.h"
#include "scene-toolkit/helpers/QuadHelpers.h"
#include "scene-toolkit/helpers/SortGroup.h"
#include "scene-toolkit/helpers/TextHelpers.h"
#include "scene-toolkit/references/CameraRef.h"
#include "scene-toolkit/Templates.h"
#include "scene-toolkit/ToolkitTypes.h"
#include "tests/engine/widgets/WidgetFixture.h"

#include <climits>

namespace Utility::SceneKit
{
namespace
{
using Engine::Rect;
using Engine::Vector3;
using Engine::Vector4;

// The test framework builds a new fixture for every test, so the toolkit's types are registered
// again each time and that call has to bear repeating. It must come before a scene is added,
// because scene texts refer to the types by name.
class Helpers : public Engine::WidgetFixture
{
protected:
    Helpers() { RegisterToolkitTypes(); }
};

TEST_F(Helpers, ACameraKeepsItsAspectBetweenBars)
{
    // A dot as a reference means the object's own component, so each scaler drives the camera
    // beside it. The base rectangle is given in fractions of the fitted picture, not of the whole
    // screen.
    Add("  Wide: {Camera: , CameraScaler: {_camera: .}}\n"
        "  Half: {Camera: , CameraScaler: {_camera: ., _baseRect: [0, 0, 1, 0.5]}}\n"
        "  Corner: {Camera: , CameraScaler: {_camera: ., _baseRect: [0.5, 0.5, 0.5, 0.5], _clear: false}}");
    // The expected values follow from a 16:9 picture. A 1440x1080 screen is 4:3, so the picture
    // fills 0.75 of the height, with a bar of 0.125 above and below. A 2340x1080 screen is wider
    // than 16:9, so the picture takes 1.7778 / 2.1667 = 0.8205 of the width. Corner starts halfway
    // up the picture: 0.125 + 0.5 * 0.75 = 0.5, with a height of 0.5 * 0.75 = 0.375.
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
        {"Corner", {1440, 1080}, {0.5f, 0.5f, 0.5f, 0.375f}},
    };
    for (const auto& [camera, screen, viewport] : cases)
    {
        const Rect fitted = The<CameraScaler>(camera).Fit(screen);
        // The expected fractions are rounded to about seven digits, so they are compared with a
        // tolerance rather than exactly.
        EXPECT_NEAR(fitted.X, viewport.X, 1e-5f) << camera << " " << screen.x;
        EXPECT_NEAR(fitted.Y, viewport.Y, 1e-5f) << camera << " " << screen.x;
        EXPECT_NEAR(fitted.Width, viewport.Width, 1e-5f) << camera << " " << screen.x;
        EXPECT_NEAR(fitted.Height, viewport.Height, 1e-5f) << camera << " " << screen.x;
    }

    // Each frame sets the viewport for the screen of the moment, and clears the screen first unless told not to.
    RunFrames(1, FrameTime);
    EXPECT_EQ(The<Engine::Camera>("Wide").Viewport, The<CameraScaler>("Wide").Fit(GetResolution()));
    EXPECT_EQ(The<Engine::Camera>("Wide").ScreenBackground, Engine::Color::Clear());
    EXPECT_FALSE(The<Engine::Camera>("Corner").ScreenBackground);
}

// A setter puts its object in the group's layer at the group's order plus its offset, and goes.
TEST_F(Helpers, ASortGroupSetterSortsItsObjectAndGoes)
{
    // Offsets are added to the group's order: 10 + 3 = 13 and 10 - 4 = 6. The canvas switch
    // decides whether a Canvas or a SortingGroup receives the result, and the text lists neither,
    // so the setter has to supply it.
    Add("  Sprites: {SortGroupSetter: {_sortGroup: {SortingLayer: 2, SortOrder: 10}, Offset: 3}}\n"
        "  Widgets: {SortGroupSetter: {_sortGroup: {SortingLayer: 1, SortOrder: 10}, Offset: -4, _useCanvas: true}}\n"
        "  Far: {SortGroupSetter: {_sortGroup: {SortOrder: 2147483647}, Offset: 1}}");
    const auto& sprites = The<Engine::SortingGroup>("Sprites");
    EXPECT_EQ(sprites.SortingLayer, 2);
    EXPECT_EQ(sprites.SortingOrder, 13);
    const auto& widgets = The<Engine::Canvas>("Widgets");
    EXPECT_EQ(widgets.SortingLayer, 1);
    EXPECT_EQ(widgets.SortingOrder, 6);
    // The largest int plus one wraps round to the smallest instead of stopping at the limit.
    EXPECT_EQ(The<Engine::SortingGroup>("Far").SortingOrder, INT_MIN);
    RunFrames(1, FrameTime);
    EXPECT_FALSE(Named("Sprites").Get<SortGroupSetter>());
    EXPECT_FALSE(Named("Widgets").Get<SortGroupSetter>());
}

// A grabbed camera is registered with the constraint above it and the grabber goes; a setter hands the camera to its
// event once and goes, but stays, doing nothing, when it lacks the reference or anyone to tell.
TEST_F(Helpers, ACameraIsRegisteredWithItsConstraintAndHandedOnOnce)
{
    // The asset is loaded under its path first, because the scene text below refers to it by that
    // path.
    auto& eye = Engine::Assets::LoadText<Game::CameraRef>("tests/eye", "type: CameraRef");
    Add("  Rig:\n"
        "    ParentConstraint: \n"
        "    children:\n"
        "      Lens: {Camera: , CameraRefGrabber: {_cameraRef: tests/eye, _camera: .}}\n"
        "  Setter: {CameraRefSetter: {_cameraRef: tests/eye}}\n"
        "  Unheard: {CameraRefSetter: {_cameraRef: tests/eye}}\n"
        "  Unset: {CameraRefSetter: }");
    // Both values are in place before any frame has run, so the grabber does its work as the scene
    // is added. The constraint sits on the parent object, not on the camera's own.
    EXPECT_EQ(eye.Value.Get(), &The<Engine::Camera>("Lens"));
    EXPECT_EQ(eye.parentConstraint.Get(), &The<Engine::ParentConstraint>("Rig"));

    std::vector<const Engine::Camera*> handed;
    // Unset gets a listener so that the missing reference is the one thing holding it back;
    // Unheard has the reference and gets no listener.
    for (const char* setter : {"Setter", "Unset"})
        The<Game::CameraRefSetter>(setter).SetCamera.Subscribe(
            [&](Engine::Ref<Engine::Camera> camera) { handed.push_back(camera.Get()); });
    // Two frames are run so that a setter speaking again on the second would add another entry to
    // the list.
    RunFrames(2, FrameTime);
    EXPECT_THAT(handed, testing::ElementsAre(&The<Engine::Camera>("Lens")));
    EXPECT_FALSE(Named("Lens").Get<Game::CameraRefGrabber>());
    EXPECT_FALSE(Named("Setter").Get<Game::CameraRefSetter>());
    EXPECT_TRUE(Named("Unheard").Get<Game::CameraRefSetter>());
    EXPECT_TRUE(Named("Unset").Get<Game::CameraRefSetter>());
}

// An ordinary component that reads a camera reference as it wakes, and tells whether a setter has spoken by its first
// frame.
struct EarlyReader : Engine::Component
{
    DESCRIBED(EarlyReader);
    Engine::AssetRef<Game::CameraRef> Eye;
    Engine::Ref<Game::CameraRefSetter> Setter;
    const Engine::Camera* SeenAtWake = nullptr;
    bool HandedOnBeforeFirstFrame = false;
    bool HandedOn = false;

    void Wake() override
    {
        SeenAtWake = Eye->Value.Get();
        // Subscribing here is early enough because the setter speaks in its first frame, after
        // everything in the scene has woken.
        Setter->SetCamera.Subscribe([this](Engine::Ref<Engine::Camera>) { HandedOn = true; });
    }
    // Takes a copy of the flag at this moment, since the flag alone could not tell whether the
    // setter spoke before or after this first frame.
    void FirstFrame() override { HandedOnBeforeFirstFrame = HandedOn; }
};

DESCRIBE(EarlyReader)
{
    BASE(Engine::Component);
    // These two are filled from the scene text; the remaining members hold results and stay out of
    // the description.
    FIELDS(Eye, Setter);
}

// Grabbers and setters run before ordinary components wherever they stand in the scene: a reference is filled before
// anything wakes that reads it, and a setter speaks before anything has its first frame.
TEST_F(Helpers, AReferenceIsFilledBeforeOrdinaryComponentsWake)
{
    // The type is added only if the registry lacks it, so running the test again in the same
    // process does not register it twice.
    if (!Engine::Types().Find("EarlyReader"))
        Engine::Types().Add<EarlyReader>();
    Engine::Assets::LoadText<Game::CameraRef>("tests/early-eye", "type: CameraRef");
    // The reader is listed ahead of both the setter and the grabber, so plain scene order would
    // wake it too early and the checks would fail.
    Add("  Reader: {EarlyReader: {Eye: tests/early-eye, Setter: Setter}}\n"
        "  Setter: {CameraRefSetter: {_cameraRef: tests/early-eye}}\n"
        "  Lens: {Camera: , CameraRefGrabber: {_cameraRef: tests/early-eye, _camera: .}}");
    const auto& reader = The<EarlyReader>("Reader");
    EXPECT_EQ(reader.SeenAtWake, &The<Engine::Camera>("Lens"));
    RunFrames(1, FrameTime);
    EXPECT_TRUE(reader.HandedOn);
    EXPECT_TRUE(reader.HandedOnBeforeFirstFrame);
}

// With a clip, the quad's width and height become the picture's pixel size times Scale, and its
// depth stays 1. Without one the scale is left alone, so Blank keeps 2, 3, 4.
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

// The margins are taken off the size: 200 - 10 - 30 = 160 and 100 - 0 - 20 = 80. The centre moves
// by half the difference of opposite margins: (10 - 30) / 2 = -10 and (20 - 0) / 2 = 10.
TEST_F(Helpers, AQuadFitsItsPixelsLessTheMarginAndShowsThatPartOfItsTexture)
{
    Add("  Quad: {SpriteRenderer: , RendererScaleOffset: {_renderer: .}, Fit2DMesh: {_rendererScaleOffset: .}}");
    auto& fit = The<Fit2DMesh>("Quad");
    fit.SetPixelOffset({.left = 10, .right = 30, .top = 0, .bottom = 20});
    fit.SetPixelSize({200, 100});
    EXPECT_EQ(Named("Quad").LocalPosition(), Vector3(-10, 10, 0));
    EXPECT_EQ(Named("Quad").LocalScale(), Vector3(160, 80, 0));

    const auto shown = [&] { return The<Engine::SpriteRenderer>("Quad").Overrides.GetVector("_MainTex_ST"); };
    // The first two numbers are the share of the texture shown, 160 / 200 and 80 / 100; the last
    // two are where it starts, 10 / 200 = 0.05 from the left and 20 / 100 = 0.2 from the bottom.
    EXPECT_EQ(shown(), Vector4(0.8f, 0.8f, 0.05f, 0.2f));
    The<RendererScaleOffset>("Quad").SetEnabled(false);
    // Disabling the component puts back the whole texture, and enabling it again restores the
    // earlier part without the sizes being set anew.
    EXPECT_EQ(shown(), Vector4(1, 1, 0, 0));
    The<RendererScaleOffset>("Quad").SetEnabled(true);
    EXPECT_EQ(shown(), Vector4(0.8f, 0.8f, 0.05f, 0.2f));
}

// The console's object is inactive until a line arrives. Of 22 lines the first is dropped, leaving
// 2 to 22, oldest first, each ending in a line break.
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

// Lines for a console that is gone are dropped.
TEST_F(Helpers, AConsoleThatIsGoneTakesNoLines)
{
    Add("  Console: {Label: , OnScreenConsole: {_text: .}}");
    Named("Console").Destroy();
    RunFrames(1, FrameTime);
    EXPECT_NO_THROW(OnScreenConsole::Add("lost"));
}

// One copy at a time: the same until it is destroyed, then a new one.
TEST_F(Helpers, ATemplateInstanceIsMadeAgainOnlyOnceItIsGone)
{
    Engine::Assets::SetDocument("kit/spark", "Box: [10, 10]");
    TemplateInstance<Engine::SceneObject> spark;
    spark._template = Engine::Template<>("kit/spark");
    Engine::SceneObject& first = spark.Get();
    EXPECT_EQ(&spark.Get(), &first);
    // A Ref turns false once its object is gone, whereas the plain reference above must not be
    // used after the frame below.
    const Engine::Ref<Engine::SceneObject> old = &first;
    first.Destroy();
    RunFrames(1, FrameTime);
    ASSERT_FALSE(old);
    Engine::SceneObject& second = spark.Get();
    EXPECT_FALSE(second.IsDestroyed());
    EXPECT_EQ(&spark.Get(), &second);
}

TEST_F(Helpers, OfTwoFormatsWithOneKeyTheLaterCounts)
{
    // The editor's version and rebuild switch are kept with the entries.
    auto& formatter = Engine::Assets::LoadText<Formatter>(
        "formats", "type: Formatter\n_version: 3\n_autoRebuild: true\n"
                   "_formatEntries: [{Key: n, Prefix: a}, {Key: m, Prefix: b}, {Key: n, Prefix: c}]");
    // Loading alone builds nothing: the build version stays 0 until the formatter is first asked
    // for, and then takes the asset's version, 3.
    EXPECT_EQ(formatter.BuildVersion(), 0);
    const auto& rules = formatter.GetFormatter().FormattingRules;
    ASSERT_EQ(rules.size(), 2);
    EXPECT_EQ(rules.at("n").Prefix, "c");
    EXPECT_EQ(formatter.BuildVersion(), 3);
}

TEST_F(Helpers, ADestroyedComponentCountsAsNone)
{
    Add("  Lamp: {SpriteRenderer: }");
    Engine::SpriteRenderer* const lamp = &The<Engine::SpriteRenderer>("Lamp");
    // Holding a share keeps the component's memory alive after its removal, so the pointer can
    // still be passed to Nullify and inspected.
    const auto kept = lamp->shared_from_this();
    EXPECT_EQ(Nullify(lamp), lamp);
    lamp->Remove();
    RunFrames(1, FrameTime);
    EXPECT_EQ(Nullify(lamp), nullptr);
    EXPECT_EQ(Nullify<Engine::SpriteRenderer>(nullptr), nullptr);
}

TEST_F(Helpers, ASelfDestroyingObjectLastsUntilItsFirstFrame)
{
    Add("  Flash: {SelfDestory: }");
    Engine::Ref<Engine::SceneObject> flash = &Named("Flash");
    RunFrames(2, FrameTime);
    EXPECT_FALSE(flash);
}

// Layer 1 stands for enabled and layer 2 for disabled. The ghost covers -1 to 1 across; the wall
// at 1 covers 0 to 2 and overlaps it, while at 5 it covers 4 to 6 and leaves it free.
TEST_F(Helpers, CollisionsComeBackOnlyOnceNothingOverlaps)
{
    Add("  Ghost: {BoxCollider: {Size: [2, 2]}}\n  Wall: {position: [1, 0], BoxCollider: {Size: [2, 2]}}");
    CollisionState state;
    const auto update = [&] {
        state.Update(Named("Ghost"), The<Engine::BoxCollider>("Ghost"), {});
        return Named("Ghost").Layer();
    };
    // A new state is already enabled, so starting it enabled leaves the object where it is.
    Named("Ghost").SetLayer(5);
    state.Init(Named("Ghost"), true, 1, 2);
    EXPECT_EQ(Named("Ghost").Layer(), 5);
    state.Init(Named("Ghost"), false, 1, 2);
    state.Enabled = true;
    // Enabling is only a request while the wall overlaps, so the ghost stays on the disabled layer
    // until an update finds it clear.
    EXPECT_EQ(update(), 2);
    Named("Wall").SetPosition({5, 0, 0});
    EXPECT_EQ(update(), 1);
    // Switching off needs no wait.
    Named("Wall").SetPosition({1, 0, 0});
    state.Enabled = false;
    EXPECT_EQ(update(), 2);
    EXPECT_EQ(state.CurrentState(), CollisionsStateType::Disabled);
}
// What a cast counts follows each setting of its filter; the wall stands to the ghost's left, half a unit deeper.
TEST_F(Helpers, ACastCountsOnlyWhatItsFilterLetsThrough)
{
    Add("  Ghost: {BoxCollider: {Size: [2, 2]}}\n  Wall: {position: [-1, 0, 0.5], BoxCollider: {Size: [2, 2]}}");
    Named("Wall").SetLayer(3);
    const auto& ghost = The<Engine::BoxCollider>("Ghost");
    const ContactFilter all;
    // Each case starts from the same default filter. A lone depth or angle is an upper limit: the
    // wall's depth of 0.5 passes 1 but not 0.25. With two numbers the lower limit is inclusive, so
    // 0.5 passes 0.5 to 2. The last case shows that letting triggers in keeps the depth limit set
    // before.
    const std::pair<ContactFilter, int> cases[] = {
        {all, 1},
        {PhysicsExtensions::WithLayerMask(all, Engine::LayerMask::Of(3)), 1},
        {PhysicsExtensions::WithLayerMask(all, Engine::LayerMask::Of(2)), 0},
        {PhysicsExtensions::WithDepth(all, 1), 1},
        {PhysicsExtensions::WithDepth(all, 0.25f), 0},
        {PhysicsExtensions::WithDepth(all, 0.5f, 2), 1},
        {PhysicsExtensions::WithNormalAngles(all, 10), 1},
        {PhysicsExtensions::WithNormalAngles(all, 90, 180), 0},
        {PhysicsExtensions::WithTriggers(PhysicsExtensions::WithDepth(all, 0.25f)), 0}};
    for (std::size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(PhysicsExtensions::Cast(ghost, cases[i].first), cases[i].second) << "case " << i;

    The<Engine::BoxCollider>("Wall").IsTrigger = true;
    // The default filter passes over triggers, so the same wall stops counting once it becomes
    // one.
    EXPECT_EQ(PhysicsExtensions::Cast(ghost, all), 0);
    EXPECT_EQ(PhysicsExtensions::Cast(ghost, PhysicsExtensions::WithTriggers(all)), 1);
    // The hits of a cast are left in a shared array, so they have to be read before another cast
    // is made.
    EXPECT_EQ(PhysicsExtensions::SHARED_HITS[0], &The<Engine::BoxCollider>("Wall"));
}
}
}
