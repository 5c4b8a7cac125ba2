/*
 * Turns draw lists into OpenGL ES 3 calls. One vertex buffer and one index buffer stay bound from
 * the constructor on; Draw refills them and lets Apply set the program and textures for each
 * batch. Programs and textures are made when first needed and kept by key. Between calls texture
 * unit 0 is the active one, and code that uses unit 1 has to switch back. The calls need the
 * device's context, or for Upload and Discard one that shares its textures, to be current on the
 * calling thread.
 */
#include "engine/render/GraphicsDevice.h"

#include "engine/image/Bitmap.h"
#include "engine/render/DrawList.h"
#include "engine/render/ProgramCache.h"
#include "engine/render/Programs.h"
#include "engine/render/Texture.h"
#include "engine/text/GlyphAtlas.h"
#include "utility/Errors.h"
#include "utility/Log.h"

#include <GLES3/gl3.h>

#include <cstdio>

namespace Engine
{
namespace
{
// The margins between the sprites of an atlas allow no more.
constexpr int SmallestMipmap = 2;

const void* Offset(std::size_t bytes)
{
    return reinterpret_cast<const void*>(bytes);
}

// Samplers start at unit 0, both after linking and after loading a program's binary, so both ways
// through Link end here. In a program without this sampler the location is -1, which OpenGL
// ignores.
GLuint Prepare(GLuint program)
{
    glUseProgram(program);
    glUniform1i(glGetUniformLocation(program, "secondTexture"), 1);
    return program;
}

GLuint Link(Program kind, bool mipmapped, const ProgramCache& cache)
{
    const std::string vertex = VertexShaderSource();
    const std::string fragment = FragmentShaderSource(kind, mipmapped);
    GLuint program = cache.Load(vertex, fragment);
    if (program)
        return Prepare(program);

    program = BuildProgram(vertex, fragment);
    cache.Save(vertex, fragment, program);
    return Prepare(program);
}

// Leaves the new texture bound.
GLuint CreateTexture(Texture::Sampling sampling)
{
    GLuint name = 0;
    glGenTextures(1, &name);
    glBindTexture(GL_TEXTURE_2D, name);
    const bool mipmapped = sampling == Texture::Sampling::Mipmapped;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, mipmapped ? GL_LINEAR_MIPMAP_NEAREST : GL_LINEAR);
    // Mipmapped textures use levels 0 to 2, so one 64 pixels wide is never sampled at less than
    // 16.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, mipmapped ? SmallestMipmap : 0);
    for (const GLenum axis : {GL_TEXTURE_WRAP_S, GL_TEXTURE_WRAP_T})
        glTexParameteri(GL_TEXTURE_2D, axis, sampling == Texture::Sampling::Repeating ? GL_REPEAT : GL_CLAMP_TO_EDGE);
    return name;
}

// Leaves the new texture bound.
GLuint TextureOf(Texture::Sampling sampling, const std::vector<Bitmap>& levels)
{
    const GLuint name = CreateTexture(sampling);
    // Levels past the third are left out: of seven given, three are uploaded.
    const int given = int(std::min<std::size_t>(levels.size(), SmallestMipmap + 1));
    for (int level = 0; level < given; ++level)
        glTexImage2D(GL_TEXTURE_2D, level, GL_RGBA8, levels[level].Width(), levels[level].Height(), 0, GL_RGBA,
                     GL_UNSIGNED_BYTE, levels[level].Bytes());
    // Making the smaller sizes here is little work, but it builds a new shader for each kind of texture, which would
    // take most of the first frame. Baked pages bring theirs.
    if (sampling == Texture::Sampling::Mipmapped && given == 1)
        glGenerateMipmap(GL_TEXTURE_2D);
    else if (sampling == Texture::Sampling::Mipmapped)
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, given - 1);
    return name;
}

// Of the bound texture, which holds the glyph atlas's first rows.
void SizeGlyphs(int rows)
{
    // The null pointer reserves the rows without filling them, and what the texture held before is
    // gone, so the glyphs must be uploaded after this.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, GlyphAtlas::Size, rows, 0, GL_RED, GL_UNSIGNED_BYTE, nullptr);
}

// A driver that lacks a part of version 3 may still give a context of version 2 when asked for 3, and would then draw
// no text at all.
void RequireVersion3()
{
    const auto* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    int major = 0;
    // "OpenGL ES 2.0" gives 2 and throws. A text that does not fit the pattern passes, as only a
    // number that was read can be too low.
    if (!version || (std::sscanf(version, "OpenGL ES %d", &major) == 1 && major < 3))
        throw Utility::InvalidOperationException(
            "Cannot start OpenGL ES 3: " +
            (version ? "the driver gives only " + std::string(version) : std::string("the driver names no version")));
}

