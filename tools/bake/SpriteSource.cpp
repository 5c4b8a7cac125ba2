/*
 * Reads a sprite's size and settings from the root element of its SVG, checks them, and has
 * rsvg-convert draw it. The picture is cached under the command and the whole SVG text. Whether it
 * is opaque is cached under the picture's own file name, so that step has to come second.
 */
#include "tools/bake/SpriteSource.h"

#include "engine/image/Bitmap.h"
#include "tools/bake/Cache.h"
#include "tools/bake/Processes.h"
#include "tools/bake/Svg.h"

#include <cmath>
#include <sstream>

namespace Bake
{
namespace
{
// Sharp in a window of 1080 x 1920. Backdrops are soft and would cost 8 MB each, so they stay at design size.
constexpr float DefaultScale = 1.5f;
constexpr float BackdropArea = 720 * 720;
constexpr float LargestSide = 4096;

// A missing attribute gives back the defaults, or zeros where none are passed. A missing width is
// thus 0, which PixelsFor refuses.
template <std::size_t Count>
std::array<float, Count> Numbers(std::string_view svg, const std::string& name, std::array<float, Count> numbers = {})
{
    const auto text = RootAttribute(svg, name);
    if (!text)
        return numbers;
    std::istringstream stream(*text);
    for (float& number : numbers)
        stream >> number;
    // After the last number the next word may only be "px"; too few numbers leave the stream
    // failed.
    if (std::string unit; !stream || (stream >> unit && unit != "px"))
        throw std::runtime_error(name + " needs " + std::to_string(Count) + " number(s), not '" + *text + "'");
    return numbers;
}

int PixelsFor(float designSize, float scale)
{
    // Rounded up, so 33 units at 1.5 take 50 pixels. The negated test below refuses NaN as well.
    const float pixels = std::ceil(designSize * scale);
    if (!(pixels >= 1 && pixels <= LargestSide))
        throw std::runtime_error("width and height, times data-scale, must be between 1 and 4096 pixels");
    return int(pixels);
}
}

SpriteSource SpriteSource::Rasterise(const Path& file, std::string name, const SharedDefinitions& shared, Cache& cache)
{
    const std::string svg = ReadFile(file);
    const float width = Numbers<1>(svg, "width")[0];
    const float height = Numbers<1>(svg, "height")[0];
    // 720 x 1280 exceeds the backdrop area and gets 1, while 200 x 100 gets 1.5. A data-scale of
    // its own overrides either.
    const float scale = Numbers<1>(svg, "data-scale", {width * height >= BackdropArea ? 1 : DefaultScale})[0];

    SpriteSource sprite;
    sprite.Entry = {.Name = std::move(name),
                    .Area = {0, 0, PixelsFor(width, scale), PixelsFor(height, scale)},
                    .Size = {width, height},
                    .Pivot = Numbers<2>(svg, "data-pivot", {0.5f, 0.5f}),
                    .Border = Numbers<4>(svg, "data-border")};
    sprite.Repeats = RootAttribute(svg, "data-repeat") == "true";
    const auto [left, top, right, bottom] = sprite.Entry.Border;
    // The border is measured in design units, so it is held against the width and height before
    // scaling.
    if (std::min({left, top, right, bottom}) < 0 || left + right > width || top + bottom > height)
        throw std::runtime_error("data-border does not fit the sprite");

    const std::string whole = shared.SpliceInto(svg);
    const std::string columns = std::to_string(sprite.Width());
    const std::string rows = std::to_string(sprite.Height());
    // The slowest part of a bake, and shared by every build of the baker: rsvg-convert is given nothing but these.
    const std::vector<std::string> command = {"rsvg-convert", "--width", columns, "--height", rows, "--output"};
    std::string ingredients;
    for (const std::string& word : command)
        ingredients += word + " ";
    sprite.Picture = cache.GetFromProgram(ingredients + "\n" + whole, ".png", [&](const Path& picture) {
        const Path input = picture.parent_path() / file.filename();
        WriteFile(input, whole);
        // The paths join only this copy of the command. They lie in a scratch folder that differs
        // each time, and in the key they would keep the picture from ever being found again.
        std::vector<std::string> run = command;
        run.insert(run.end(), {picture, input});
        Run(run);
    });
    // A screen that is covered by an opaque picture is not drawn.
    const Path opacity = cache.Get("opacity of " + sprite.Picture.filename().string(), ".txt", [&](const Path& file) {
        WriteFile(file, Engine::Bitmap::LoadPng(sprite.Picture).IsOpaque() ? "opaque" : "translucent");
    });
    sprite.Entry.Opaque = ReadFile(opacity) == "opaque";
    return sprite;
}
}
