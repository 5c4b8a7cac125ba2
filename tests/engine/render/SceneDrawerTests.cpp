/*
 * Draws small scenes offscreen, takes a screenshot and compares its pixels, the number of draw
 * calls and the number of times each picture was read. A test adds objects from scene text, which
 * join the fixture's camera, then hands them sprites or materials and calls Shoot; At and Count
 * read the shot that Shoot left behind. The later tests also follow pictures through the loader
 * thread, and the last maps points through windows that never draw. A canvas needs a frame to be
 * run before the shot, so that its boxes are laid out.
 */
#include "engine/image/Bitmap.h"
#include "engine/platform/Application.h"
#include "engine/platform/Paths.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/SceneDrawer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "engine/text/Font.h"
#include "engine/text/GlyphAtlas.h"
#include "engine/text/WorldText.h"
#include "engine/widgets/Image.h"
#include "tests/engine/render/RenderFixture.h"
#include "tests/utility/LineCollector.h"

#include <future>
#include <map>
#include <mutex>
#include <thread>

namespace Engine
{
namespace
{
using Pixel = Bitmap::Pixel;

constexpr Pixel Black{0, 0, 0, 255};
constexpr Pixel Red{255, 0, 0, 255};
constexpr Pixel Green{0, 255, 0, 255};
constexpr Pixel Blue{0, 0, 255, 255};
constexpr Pixel White{255, 255, 255, 255};

// Each channel may be off by 3, which leaves room for rounding where colours are blended.
MATCHER_P(IsAbout, expected, "")
{
    return std::ranges::equal(arg, expected, [](int left, int right) { return std::abs(left - right) <= 3; });
}

// Wider than the screen and half its density, so that every test also passes through the bars and the scaling.
class SceneDrawerTest : public RenderFixture
{
protected:
    SceneDrawerTest()
    {
        // The members, window and drawer among them, are built before this body runs, and the base
        // class has registered the types that the scene text names.
        Add(Eye);
        // Black is no colour of the game's, so that what is left undrawn can be counted.
        _drawer.Ground = Color::Black();
    }

    static constexpr const char* Eye = "  Eye: {position: [0, 0, -10], Camera: {Layers: default}}";

    void Shoot() { _shot = _drawer.Screenshot(); }

    // Screen points count up from the bottom and bitmap rows down from the top, so y is turned
    // over. The halving holds for the fixture's window only, where 720 by 1280 points are drawn on
    // 360 by 640 pixels.
    Pixel AtScreen(Vector2 point) const { return _shot.At(int(point.x / 2), int((Screen::Height - point.y) / 2)); }
    // World points lie on the plane z = 0 and go through the camera named Eye, so this works only
    // while that camera is in the scene. One world unit is 50 pixels of the shot.
    Pixel At(float x, float y) const { return AtScreen(The<Camera>("Eye").WorldToScreen({x, y, 0})); }

    // Counts exact matches only, so a blended edge pixel belongs to no colour.
    int Count(Pixel pixel) const
    {
        int count = 0;
        for (int y = 0; y < _shot.Height(); ++y)
            for (int x = 0; x < _shot.Width(); ++x)
                count += _shot.At(x, y) == pixel;
        return count;
    }

    // Red and green above blue and white.
    static const Sprite& Quarters()
    {
        // Bitmap rows run downwards, so the green square pasted at (50, 0) is the upper right
        // quarter and the blue one at (0, 50) the lower left.
        return Sprite::Covering(std::make_shared<Texture>("quarters", 100, 100, Texture::Sampling::Repeating, [] {
            Bitmap picture(100, 100, Red);
            picture.Paste(Bitmap(50, 50, Green), 50, 0);
            picture.Paste(Bitmap(50, 50, Blue), 0, 50);
            picture.Paste(Bitmap(50, 50, White), 50, 50);
            return picture;
        }));
    }

