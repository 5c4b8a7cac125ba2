/*
 * Holds a picture as tightly packed rows of four-byte RGBA pixels, and loads, saves and edits it.
 * Access by coordinates goes through Address, which throws outside the picture; the whole-row
 * operations check a row's start there and then work on its bytes directly. SDL does the PNG work
 * and the premultiplying on the same layout, so a change to the pixel format affects those calls
 * too.
 */
#include "engine/image/Bitmap.h"

#include "utility/Errors.h"

#include <SDL_image.h>

#include <algorithm>
#include <cstring>

namespace Engine
{
namespace
{
using Surface = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;

// SDL_image starts its PNG library on first use, which is not safe from several threads at once.
void StartPngLibrary()
{
    // A static local is initialized once, and other threads that arrive meanwhile wait for it.
    [[maybe_unused]] static const int started = IMG_Init(IMG_INIT_PNG);
}
}

Bitmap::Bitmap(int width, int height, Pixel fill) : _width(width), _height(height)
{
    if (width <= 0 || height <= 0)
        throw Utility::ArgumentOutOfRangeException("A picture needs a width and a height");
    const std::size_t count = std::size_t(width) * height;
    _bytes = std::make_unique<std::uint8_t[]>(count * PixelBytes);
    // The new memory is zeroed already, so a clear fill needs no pass over it.
    if (fill != Pixel{})
        for (std::size_t index = 0; index < count; ++index)
            std::memcpy(&_bytes[index * PixelBytes], fill.data(), PixelBytes);
}

Bitmap Bitmap::LoadPng(const std::filesystem::path& file)
{
    StartPngLibrary();
    Surface rgba(IMG_Load(file.c_str()), SDL_FreeSurface);
    // Converting copies even a picture that needs none, which for an atlas costs as much as unpacking it.
    if (rgba && rgba->format->format != SDL_PIXELFORMAT_RGBA32)
        rgba.reset(SDL_ConvertSurfaceFormat(rgba.get(), SDL_PIXELFORMAT_RGBA32, 0));
    // Reached when loading fails and when converting does.
    if (!rgba)
        throw Utility::FormatException("Cannot read the picture " + file.string() + ": " + SDL_GetError());

    Bitmap bitmap(rgba->w, rgba->h);
    const auto* rows = static_cast<const std::uint8_t*>(rgba->pixels);
    // Rows are copied one at a time because a surface may pad them: its pitch can exceed the width
    // times 4.
    for (int y = 0; y < rgba->h; ++y)
        std::memcpy(bitmap.Address(0, y), rows + std::size_t(y) * rgba->pitch, std::size_t(rgba->w) * PixelBytes);
    return bitmap;
}

// Averages each block of two by two pixels, channel by channel. Colour is not weighted by alpha,
// so the colour of a transparent pixel counts in full unless the picture was premultiplied.
Bitmap Bitmap::Halved() const
{
    // An odd side loses its last row or column: 5 becomes 2, made from the first 4. The clamping
    // below matters for a side of 1, whose single row or column is used twice.
    Bitmap half(std::max(_width / 2, 1), std::max(_height / 2, 1));
    for (int y = 0; y < half._height; ++y)
    {
        const std::uint8_t* top = Address(0, std::min(2 * y, _height - 1));
        const std::uint8_t* bottom = Address(0, std::min(2 * y + 1, _height - 1));
        std::uint8_t* row = half.Address(0, y);
        for (int x = 0; x < half._width; ++x)
        {
            const int left = std::min(2 * x, _width - 1) * PixelBytes;
            const int right = std::min(2 * x + 1, _width - 1) * PixelBytes;
            for (int channel = 0; channel < PixelBytes; ++channel)
                row[x * PixelBytes + channel] = std::uint8_t((top[left + channel] + top[right + channel] +
                                                              bottom[left + channel] + bottom[right + channel] + 2) /
                                                             4);
        }
    }
    return half;
}

void Bitmap::SavePng(const std::filesystem::path& file) const
{
    StartPngLibrary();
    // The surface borrows the pixels rather than copying them, and freeing it leaves them alone.
    const Surface surface(SDL_CreateRGBSurfaceWithFormatFrom(_bytes.get(), _width, _height, 8 * PixelBytes,
                                                             _width * PixelBytes, SDL_PIXELFORMAT_RGBA32),
                          SDL_FreeSurface);
    if (!surface || IMG_SavePNG(surface.get(), file.c_str()) != 0)
        throw Utility::InvalidOperationException("Cannot write the picture " + file.string() + ": " + SDL_GetError());
}

Bitmap::Pixel Bitmap::At(int x, int y) const
{
    Pixel pixel;
    std::memcpy(pixel.data(), Address(x, y), PixelBytes);
    return pixel;
}

void Bitmap::Set(int x, int y, Pixel pixel)
{
    std::memcpy(Address(x, y), pixel.data(), PixelBytes);
}

// Stops at the first pixel whose alpha is below 255. A picture without pixels counts as opaque.
bool Bitmap::IsOpaque() const
{
    constexpr int Alpha = 3;
    const std::size_t count = std::size_t(_width) * _height;
    for (std::size_t index = 0; index < count; ++index)
        if (_bytes[index * PixelBytes + Alpha] != 255)
            return false;
    return true;
}

// Copies the source with its top left corner at x, y and repeats its edge pixels outward by the
// margin. A source 4 wide and 4 high, pasted at 10, 10 with a margin of 2, covers 8 to 15 both
// ways. If that does not fit it throws, and rows already written stay.
void Bitmap::Paste(const Bitmap& source, int x, int y, int margin)
{
    const int last = source._width - 1;
    for (int row = -margin; row < source._height + margin; ++row)
    {
        const int from = std::clamp(row, 0, source._height - 1);
        // The ends go first: they check that the row fits.
        for (int step = 0; step <= margin; ++step)
        {
            Set(x - step, y + row, source.At(0, from));
            Set(x + last + step, y + row, source.At(last, from));
        }
        std::memcpy(Address(x, y + row), source.Address(0, from), std::size_t(source._width) * PixelBytes);
    }
}

void Bitmap::FlipVertically()
{
    // The middle row of an odd height stays where it is. Stopping at half the height also keeps y
    // + 1 inside the picture, as Address requires.
    for (int y = 0; y < _height / 2; ++y)
        std::swap_ranges(Address(0, y), Address(0, y + 1), Address(0, _height - 1 - y));
}

// Works in place and keeps no record of it, so a second call would darken again: at alpha 128 a
// colour of 200 goes to about 100, then to about 50.
void Bitmap::Premultiply()
{
    // SDL offers only this format. Its alpha is the fourth byte as ours is, and the other three are treated alike.
    static_assert(SDL_BYTEORDER == SDL_LIL_ENDIAN);
    const int pitch = _width * PixelBytes;
    SDL_PremultiplyAlpha(_width, _height, SDL_PIXELFORMAT_ARGB8888, Bytes(), pitch, SDL_PIXELFORMAT_ARGB8888, Bytes(),
                         pitch);
}

// A picture that was never given pixels has no valid coordinates, so it throws for them all.
std::uint8_t* Bitmap::Address(int x, int y) const
{
    if (!_bytes || x < 0 || y < 0 || x >= _width || y >= _height)
        throw Utility::ArgumentOutOfRangeException("The pixel lies outside the picture");
    return _bytes.get() + (std::size_t(y) * _width + x) * PixelBytes;
}
}