// A picture that cannot be read is reported once and stays invisible; the rest of the frame is still drawn.
std::vector<Bitmap> PixelsOf(const Texture& texture)
{
    try
    {
        std::vector<Bitmap> levels = texture.LoadPixels();
        // Caught just below, so a texture without pixels takes the same way as one that cannot be
        // read. It is reported once because BindTexture keeps the replacement under the texture's
        // id.
        if (levels.empty())
            throw Utility::InvalidOperationException("The texture " + texture.Name() + " has no pixels");
        return levels;
    }
    catch (const std::exception& error)
    {
        Utility::Log::E(error.what());
        std::vector<Bitmap> nothing;
        nothing.emplace_back(1, 1);
        return nothing;
    }
}
}

GraphicsDevice::GraphicsDevice(const Window& window) : _loader(window)
{
    if (!window.CanDraw())
        throw Utility::InvalidOperationException("The game was started without drawing");
    RequireVersion3();

    glGenBuffers(2, _buffers.data());
    glBindBuffer(GL_ARRAY_BUFFER, _buffers[0]);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, _buffers[1]);
    using Vertex = DrawList::Vertex;
    // Each attribute remembers the array buffer bound at this moment, and Draw and WarmUp refill
    // whichever buffers are bound. Binding others later would send their data to the wrong place.
    // The locations 0 to 3 have to agree with the vertex shader.
    glVertexAttribPointer(0, 4, GL_FLOAT, GL_FALSE, sizeof(Vertex), Offset(offsetof(Vertex, Position)));
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), Offset(offsetof(Vertex, Uv)));
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), Offset(offsetof(Vertex, Edge)));
    // Normalized, so that a byte of 255 reaches the shader as 1.
    glVertexAttribPointer(3, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(Vertex), Offset(offsetof(Vertex, Tint)));
    for (GLuint attribute = 0; attribute < 4; ++attribute)
        glEnableVertexAttribArray(attribute);

    glDisable(GL_DITHER);
    glEnable(GL_BLEND);
    // The source is added whole, so colours must come already multiplied by their alpha. A colour
    // with alpha 0 then only adds light, which lets additive shapes share this one state with the
    // others.
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);

    _glyphTexture = CreateTexture(Texture::Sampling::Clamped);
    SizeGlyphs(_glyphRows);
}

void GraphicsDevice::Warm()
{
    WarmUp(false);
}

void GraphicsDevice::WarmForLater()
{
    WarmUp(true);
}

void GraphicsDevice::WarmUp(bool forLater)
{
    const Texture& flat = Texture::White();
    // The three levels, 4, 2 and 1 pixels wide, are as many as TextureOf takes, so it does not
    // have to generate mipmaps here.
    const Texture mipmapped("mipmapped", 4, 4, Texture::Sampling::Mipmapped, [] {
        std::vector<Bitmap> levels;
        for (int size = 4; size >= 1; size /= 2)
            levels.emplace_back(size, size, Bitmap::Pixel{255, 255, 255, 255});
        return levels;
    });

    // One pixel in a corner, which the frame clears.
    using Vertex = DrawList::Vertex;
    const std::array<Vertex, 3> corners{{
        {.Position = {-1, -1, 0, 1}, .Uv = {0, 0}, .Edge = {1, 0}, .Tint = {255, 255, 255, 255}},
        {.Position = {-0.99f, -1, 0, 1}, .Uv = {1, 0}, .Edge = {1, 0}, .Tint = {255, 255, 255, 255}},
        {.Position = {-1, -0.99f, 0, 1}, .Uv = {0, 1}, .Edge = {1, 0}, .Tint = {255, 255, 255, 255}},
    }};
    const std::array<std::uint32_t, 3> indices{0, 1, 2};
    glBufferData(GL_ARRAY_BUFFER, sizeof corners, corners.data(), GL_STREAM_DRAW);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, sizeof indices, indices.data(), GL_STREAM_DRAW);

    // The glyphs are not bound through the atlas, which the scene may be filling on another thread. The cross-fade
    // is the backdrop's, which the first warp uses.
    const std::vector<Paint::State> firstFrame{Paint::State{.Main = &flat}, Paint::State{.Main = &mipmapped},
                                               Paint::State{.Program = Program::Text, .Main = &flat}};
    const std::vector<Paint::State> later{
        Paint::State{.Program = Program::CrossFade, .Main = &mipmapped, .Second = &mipmapped}};
    for (const Paint::State& state : forLater ? later : firstFrame)
    {
        if (state.Program == Program::Text)
        {
            UseProgram(state);
            glBindTexture(GL_TEXTURE_2D, _glyphTexture);
        }
        else
            Apply(state);
        glDrawElements(GL_TRIANGLES, GLsizei(indices.size()), GL_UNSIGNED_INT, nullptr);
    }
    // Clearing only a part of the window, as a camera with a background of its own in a small viewport does, takes
    // another way through such a driver than clearing all of it, and costs as much the first time.
    if (forLater)
        Clear({0, 0, 1, 1}, Color::Black());
    // Waits until the driver has really done the work, which it could otherwise put off until the
    // first frame.
    glFinish();

    // The texture object ends with this function, so its entry must not stay behind. Both lists
    // above have to draw with it, since at throws for an id that was never bound.
    glDeleteTextures(1, &_textures.at(mipmapped.Id()));
    _textures.erase(mipmapped.Id());
}