    Window _window{{.Mode = Window::Mode::Offscreen, .Size = {500, 640}}};
    // The drawer is built from the window, so it has to be declared after it, and is then also
    // destroyed before it.
    SceneDrawer _drawer{_window};
    Bitmap _shot;
};

TEST_F(SceneDrawerTest, DrawsASpriteUprightOnItsPivotAndFlipsIt)
{
    Sprite sprite = Quarters();
    // With its pivot at the lower left corner, the sprite covers x from 1 to 2 and y from 2 to 3.
    sprite.Pivot = {0, 0};
    Add("  Thing: {position: [1, 2], SpriteRenderer: {}}");
    The<SpriteRenderer>("Thing").Sprite = &sprite;
    Shoot();
    // The shot holds the screen without the bars: 360 of the window's 500 pixels.
    EXPECT_EQ(_shot.Width(), 360);
    EXPECT_EQ(At(1.25f, 2.75f), Red);
    EXPECT_EQ(At(1.75f, 2.25f), White);
    EXPECT_EQ(Count(Black), 360 * 640 - 50 * 50);

    // The flip mirrors about the pivot at x = 1, not about the sprite's middle, so the sprite now
    // covers 0 to 1 and its green quarter is on the left.
    The<SpriteRenderer>("Thing").FlipX = true;
    Shoot();
    EXPECT_EQ(At(0.25f, 2.75f), Green);
}

// Off screen, SDL leaves the surface at its first size however the window is resized.
TEST_F(SceneDrawerTest, AResizedWindowDrawsAndMapsTheWholeScreenBetweenItsNewBars)
{
    Add("  Ground: {scale: [20, 20], QuadRenderer: {Color: '#F00'}}");
    _window.Resize({1000, 900});
    Shoot();
    // A height of 900 gives a width of 900 * 9 / 16 = 506.25, cut to 506, and a left bar of (1000
    // - 506) / 2 = 247, where the screen's lower left corner is then found.
    ASSERT_EQ(_shot.Width(), 506);
    ASSERT_EQ(_shot.Height(), 900);
    EXPECT_EQ(Count(Red), 506 * 900);
    EXPECT_EQ(_window.ToScreen({247, 900}), Vector2(0, 0));
}

// A picture that is in the content folder but was never baked is named with the folder that lacks it.
TEST_F(SceneDrawerTest, ASpriteThatWasNotBakedIsNamedWithTheBakedFolder)
{
    // A picture that was baked loads from the same folder, so the failure below is about the one
    // picture and not about the folder.
    EXPECT_NE(Sprite::Load("art/kit/icon-coin"), nullptr);
    try
    {
        Sprite::Load("art/kit/icon-unbaked");
        ADD_FAILURE() << "an unknown sprite was found";
    }
    catch (const std::exception& error)
    {
        EXPECT_THAT(error.what(), testing::StartsWith("There is no sprite 'art/kit/icon-unbaked' in " +
                                                      Paths::Baked().string() + ": a new picture is there only"));
    }
}

TEST_F(SceneDrawerTest, OrdersByLayerOrderDistanceAndHierarchyAndKeepsGroupsTogether)
{
    // In each case the green square has to win.
    const char* cases[] = {
        R"(
  A: {QuadRenderer: {Color: '#0F0', SortingLayer: 1}}
  B: {QuadRenderer: {Color: '#F00', SortingOrder: 9}})",
        R"(
  A: {position: [0, 0, 5], QuadRenderer: {Color: '#0F0', SortingOrder: 1}}
  B: {QuadRenderer: {Color: '#F00'}})",
        R"(
  A: {QuadRenderer: {Color: '#0F0'}}
  B: {position: [0, 0, 5], QuadRenderer: {Color: '#F00'}})",
        R"(
  A: {QuadRenderer: {Color: '#F00'}}
  B: {QuadRenderer: {Color: '#0F0'}}
  Hidden: {active: false, children: {C: {QuadRenderer: {Color: '#F00'}}}}
  Unseen: {layer: space, QuadRenderer: {Color: '#F00'}}
  BehindTheCamera: {position: [0, 0, -11], QuadRenderer: {Color: '#F00'}})",
        R"(
  A: {QuadRenderer: {Color: '#0F0', SortingOrder: 2}}
  Group: {SortingGroup: {SortingOrder: 1}, children: {B: {QuadRenderer: {Color: '#F00', SortingLayer: 9}}}})"};
    for (const char* objects : cases)
    {
        Add(objects);
        Shoot();
        EXPECT_EQ(At(0, 0), Green) << objects;
        // The case is switched off as a whole, and its A renamed, since a search by name also
        // finds inactive objects and the next round would get the old A.
        Named("A").Parent()->SetActive(false);
        Named("A").Name = "Done";
    }
}

