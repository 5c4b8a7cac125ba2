/*
 * These tests run toolkit components in a headless widget scene and check what ends up in
 * renderers' property blocks and in shared material copies. Most of them add objects from scene
 * text, run a few frames so that the components act, then read the overrides back. Data goes from
 * a consumer such as InstancedColor through its MaterialOverridesHolder into the renderer's block,
 * while MaterialManager hands out one material copy for each source and texture. The manager is a
 * singleton that outlives single objects, so tests that depend on its making or its end must empty
 * the scene in the right order.
 */
#include "engine/assets/Assets.h"
#include "engine/image/Bitmap.h"
#include "engine/render/Material.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Scene.h"
#include "scene-toolkit/instancing/MaterialManager.h"
#include "scene-toolkit/instancing/MaterialOverrides.h"
#include "scene-toolkit/ToolkitTypes.h"
#include "tests/engine/widgets/WidgetFixture.h"
#include "utility/Log.h"

namespace Utility::SceneKit
{
namespace
{
using Engine::Vector3;
using Engine::Vector4;

// The error lines, and apart from them the trace lines, written while it lives.
struct ErrorLines : Utility::ILogger
{
    // The logger list holds shared pointers, but this object lives on the stack, so the pointer
    // gets a deleter that does nothing. Self is kept because the destructor finds the entry to
    // erase by comparing with it.
    ErrorLines()
    {
        Utility::Log::LOGGERS.push_back(Self = std::shared_ptr<ErrorLines>(this, [](ErrorLines*) {}));
    }
    ~ErrorLines() override { std::erase(Utility::Log::LOGGERS, Self); }
    void T(std::string_view message, const void*) override { Traces.emplace_back(message); }
    void W(std::string_view, const void*) override {}
    void E(std::string_view message, const void*) override { Lines.emplace_back(message); }

    std::shared_ptr<Utility::ILogger> Self;
    std::vector<std::string> Lines;
    std::vector<std::string> Traces;
};

class Instancing : public Engine::WidgetFixture
{
protected:
    // The scene texts below name toolkit components, so their types are registered before a test
    // body adds anything.
    Instancing() { RegisterToolkitTypes(); }

