#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace Engine
{
class Bitmap;

// A picture for the graphics card. Its size is known at once, but its pixels are not read until it is first drawn.
// Texture coordinates run from (0, 0) at the bottom left to (1, 1).
class Texture
{
public:
    enum class Sampling
    {
        Clamped,
        Repeating,
        Mipmapped // clamped, and smooth when it is drawn much smaller than it is
    };

    // `load` gives the picture and, if it likes, smaller copies for mipmapping, each half the one before.
    Texture(std::string name, int width, int height, Sampling sampling, std::function<std::vector<Bitmap>()> load);
    Texture(std::string name, int width, int height, Sampling sampling, std::function<Bitmap()> load);

    // One white pixel, for what has no picture.
    static const Texture& White();

    const std::string& Name() const { return _name; }
    int Width() const { return _width; }
    int Height() const { return _height; }
    Sampling GetSampling() const { return _sampling; }
    // Never used again, unlike its address.
    std::uint64_t Id() const { return _id; }

    // Premultiplied by their alpha, as they are filtered and blended.
    std::vector<Bitmap> LoadPixels() const;

private:
    std::string _name;
    int _width;
    int _height;
    Sampling _sampling;
    std::function<std::vector<Bitmap>()> _load;
    std::uint64_t _id;
};
}