TEST_F(SceneDrawerTest, EachMaskedRendererObeysItsNearestMask)
{
    // Both fills cover the same 4 by 4 square, so a fill that obeyed the other's mask would show
    // in the wrong place and spoil the counts. The hull's mask stands on its lower edge and is 1
    // by 0.4 units, which makes 50 by 20 pixels.
    Add(R"(
  Hull:
    children:
      Fill: {scale: [4, 4], QuadRenderer: {Color: '#0F0', Masked: true}}
      HullMask: {position: [-1, 0], scale: [1, 0.4], SpriteMask: {Pivot: [0.5, 0]}}
  Shield:
    children:
      Fill: {scale: [4, 4], QuadRenderer: {Color: '#00F', Masked: true}}
      ShieldMask: {position: [1, 0], SpriteMask: {}})");
    Shoot();
    EXPECT_EQ(At(-1, 0.2f), Green);
    EXPECT_EQ(Count(Green), 50 * 20);
    EXPECT_EQ(Count(Blue), 50 * 50);

    Named("HullMask").SetActive(false);
    Named("ShieldMask").SetActive(false);
    Shoot();
    // A masked renderer whose mask is switched off draws nothing, rather than all of itself.
    EXPECT_EQ(Count(Black), 360 * 640);
}

TEST_F(SceneDrawerTest, MaterialsAddLightFixColoursAndStaySharedUnderOverridesAndCopies)
{
    Assets::SetDocument("glow", "{type: Material, Additive: true, Properties: {_TintColor: '#00FF0080'}}");
    Add(R"(
  Ground: {scale: [7, 1], QuadRenderer: {Color: '#F00'}}
  Shared: {position: [-2, 0], QuadRenderer: {Material: glow}}
  Overridden: {position: [-1, 0], QuadRenderer: {Material: glow, Overrides: {_TintColor: '#00F'}}}
  Own: {QuadRenderer: {Material: glow}}
  Covering: {position: [1, 0], QuadRenderer: {Color: '#00FF0080'}}
  Grey: {position: [2, 0], QuadRenderer: {Overrides: {_ColorFix: [0.5, 0.5, 0, 1]}}})");
    // OwnMaterial has to give this renderer a copy: if the shared glow turned white, the pixel at
    // -2 would no longer be red with half of green added.
    The<Renderer>("Own").OwnMaterial().Properties.SetColor("_TintColor", Color::White());
    The<Renderer>("Grey").Overrides.SetTexture("_MainTex", &Quarters());
    Shoot();
    EXPECT_THAT(At(-2, 0), IsAbout(Pixel{255, 128, 0, 255}));
    EXPECT_THAT(At(-1, 0), IsAbout(Pixel{255, 0, 255, 255}));
    EXPECT_THAT(At(0, 0), IsAbout(White));
    // The same half green without the additive material covers instead of adding, so the red below
    // falls to 127.
    EXPECT_THAT(At(1, 0), IsAbout(Pixel{127, 128, 0, 255}));
    // The red quarter turns to the grey of its brightness, 0.299 * 255 = 76.
    EXPECT_THAT(At(1.75f, 0.25f), IsAbout(Pixel{76, 76, 76, 255}));
    // Six quads with different materials, overrides and textures still go out in two calls.
    EXPECT_EQ(_drawer.DrawCalls(), 2);
}

TEST_F(SceneDrawerTest, ABackdropScrollsAndCrossFadesWithEachPictureInItsOwnPlace)
{
    Add("  Backdrop: {scale: [4, 4], QuadRenderer: {}}");
    Material& material = The<Renderer>("Backdrop").OwnMaterial();
    material.Properties.SetTexture("_MainTex", &Quarters());
    material.Properties.SetVector("_MainTex_ST", {2, 1, 0, 0});
    // Changes only the offset and keeps the tiling of 2 set just before. At (0.5, 1) the quad's
    // share is (0.625, 0.75), which becomes (1.25, 0.25): the lower left quarter of the second
    // tile, blue.
    material.SetMainTextureOffset({0, -0.5f});
    material.Properties.SetTexture("_SecondTex", &Quarters());
    material.Properties.SetVector("_SecondTex_ST", {0.5f, 0.5f, 0.5f, 0.5f});
    material.Properties.SetFloat("_Cross", 0.25f);
    // The keyword is still off, so the second picture and its share of 0.25 must not show yet.
    Shoot();
    EXPECT_EQ(At(0.5f, 1), Blue);
    EXPECT_EQ(At(0.5f, -1), Red);

    material.SetKeyword("CROSS_ENABLED", true);
    Shoot();
    // The second picture has its own tiling: (0.625, 0.75) * 0.5 + 0.5 = (0.81, 0.88) falls on
    // green at both points. A quarter of green and three quarters of blue give 64 and 191.
    EXPECT_THAT(At(0.5f, 1), IsAbout(Pixel{0, 64, 191, 255}));
    EXPECT_THAT(At(0.5f, -1), IsAbout(Pixel{191, 64, 0, 255}));
}