    // Makes a 4 by 4 texture whose name matters more than its pixels: the material copies carry it
    // in their own names.
    static std::shared_ptr<const Engine::Texture> Picture(const std::string& name)
    {
        return std::make_shared<const Engine::Texture>(name, 4, 4, Engine::Texture::Sampling::Clamped,
                                                       [] { return Engine::Bitmap(4, 4); });
    }
};

TEST_F(Instancing, ConsumersOfOneHolderAreWrittenTogetherAndOnlyWhenTheyChange)
{
    Add("  Tinted:\n"
        "    SpriteRenderer:\n"
        "    MaterialOverridesHolder: {_Renderer: .}\n"
        "    InstancedColor: {_MaterialOverridesHolder: ., Color: '#FF000080'}\n"
        "    InstancedColorFix: {_MaterialOverridesHolder: ., Brightness: 1}");
    RunFrames(1, FrameTime);
    // This is a reference to the live block, so the later checks see each new write without
    // fetching it again.
    Engine::PropertyBlock& written = The<Engine::SpriteRenderer>("Tinted").Overrides;
    EXPECT_EQ(written.GetVector("_ColorFix"), Vector4(0.5f, 1, 0.5f, 1));
    // The last two digits of '#FF000080' are the alpha: hexadecimal 80 is 128, hence 128 / 255.
    EXPECT_EQ(written.GetColor("_Color"), Engine::Color(1, 0, 0, 128 / 255.f));

    // Nothing is written again while the values stay.
    written.SetVector("_ColorFix", Vector4(0));
    RunFrames(2, FrameTime);
    EXPECT_EQ(written.GetVector("_ColorFix"), Vector4(0));

    // One changed field brings back the whole vector, not just its own part: x goes to 0 for a
    // Contrast of -1, and the other three parts return from the zeros to 1, 0.5 and 1.
    The<InstancedColorFix>("Tinted").Contrast = -1;
    RunFrames(1, FrameTime);
    EXPECT_EQ(written.GetVector("_ColorFix"), Vector4(0, 1, 0.5f, 1));
}

// Without a renderer, or without a holder, there is nothing to write into, and nothing is tried.
TEST_F(Instancing, NothingIsWrittenWithoutARendererOrAHolder)
{
    Add("  Bare:\n"
        "    MaterialOverridesHolder: \n"
        "    InstancedColor: {_MaterialOverridesHolder: ., Color: '#FF0000'}\n"
        "  Loose: {InstancedColorFix: {Brightness: 1}}");
    RunFrames(2, FrameTime);
    // Bare has a holder but no renderer, so the holder fails and the colour that depends on it
    // fails too. Loose fails one step earlier, as it has no holder at all.
    EXPECT_FALSE(The<MaterialOverridesHolder>("Bare").Init());
    EXPECT_FALSE(The<InstancedColor>("Bare").Init());
    EXPECT_FALSE(The<InstancedColorFix>("Loose").Init());
}

TEST_F(Instancing, AHolderKeepsWhatOthersWroteOnlyWhenAskedTo)
{
    for (const bool keep : {true, false})
    {
        Add(std::string(
                "  Shared:\n    SpriteRenderer:\n    MaterialOverridesHolder: {_Renderer: ., UseGetPropertyBlock: ") +
            (keep ? "true" : "false") + "}\n    InstancedColor: {_MaterialOverridesHolder: ., Color: '#00FF00'}");
        Engine::PropertyBlock& written = The<Engine::SpriteRenderer>("Shared").Overrides;
        // Both values go in before the first frame, so they are already there when the holder
        // first writes. _Glow belongs to no consumer and shows whether the old block was kept;
        // _Color must be replaced in either case.
        written.SetFloat("_Glow", 2);
        written.SetColor("_Color", Engine::Color(1, 0, 0, 1));
        RunFrames(1, FrameTime);
        EXPECT_EQ(written.Has("_Glow"), keep);
        EXPECT_EQ(written.GetColor("_Color"), Engine::Color(0, 1, 0, 1));
        // The next pass adds an object of the same name, so this one is destroyed and given a
        // frame to go, or the lookup by name could find the old one.
        Named("Shared").Destroy();
        RunFrames(1, FrameTime);
    }
}

TEST_F(Instancing, AMaterialIsCopiedOncePerTexture)
{
    auto& source = Engine::Assets::LoadText<Engine::Material>("materials/plain", "type: Material");
    // The texture that is made first gets its copy last: the walk follows the making of the copies.
    const auto third = Picture("third"), first = Picture("first"), second = Picture("second");
    MaterialManager& manager = *MaterialManager::Instance();
    // Asked for before anything was made, and walked afterwards.
    const auto copies = manager.FindInstancedMaterials(&source);
    EXPECT_TRUE(copies.empty());

    Engine::Material* copy = manager.GetSharedInstanceMaterial(&source, first);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->Name(), source.Name() + "(Instance first)");
    EXPECT_EQ(manager.GetSharedInstanceMaterial(&source, first), copy);
    // Asking with a copy and the texture it was made for gives back that copy, so repeated calls
    // don't nest copies.
    EXPECT_EQ(manager.GetSharedInstanceMaterial(copy, first), copy);

    Engine::Material* other = manager.GetSharedInstanceMaterial(&source, second);
    EXPECT_NE(other, copy);
    EXPECT_EQ(other->Name(), source.Name() + "(Instance second)");
    Engine::Material* last = manager.GetSharedInstanceMaterial(&source, third);
    // The range taken while there were no copies now yields all three, so it is evaluated when
    // walked and not when it was returned.
    EXPECT_THAT(std::vector(copies.begin(), copies.end()), testing::ElementsAre(copy, other, last));
    // A copy asked for another texture is a source of its own.
    const Engine::Material* copyOfCopy = manager.GetSharedInstanceMaterial(copy, second);
    EXPECT_NE(copyOfCopy, other);
    EXPECT_NE(copyOfCopy, copy);
    EXPECT_EQ(copyOfCopy->Name(), copy->Name() + "(Instance second)");

