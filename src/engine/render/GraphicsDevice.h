#pragma once

#include "engine/image/Bitmap.h"
#include "engine/platform/Window.h"
#include "engine/render/Paint.h"
#include "engine/render/PictureLoader.h"
#include "engine/render/ProgramCache.h"
#include "engine/render/Texture.h"

#include <array>
#include <cstdint>
#include <unordered_map>
#include <vector>

namespace Engine
{
class DrawList;

// Where the game meets OpenGL, with the shader programs that it builds (Programs, ProgramCache). It uploads textures
// when they are first used, also through the picture loader's thread, and turns each batch of a draw list into one
// draw call. Its window must outlive it.
class GraphicsDevice
{
public:
    // Throws if the window cannot draw.
    explicit GraphicsDevice(const Window& window);
    ~GraphicsDevice();
    GraphicsDevice(const GraphicsDevice&) = delete;
    GraphicsDevice& operator=(const GraphicsDevice&) = delete;

    // Builds the programs of the usual first frame and draws once with each, which on a driver that compiles them on
    // the processor is most of the first frame's work. It can be done on the window's thread while the scene loads.
    void Warm();
    // The same for what only later screens use, such as the backdrop's cross-fade and the clearing of a small
    // viewport. It costs about a frame's work.
    void WarmForLater();

    // Pictures already read, by Texture::Id, for the device to upload instead of reading them again; or uploaded
    // already, by a context that shares the device's textures.
    struct Picture
    {
        Texture::Sampling Sampling;
        std::vector<Bitmap> Levels;
        unsigned Name = 0; // once uploaded
    };
    using Pictures = std::unordered_map<std::uint64_t, Picture>;
    void Preload(Pictures pictures);
    // Those that were not drawn are not kept.
    void ForgetPreloaded();
    // With the calling thread's context, which must share the device's textures. It waits until they are there.
    static void Upload(Pictures& pictures);
    // With the calling thread's context: lets go of a texture that Upload made.
    static void Discard(unsigned name);
    // A picture that a frame soon will draw: it is read and uploaded meanwhile on another thread, if the window
    // offers a second context (PictureLoader). Nothing changes in what is drawn, only in when the work is done.
    void Prefetch(std::shared_ptr<const Texture> texture);
    // Whether it is uploaded already, or read ahead, or asked for with Prefetch.
    bool HasAskedFor(const Texture& texture) const;

    void Clear(const PixelArea& area, const Color& color);
    // The list must be finished.
    void Draw(const DrawList& list, const PixelArea& viewport);

    // What has been drawn so far, opaque.
    Bitmap Read(const PixelArea& area) const;
    // Drawing runs behind the calls that ask for it; timing a frame has to wait for it.
    void WaitUntilDrawn() const;

private:
    struct LinkedProgram
    {
        unsigned Name = 0;
        int SecondPlacement = -1;
        int Values = -1;
    };

    void WarmUp(bool forLater);
    void Apply(const Paint::State& state);
    void UseProgram(const Paint::State& state);
    void BindTexture(const Texture& texture);
    void BindGlyphs();

    std::unordered_map<int, LinkedProgram> _programs;
    std::unordered_map<std::uint64_t, unsigned> _textures;
    std::array<unsigned, 2> _buffers{};
    ProgramCache _programCache{ProgramCache::UsersFolder()};
    Pictures _preloaded;
    PictureLoader _loader;
    // Only the rows of the atlas that are in use, in a power of two, so that a few screens of text take a fraction of
    // the atlas's memory and of the time to make its texture.
    unsigned _glyphTexture = 0;
    int _glyphRows = 256;
    int _glyphRevision = -1;
};
}