TEST_F(SceneDrawerTest, ALineTilesItsPictureAndIsDrawnWithEachMaterial)
{
    Add(R"(
  Beam:
    position: [3, 3]
    LineRenderer:
      Points: [[0, 0], [3, 0]]
      Width: 1
      Materials: [{}, {Additive: true, Properties: {_TintColor: '#00F'}}])");
    The<Renderer>("Beam").OwnMaterial(0).Properties.SetTexture("_MainTex", &Quarters());
    Shoot();
    // The points are world points, whatever the object's position. The picture repeats with each
    // unit of length, so x = 2.25 is a quarter into the third tile, on red, to which the second
    // material adds blue.
    EXPECT_EQ(At(2.25f, 0.25f), (Pixel{255, 0, 255, 255}));
    EXPECT_EQ(At(2.75f, 0.25f), (Pixel{0, 255, 255, 255}));

    // A line without length has no direction to be widened across, and must draw nothing.
    The<LineRenderer>("Beam").Points = {{1, 1, 0}, {1, 1, 0}};
    Shoot();
    EXPECT_EQ(Count(Black), 360 * 640);
}

TEST_F(SceneDrawerTest, APerspectiveInsetDrawsThingsWhereItSaysTheyAre)
{
    Add(R"(
  Inset:
    position: [3, 1, -6]
    rotation: [10, -20, 5]
    Camera: {Orthographic: false, Depth: 1, Layers: space, Viewport: [0.5, 0.5, 0.5, 0.25], Background: '#00F'}
  Ship: {layer: space, position: [1, 1, 2], scale: [0.5, 0.5], QuadRenderer: {Color: '#F00'}}
  Ground: {scale: [20, 20], QuadRenderer: {Color: '#0F0'}})");
    const Camera& inset = The<Camera>("Inset");
    const Vector3 ship = Named("Ship").Position();
    // The third coordinate is kept, since ScreenToWorld below needs it to find the way back to the
    // ship and not just to its line of sight.
    const Vector3 onScreen = inset.WorldToScreen(ship);
    Shoot();
    EXPECT_EQ(AtScreen(onScreen), Red);
    // The viewport is half of 360 by a quarter of 640 pixels. Its background and the ship fill it
    // wholly, as the green ground is on a layer that this camera leaves out.
    EXPECT_EQ(Count(Red) + Count(Blue), 180 * 160);

    EXPECT_LT(glm::distance(inset.ScreenToWorld(onScreen), ship), 1e-3f);
    const Ray ray = inset.ScreenRay(onScreen);
    // This holds only if the ray's direction has length 1, so that At takes a true distance.
    EXPECT_LT(glm::distance(ray.At(glm::distance(ray.Origin, ship)), ship), 1e-3f);
}

TEST_F(SceneDrawerTest, TextHasCrispEdgesInsideItsOutlineAboveItsShadowAlsoOnceTheAtlasGrows)
{
    Add(R"(
  Letter:
    WorldText:
      Text: I
      Style: {Size: 200, Bold: true}
      Effect: {OutlineWidth: 10, OutlineColor: '#F00', ShadowColor: '#00F', ShadowOffset: [20, 0]})");

    // Across the stem, with at most one blended pixel at each edge.
    const auto expectCrisp = [&](const char* when) {
        Shoot();
        std::vector<Pixel> colours;
        int blended = 0;
        for (int x = 0; x < _shot.Width(); ++x)
        {
            // Row 320 is the middle of the shot and crosses the stem. Runs of one colour are kept
            // once, and blended pixels are only counted.
            const Pixel pixel = _shot.At(x, 320);
            if (pixel != Black && pixel != Red && pixel != White && pixel != Blue)
                ++blended;
            else if (colours.empty() || colours.back() != pixel)
                colours.push_back(pixel);
        }
        // The shadow lies 20 points to the right, so it shows on that side only, beyond the
        // outline. Six colours have five borders between them, hence at most five blended pixels.
        EXPECT_THAT(colours, testing::ElementsAre(Black, Red, White, Red, Blue, Black)) << when;
        EXPECT_LE(blended, 5) << when;
    };
    expectCrisp("at first");

    // The glyphs' texture starts with a few rows of the atlas and grows with it.
    for (const Font* font : {&Font::Regular(), &Font::Bold()})
        for (const char letter : std::string_view("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789"))
            GlyphAtlas::Shared().Find(*font, font->GlyphOf(static_cast<unsigned char>(letter)));
    // Without this check the second look could pass on an atlas that never grew.
    ASSERT_GT(GlyphAtlas::Shared().UsedRows(), 256);
    expectCrisp("once the atlas has grown");

    The<WorldText>("Letter").Text = "<#0F0>I";
    Shoot();
    EXPECT_EQ(At(0, 0), Green);
}