    {
        const ErrorLines errors;
        EXPECT_EQ(manager.GetSharedInstanceMaterial(nullptr, first), nullptr);
        EXPECT_EQ(manager.GetSharedInstanceMaterial(&source, nullptr), nullptr);
        EXPECT_THAT(errors.Lines,
                    testing::Each(testing::StrEq("[MaterialManager]:GetSharedInstanceMaterial - Argument null")));
        // Each also holds for an empty list, so the count is what proves that both calls reported
        // an error.
        EXPECT_EQ(errors.Lines.size(), 2u);
    }

    // Once it is gone there is never another, until the scene is emptied of everything as at the end of a run.
    manager.Owner().Destroy();
    RunFrames(1, FrameTime);
    EXPECT_FALSE(MaterialManager::Instance());
    Engine::Scene::Unload();
    EXPECT_FALSE(MaterialManager::Instance());
    Engine::Scene::Unload(true);
    EXPECT_TRUE(MaterialManager::Instance());
    // The new manager starts with no copies, although the source material is the same object as
    // before.
    EXPECT_TRUE(MaterialManager::Instance()->FindInstancedMaterials(&source).empty());
}

// The manager is made once, under its own name, and says so when it comes and when it goes.
TEST_F(Instancing, TheManagerTellsWhenItIsMadeAndWhenItGoes)
{
    // A manager left from earlier would already have written its creation line, so the scene is
    // emptied before the logger starts listening.
    Engine::Scene::Unload(true);
    const ErrorLines lines;
    const Engine::Ref<MaterialManager> manager = MaterialManager::Instance();
    // The second request must return the same manager and add no trace, or the exact list below
    // would fail.
    EXPECT_EQ(MaterialManager::Instance(), manager);
    EXPECT_EQ(manager->Owner().Name, "MaterialManager");
    manager->Owner().Destroy();
    RunFrames(1, FrameTime);
    EXPECT_THAT(lines.Traces,
                testing::ElementsAre("Singleton [MaterialManager] Created", "Singleton [MaterialManager] Destroyed"));
}

TEST_F(Instancing, ASpriteShownThroughAQuadSharesAMaterialAndGivesItsPartOfTheTexture)
{
    auto& material = Engine::Assets::LoadText<Engine::Material>("materials/quad", "type: Material");
    // The area covers x from 64 to 128 of 256 and y from 0 to 32 of 128. As fractions that is 0.25
    // to 0.5 and 0 to 0.25, which _MinMax holds as lower x, lower y, upper x, upper y.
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
    // The quad is switched off by hand so that finding it enabled later proves that SpriteLocalUV
    // did it.
    The<Engine::QuadRenderer>("Quad").SetEnabled(false);
    RunFrames(3, FrameTime);
    EXPECT_TRUE(The<Engine::QuadRenderer>("Quad").IsEnabled());

    // The quad now draws the picture, so the sprite's own renderer is off and the piece isn't
    // drawn twice.
    EXPECT_FALSE(The<Engine::SpriteRenderer>("Piece").IsEnabled());
    EXPECT_EQ(The<Engine::QuadRenderer>("Quad").SharedMaterial()->Name(), material.Name() + "(Instance sheet)");
    EXPECT_EQ(The<Engine::QuadRenderer>("Quad").Overrides.GetVector("_MinMax"), Vector4(0.25f, 0, 0.5f, 0.25f));
    // The size of 200 by 100 becomes 2 by 1 at a hundred pixels to the unit, and ScaleOverride 3
    // makes that 6 by 3.
    EXPECT_EQ(Named("Quad").LocalScale(), Vector3(6, 3, 0));

    // The same area measured from its far corner gives the quad the same lower and upper ends.
    Engine::Sprite reversed = sprite;
    // From 128 a width of -64 reaches 64, and from 32 a height of -32 reaches 0, so the ends have
    // to be sorted before they are written.
    reversed.TextureArea = {128, 32, -64, -32};
    The<Engine::SpriteRenderer>("Piece").Sprite = &reversed;
    RunFrames(2, FrameTime);
    EXPECT_EQ(The<Engine::QuadRenderer>("Quad").Overrides.GetVector("_MinMax"), Vector4(0.25f, 0, 0.5f, 0.25f));
}
}
}