void GraphicsDevice::Preload(Pictures pictures)
{
    // Must come before the assignment, which would drop the names of uploaded pictures without
    // deleting their textures.
    ForgetPreloaded();
    _preloaded = std::move(pictures);
}

void GraphicsDevice::ForgetPreloaded()
{
    // A picture that was drawn has the name 0 here, because BindTexture took its texture over.
    // Discard skips 0, so textures in use survive.
    for (const auto& [id, picture] : _preloaded)
        Discard(picture.Name);
    _preloaded.clear();
}

void GraphicsDevice::Upload(Pictures& pictures)
{
    for (auto& [id, picture] : pictures)
    {
        picture.Name = TextureOf(picture.Sampling, picture.Levels);
        // From here on the name stands for the picture: BindTexture looks at it before the levels.
        // Clearing alone would keep the list's memory.
        picture.Levels.clear();
        picture.Levels.shrink_to_fit();
    }
    glFinish();
}

void GraphicsDevice::Discard(unsigned name)
{
    if (name)
        glDeleteTextures(1, &name);
}

void GraphicsDevice::Prefetch(std::shared_ptr<const Texture> texture)
{
    // A null texture is ignored, and so is one that the device already has or has been given.
    if (texture && !_textures.contains(texture->Id()) && !_preloaded.contains(texture->Id()))
        _loader.Want(std::move(texture));
}

bool GraphicsDevice::HasAskedFor(const Texture& texture) const
{
    // BindTexture enters a 0 before it has a texture, and an exception in between leaves it there.
    // Such an entry does not count as uploaded.
    const auto uploaded = _textures.find(texture.Id());
    return (uploaded != _textures.end() && uploaded->second) || _preloaded.contains(texture.Id()) ||
           _loader.HasAskedFor(texture.Id());
}

GraphicsDevice::~GraphicsDevice()
{
    ForgetPreloaded();
    // A program in use would only be marked for deletion, so none may be current.
    glUseProgram(0);
    for (const auto& [key, program] : _programs)
        glDeleteProgram(program.Name);
    for (const auto& [id, name] : _textures)
        glDeleteTextures(1, &name);
    glDeleteTextures(1, &_glyphTexture);
    glDeleteBuffers(2, _buffers.data());
}

void GraphicsDevice::Clear(const PixelArea& area, const Color& color)
{
    // Clearing ignores the viewport and is limited only by the scissor, which is turned off again
    // so that it does not cut later drawing.
    glEnable(GL_SCISSOR_TEST);
    glScissor(area.X, area.Y, area.Width, area.Height);
    // Alpha 1 survives the blending, for example 0.25 + 1 * (1 - 0.25) = 1, and so Read gets an
    // opaque picture.
    glClearColor(color.R, color.G, color.B, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    glDisable(GL_SCISSOR_TEST);
}

void GraphicsDevice::Draw(const DrawList& list, const PixelArea& viewport)
{
    if (list.Batches().empty())
        return;
    glViewport(viewport.X, viewport.Y, viewport.Width, viewport.Height);
    const std::span vertices(list.Vertices());
    const std::span indices(list.Indices());
    glBufferData(GL_ARRAY_BUFFER, vertices.size_bytes(), vertices.data(), GL_STREAM_DRAW);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, indices.size_bytes(), indices.data(), GL_STREAM_DRAW);

    for (const DrawList::Batch& batch : list.Batches())
    {
        Apply(batch.State);
        // The offset is in bytes: a batch whose first index is number 6 starts at byte 24.
        glDrawElements(GL_TRIANGLES, GLsizei(batch.IndexCount), GL_UNSIGNED_INT,
                       Offset(batch.FirstIndex * sizeof(std::uint32_t)));
    }
}