TEST_F(SceneDrawerTest, AnOpaqueScreenHidesAllThatIsDrawnBeforeItUntilItLetsSomethingThrough)
{
    StartEngine();
    int loads = 0;
    const Sprite& behind = Sprite::Covering(std::make_shared<Texture>("behind", 4, 4, Texture::Sampling::Clamped, [&] {
        ++loads;
        return Bitmap(4, 4, Red);
    }));
    // A copy, since Opaque is switched on and off below.
    Sprite sky = Quarters();
    sky.Opaque = true;
    Add(R"(
  Back: {position: [0, 0, -10], Camera: {Layers: space, Depth: -1}}
  Far: {layer: space, scale: [20, 20], SpriteRenderer: {}}
  Near: {scale: [20, 20], SpriteRenderer: {SortingOrder: -1}}
  Screen:
    Canvas:
    AlphaGroup:
    children:
      Sky: {Box: stretch, Image: {}}
  Above: {scale: [0.5, 0.5], QuadRenderer: {Color: '#00F', SortingOrder: 1}})");
    for (const char* name : {"Far", "Near"})
        The<SpriteRenderer>(name).Sprite = &behind;
    Image& image = The<Image>("Sky");
    image.Sprite = &sky;

    RunFrames(1, 0);
    Shoot();
    // Both the hidden sprites and the sky's upper left quarter are red, so the pixel alone would
    // prove nothing; that the hidden picture was never read does.
    EXPECT_EQ(loads, 0);
    EXPECT_EQ(At(-2, 2), Red);
    EXPECT_EQ(At(2, -2), White);
    EXPECT_EQ(At(0, 0), Blue);
    const int hiddenCalls = _drawer.DrawCalls();

    // Each of these lets what lies behind the screen be seen, so that both cameras draw it.
    const std::function<void(bool)> changes[] = {
        [&](bool on) { The<AlphaGroup>("Screen").Alpha = on ? 0.99f : 1; },
        [&](bool on) { image.Color = on ? Color(1, 1, 1, 0.5f) : Color(); },
        [&](bool on) { sky.Opaque = !on; },
        [&](bool on) { image.KeepAspect = on; },
        [&](bool on) { Named("Sky").SetLocalScale(Vector3(on ? 0.9f : 1)); },
    };
    for (std::size_t index = 0; index < std::size(changes); ++index)
    {
        changes[index](true);
        Shoot();
        // Two more calls: Far for the camera behind and Near for the main one.
        EXPECT_EQ(_drawer.DrawCalls(), hiddenCalls + 2) << "change " << index;
        changes[index](false);
    }
    // Both sprites share one texture, which the first change caused to be read and which was then
    // kept.
    EXPECT_EQ(loads, 1);
    Shoot();
    EXPECT_EQ(_drawer.DrawCalls(), hiddenCalls);
}

