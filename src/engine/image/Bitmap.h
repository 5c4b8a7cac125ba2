#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <vector>

namespace Engine
{
// A picture in memory: red, green, blue and alpha bytes, the top row first.
class Bitmap
{
public:
    using Pixel = std::array<std::uint8_t, 4>;
    static constexpr int PixelBytes = 4;

    Bitmap() = default;
    Bitmap(int width, int height, Pixel fill = {});

    // Both throw, naming the file.
    static Bitmap LoadPng(const std::filesystem::path& file);
    void SavePng(const std::filesystem::path& file) const;

    // The baker's form of a picture and of the smaller copies of it that are drawn when it is shrunk, each half the
    // size of the one before (BakedBitmap.cpp). It keeps the bytes as they are and leaves out runs of clear pixels, so
    // it loads several times faster than a PNG; that matters, as a picture is read in the frame that first shows it.
    // Both throw, naming the file.
    static std::vector<Bitmap> LoadBaked(const std::filesystem::path& file);
    static void SaveBaked(const std::filesystem::path& file, const std::vector<Bitmap>& levels);
    // Half as wide and high, each pixel the mean of the four that it stands for. A side of one pixel stays one.
    Bitmap Halved() const;

    int Width() const { return _width; }
    int Height() const { return _height; }
    std::uint8_t* Bytes() { return _bytes.get(); }
    const std::uint8_t* Bytes() const { return _bytes.get(); }

    // A place outside the picture throws.
    Pixel At(int x, int y) const;
    void Set(int x, int y, Pixel pixel);

    // Whether no pixel lets anything behind it show through.
    bool IsOpaque() const;

    // Copies `source` to (x, y), and repeats its outermost pixels `margin` times around it.
    void Paste(const Bitmap& source, int x, int y, int margin = 0);
    void FlipVertically();
    // Multiplies the colours by their alpha, the form in which they are filtered and blended.
    void Premultiply();

private:
    friend struct BakedFormat;

    std::uint8_t* Address(int x, int y) const;

    int _width = 0;
    int _height = 0;
    std::unique_ptr<std::uint8_t[]> _bytes;
};
}
