/*
 * Holds a picture's size and sampling along with a function that produces its pixels, which runs
 * anew at each LoadPixels, as nothing is cached here.
 */
#include "engine/render/Texture.h"

#include "engine/image/Bitmap.h"

#include <atomic>

namespace Engine
{
namespace
{
// Textures are made on the window's thread too.
std::atomic<std::uint64_t> lastId = 0;
}

Texture::Texture(std::string name, int width, int height, Sampling sampling, std::function<std::vector<Bitmap>()> load)
    : _name(std::move(name)), _width(width), _height(height), _sampling(sampling), _load(std::move(load)), _id(++lastId)
{
}

// Wraps a loader of one picture as a list with a single level, so the rest of the class handles
// just one kind.
Texture::Texture(std::string name, int width, int height, Sampling sampling, std::function<Bitmap()> load)
    : Texture(std::move(name), width, height, sampling, [load = std::move(load)] {
          std::vector<Bitmap> levels;
          levels.push_back(load());
          return levels;
      })
{
}

const Texture& Texture::White()
{
    static const Texture white("white", 1, 1, Sampling::Clamped, [] { return Bitmap(1, 1, {255, 255, 255, 255}); });
    return white;
}

std::vector<Bitmap> Texture::LoadPixels() const
{
    return _load();
}
}