// While the window opens, the first frame's pictures are read, but not those that its opaque screen hides. Where the
// window has a loader, they are uploaded too. The frame then draws them without reading them again.
TEST_F(SceneDrawerTest, TheFirstFramesVisiblePicturesAreReadAheadOnce)
{
    StartEngine();
    for (const bool uploaded : {false, true})
    {
        std::map<std::string, int> loads;
        const auto counted = [&](const std::string& name, Pixel colour) {
            return std::make_shared<Texture>(name, 4, 4, Texture::Sampling::Clamped, [&loads, name, colour] {
                ++loads[name];
                return Bitmap(4, 4, colour);
            });
        };
        const Sprite& behind = Sprite::Covering(counted("behind", Red));
        Sprite sky = Sprite::Covering(counted("sky", Green));
        sky.Opaque = true;
        Add(R"(
  Far: {scale: [20, 20], SpriteRenderer: {SortingOrder: -1}}
  Screen:
    Canvas:
    children:
      Sky: {Box: stretch, Image: {}})");
        The<SpriteRenderer>("Far").Sprite = &behind;
        The<Image>("Sky").Sprite = &sky;
        RunFrames(1, 0);

        GraphicsDevice::Pictures pictures = SceneDrawer::DrawAhead();
        // Only the sky is listed, and it has been read already; the sprite that it hides is
        // neither.
        EXPECT_EQ(pictures.size(), 1u);
        EXPECT_EQ(loads, (std::map<std::string, int>{{"sky", 1}}));
        if (uploaded)
        {
            // The test does the loader's work on its own thread. OpenGL draws with the context
            // that is current on the calling thread, so the loader's is let go of and the window's
            // taken up again before the shot.
            _window.OpenLoader();
            ASSERT_TRUE(_window.TakeUpLoader());
            GraphicsDevice::Upload(pictures);
            _window.LetGoOfLoader();
            _window.TakeUpContext();
            _window.CloseLoader();
        }

        _drawer.Preload(std::move(pictures));
        Shoot();
        EXPECT_EQ(At(0, 0), Green) << uploaded;
        Shoot();
        EXPECT_EQ(loads, (std::map<std::string, int>{{"sky", 1}})) << uploaded;
        // The scene points to the sky of this round, which ends with the loop's body, so it has to
        // go first. The camera goes with it and is added again.
        Scene::Unload(true);
        Add(Eye);
    }
}

// A screen that is being set up asks for its pictures, hidden ones too; the loader reads and uploads them on a thread
// of its own. A frame takes each that is ready, waits for one in hand, and reads itself one still waiting its turn;
// either way a picture is read once and drawn as it would have been. One that cannot be read is reported by the frame.
TEST_F(SceneDrawerTest, PicturesAskedForAheadAreReadOnceOnTheLoaderWhateverTheFrameNeedsFirst)
{
    std::vector<std::string> logged;
    // The collector writes to a local list, so the loggers are cleared before the test returns.
    Utility::Log::LOGGERS = {std::make_shared<Utility::LineCollector>(logged)};
    _window.OpenLoader();
    _drawer.ListenForPrefetches();

    std::mutex lock;
    std::map<std::string, std::vector<std::thread::id>> readers;
    std::promise<void> release;
    const std::shared_future<void> released = release.get_future().share();
    std::atomic<bool> holding = false;
    const auto counted = [&](const std::string& name, Pixel colour, bool hold = false) {
        return std::make_shared<Texture>(name, 100, 100, Texture::Sampling::Clamped, [&, name, colour, hold] {
            {
                // The guard ends before the wait below. If it were held through it, the frame's
                // own read of the second picture would wait for this lock, and the release that
                // comes after that frame would never be reached.
                const std::lock_guard guard(lock);
                readers[name].push_back(std::this_thread::get_id());
            }
            if (hold)
            {
                holding = true;
                released.wait();
            }
            if (name == "damaged")
                throw Utility::FormatException("The picture damaged is not a PNG file");
            return Bitmap(100, 100, colour);
        });
    };
    // The first holds the loader until the frame has read the second itself.
    const Sprite& first = Sprite::Covering(counted("first", Red, true));
    const Sprite& second = Sprite::Covering(counted("second", Green));
    const Sprite& damaged = Sprite::Covering(counted("damaged", Blue));
    Add(R"(
  Screen:
    active: false
    children:
      First: {position: [-1.5, 0], SpriteRenderer: {}}
      Second: {SpriteRenderer: {}}
      Damaged: {position: [1.5, 0], active: false, SpriteRenderer: {}})");
    The<SpriteRenderer>("First").Sprite = &first;
    The<SpriteRenderer>("Second").Sprite = &second;
    The<SpriteRenderer>("Damaged").Sprite = &damaged;
    // The screen is inactive and one of its children too, yet all three are asked for, in this
    // order.
    SceneDrawer::Prefetch(Named("Screen"));
    // Once the first picture is in hand, the second is surely still waiting its turn.
    while (!holding)
        std::this_thread::yield();

    // The frame must not need the first picture yet: it would wait for the loader, which waits for
    // the release after the shot.
    Named("First").SetActive(false);
    Named("Screen").SetActive(true);
    Shoot();
    EXPECT_EQ(At(0, 0), Green);
    release.set_value();
    const auto tried = [&] {
        const std::lock_guard guard(lock);
        return readers.contains("damaged");
    };
    // The loader has to try the damaged picture before a frame needs it, or the order of its
    // readers would be left to chance.
    while (!tried())
        std::this_thread::yield();
    Named("First").SetActive(true);
    Named("Damaged").SetActive(true);
    // Two frames, so that a failure reported by each would be logged twice.
    Shoot();
    Shoot();
    Utility::Log::LOGGERS.clear();

    EXPECT_EQ(At(-1.5f, 0), Red);
    EXPECT_EQ(At(0, 0), Green);
    EXPECT_EQ(At(1.5f, 0), Black);
    const auto main = std::this_thread::get_id();
    EXPECT_THAT(readers["first"], testing::ElementsAre(testing::Ne(main)));
    EXPECT_THAT(readers["second"], testing::ElementsAre(main));
    // The loader's attempt and the frame's own, which reports it as a frame without the loader does.
    EXPECT_THAT(readers["damaged"], testing::ElementsAre(testing::Ne(main), main));
    EXPECT_THAT(logged, testing::ElementsAre("The picture damaged is not a PNG file"));
}