Bitmap GraphicsDevice::Read(const PixelArea& area) const
{
    Bitmap picture(area.Width, area.Height);
    glReadPixels(area.X, area.Y, area.Width, area.Height, GL_RGBA, GL_UNSIGNED_BYTE, picture.Bytes());
    // OpenGL returns the bottom row first.
    picture.FlipVertically();
    return picture;
}

void GraphicsDevice::WaitUntilDrawn() const
{
    glFinish();
}

void GraphicsDevice::Apply(const Paint::State& state)
{
    if (state.Program == Program::Text)
    {
        // Must come before the division below, since it may raise _glyphRows.
        BindGlyphs();
        Paint::State text = state;
        // The texture holds only the atlas's first rows, so the shader is given the ratio of the
        // two heights. Each doubling of the rows halves it.
        text.Values.y = float(GlyphAtlas::Size) / float(_glyphRows);
        UseProgram(text);
        return;
    }
    UseProgram(state);
    if (state.Program == Program::CrossFade)
    {
        // BindTexture binds, and if need be uploads, on the active unit. Unit 0 has to be active
        // again before the main texture, and for all code that binds without choosing a unit.
        glActiveTexture(GL_TEXTURE1);
        BindTexture(state.Second ? *state.Second : Texture::White());
        glActiveTexture(GL_TEXTURE0);
    }
    BindTexture(state.Main ? *state.Main : Texture::White());
}

void GraphicsDevice::UseProgram(const Paint::State& state)
{
    const bool mipmapped = state.Main && state.Main->GetSampling() == Texture::Sampling::Mipmapped;
    // Each program has two variants, chosen by the main texture's sampling alone: CrossFade is 1,
    // so its keys are 2 and 3. A new entry has the name 0, and keeps it if linking throws, so the
    // next use tries again.
    LinkedProgram& program = _programs[2 * int(state.Program) + mipmapped];
    if (!program.Name)
    {
        program.Name = Link(state.Program, mipmapped, _programCache);
        program.SecondPlacement = glGetUniformLocation(program.Name, "secondPlacement");
        program.Values = glGetUniformLocation(program.Name, "values");
    }
    glUseProgram(program.Name);
    // Uniforms belong to the program and keep the values of its last use, so they are set every
    // time. A location of -1 is ignored.
    glUniform4fv(program.SecondPlacement, 1, &state.SecondPlacement.x);
    glUniform4fv(program.Values, 1, &state.Values.x);
}

void GraphicsDevice::BindTexture(const Texture& texture)
{
    // Looks for the cheapest source first: a texture already in use, one uploaded ahead, one from
    // the loader, and last the pixels, uploaded here while the frame waits. Whichever is found is
    // stored through this reference, so the search happens once for each texture.
    GLuint& name = _textures[texture.Id()];
    if (name)
    {
        glBindTexture(GL_TEXTURE_2D, name);
        return;
    }
    const auto preloaded = _preloaded.find(texture.Id());
    if (preloaded != _preloaded.end() && preloaded->second.Name)
    {
        // The texture changes owner: with 0 left behind, ForgetPreloaded will not delete it.
        name = std::exchange(preloaded->second.Name, 0);
        glBindTexture(GL_TEXTURE_2D, name);
        return;
    }
    if (preloaded == _preloaded.end())
        if (const unsigned loaded = _loader.Take(texture.Id()))
        {
            name = loaded;
            glBindTexture(GL_TEXTURE_2D, name);
            return;
        }
    // Levels read ahead are moved out, which leaves the preloaded entry empty. It is not asked
    // again, because the name is now in _textures.
    name = TextureOf(texture.GetSampling(),
                     preloaded != _preloaded.end() ? std::move(preloaded->second.Levels) : PixelsOf(texture));
}

void GraphicsDevice::BindGlyphs()
{
    glBindTexture(GL_TEXTURE_2D, _glyphTexture);

    const GlyphAtlas& atlas = GlyphAtlas::Shared();
    // Stores the new revision and compares the old one in one step. If they are equal, the texture
    // already has these glyphs.
    if (std::exchange(_glyphRevision, atlas.Revision()) == atlas.Revision())
        return;
    if (atlas.UsedRows() > _glyphRows)
    {
        // With 256 rows and 600 in use, this goes through 512 to 1024.
        while (_glyphRows < atlas.UsedRows())
            _glyphRows *= 2;
        SizeGlyphs(_glyphRows);
    }
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, GlyphAtlas::Size, atlas.UsedRows(), GL_RED, GL_UNSIGNED_BYTE,
                    atlas.Bytes());
}
}