// A game that ends while its pictures load, as one restarted by its player does, waits for the one in hand and leaves
// nothing behind; the next window's loader reads them again.
TEST(PictureLoader, AWindowClosedWhileItsPicturesLoadEndsCleanlyAndTheNextLoadsThemAgain)
{
    // There is no fixture here to register the types.
    RegisterRenderTypes();
    std::atomic<int> reads = 0;
    std::vector<std::shared_ptr<const Texture>> textures;
    for (int number = 0; number < 20; ++number)
        textures.push_back(std::make_shared<Texture>("picture", 256, 256, Texture::Sampling::Mipmapped, [&] {
            ++reads;
            return Bitmap(256, 256, {255, 0, 0, 255});
        }));
    int before = 0;
    // The first round leaves at once, while pictures are still queued or in hand; the second stays
    // until all have been read.
    for (const bool waits : {false, true})
    {
        Window window({.Mode = Window::Mode::Offscreen, .Size = {64, 64}});
        window.OpenLoader();
        // Declared after the window, so the device ends first, while its window still stands.
        GraphicsDevice device(window);
        // The first round's device is gone by the second, so no late read can slip into this
        // number. The sum at the end then means that each of the 20 pictures was read again, and
        // only once.
        before = reads;
        for (const auto& texture : textures)
            device.Prefetch(texture);
        while (waits && reads < before + int(textures.size()))
            std::this_thread::yield();
    }
    EXPECT_EQ(reads, before + int(textures.size()));
}

TEST_F(SceneDrawerTest, APartlyFilledImageGrowsFromTheEdgeOrRoundTheWayThatItSays)
{
    StartEngine();
    // Screen points by the image's left, right and bottom edge, by its top a little right of the middle, and up to the
    // left and right of its middle.
    const Vector2 points[] = {{50, 640}, {670, 640}, {360, 50}, {380, 1230}, {200, 800}, {520, 800}};
    // A fill of 0.25 is 180 of the 720 points across, so x = 200 is just outside FromLeft and 520
    // just outside FromRight, which starts at 540. Upwards it is 320 of 1280. The round ones start
    // at the top middle: clockwise fills the upper right quarter, and counterclockwise the upper
    // left.
    const std::pair<std::string, std::array<bool, 6>> cases[] = {
        {"FromLeft", {true, false, false, false, false, false}},
        {"FromRight", {false, true, false, false, false, false}},
        {"FromBottom", {false, false, true, false, false, false}},
        {"FromTop", {false, false, false, true, false, false}},
        {"Clockwise", {false, false, false, true, false, true}},
        {"CounterClockwise", {false, false, false, false, true, false}},
    };
    for (const auto& [mode, filled] : cases)
    {
        Add("  Screen:\n    Canvas:\n    children:\n      Bar: {Box: stretch, Image: {Color: '#F00', Fill: 0.25, "
            "FillFrom: " +
            mode + "}}");
        RunFrames(1, 0);
        Shoot();
        for (std::size_t index = 0; index < std::size(points); ++index)
            EXPECT_EQ(AtScreen(points[index]), filled[index] ? Red : Black) << mode << " at " << index;
        // The bar would otherwise show in the next case's shot.
        Named("Screen").Destroy();
    }
}

TEST_F(SceneDrawerTest, APictureThatCannotBeReadIsReportedOnceAndTheRestIsStillDrawn)
{
    std::vector<std::string> logged;
    Utility::Log::LOGGERS = {std::make_shared<Utility::LineCollector>(logged)};
    const Sprite& damaged =
        Sprite::Covering(std::make_shared<Texture>("damaged", 4, 4, Texture::Sampling::Clamped, []() -> Bitmap {
            throw Utility::FormatException("The picture damaged is not a PNG file");
        }));
    // This one fails in another way: its reader returns normally, but without a single bitmap.
    const Sprite& empty = Sprite::Covering(
        std::make_shared<Texture>("empty", 4, 4, Texture::Sampling::Mipmapped, [] { return std::vector<Bitmap>(); }));
    const Sprite& whole = Quarters();
    Add("  A: {position: [-1, 0], SpriteRenderer: {}}\n  B: {SpriteRenderer: {}}\n  C: {position: [1, 0], "
        "SpriteRenderer: {}}");
    The<SpriteRenderer>("A").Sprite = &damaged;
    The<SpriteRenderer>("B").Sprite = &empty;
    The<SpriteRenderer>("C").Sprite = &whole;

    // The second shot shows that the failures are remembered and not logged again.
    Shoot();
    Shoot();
    Utility::Log::LOGGERS.clear();
    EXPECT_EQ(At(0.75f, 0.25f), Red);
    EXPECT_EQ(Count(Black), 360 * 640 - 50 * 50);
    EXPECT_THAT(logged, testing::UnorderedElementsAre("The picture damaged is not a PNG file",
                                                      "The texture empty has no pixels"));
}

TEST_F(SceneDrawerTest, AThousandSpritesOfOneAtlasTakeOneDrawCall)
{
    for (int number = 0; number < 1000; ++number)
    {
        SceneObject& piece = SceneObject::Create("Piece");
        // Rows of 25, as number / 25 is a whole division: 40 rows from y = -4 to 3.8, all within
        // the camera's view.
        piece.SetPosition({number % 25 * 0.2f - 2.5f, number / 25 * 0.2f - 4, 0});
        piece.Add<SpriteRenderer>().Sprite = Lazy<Sprite>(number % 2 ? "art/board/piece-red" : "art/board/piece-cyan");
    }
    _drawer.Draw();
    EXPECT_EQ(_drawer.DrawCalls(), 1);
}

// Leaves its picture in the temporary folder, to be looked at.
TEST_F(SceneDrawerTest, DrawsEveryFeatureInAFewCalls)
{
    // This removes the fixture's camera too, so the scene loaded below has to bring its own.
    Scene::Unload();
    Assets::AddFolder("tests/engine/render/content");
    Scene::Load("drawing");
    RunFrames(60, 1 / 60.0f);
    Shoot();
    _shot.SavePng(std::filesystem::temp_directory_path() / "ionweave-drawing.png");
    // Black is the drawer's ground, so hardly any of the screen may be left undrawn.
    EXPECT_LT(Count(Black), 100);
    EXPECT_LE(_drawer.DrawCalls(), 25);
}

TEST(Window, MapsPointsBetweenItsBarsWithoutDrawing)
{
    const Window wide({.Mode = Window::Mode::None, .Size = {1000, 640}});
    // The screen is 9 to 16, so 640 high is 360 wide, with bars of (1000 - 360) / 2 = 320.
    EXPECT_EQ(wide.ScreenArea(), (PixelArea{320, 0, 360, 640}));
    EXPECT_EQ(wide.ToScreen({320, 0}), Vector2(0, 1280));
    EXPECT_EQ(wide.FromScreen({720, 0}), Vector2(680, 640));
    // A window without graphics can map points, but a drawer must refuse it.
    EXPECT_THROW(SceneDrawer{wide}, Utility::InvalidOperationException);

    const Window tall({.Mode = Window::Mode::None, .Size = {360, 1000}});
    // The bars are now above and below, (1000 - 640) / 2 = 180 each, so the screen's lower edge is
    // at 180 + 640 = 820.
    EXPECT_EQ(tall.ToScreen({180, 820}), Vector2(360, 0));
}
}
}
