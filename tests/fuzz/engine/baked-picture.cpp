// Any bytes as a baked picture in the build's folder, which a player's copy of the game may hold damaged: it is read as
// the frame that first shows it reads it. It gives each of its sizes, every one half the one before, or a refusal that
// names the file. What is read is baked again and reads back to the same pixels and to the same bytes.
#include "engine/image/Bitmap.h"
#include "tests/fuzz/ScratchFolder.h"
#include "utility/Errors.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string_view>

namespace
{
using Engine::Bitmap;

std::string Contents(const std::filesystem::path& file)
{
    std::ostringstream bytes;
    bytes << std::ifstream(file, std::ios::binary).rdbuf();
    return bytes.str();
}

bool Same(const std::vector<Bitmap>& one, const std::vector<Bitmap>& other)
{
    return std::ranges::equal(one, other, [](const Bitmap& a, const Bitmap& b) {
        return a.Width() == b.Width() && a.Height() == b.Height() &&
               std::memcmp(a.Bytes(), b.Bytes(), std::size_t(a.Width()) * a.Height() * Bitmap::PixelBytes) == 0;
    });
}
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const Fuzz::ScratchFolder folder("ionweave-fuzz-baked-picture");
    const std::filesystem::path file = folder.Path / "picture.px";
    std::ofstream(file, std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char*>(data), size);

    std::vector<Bitmap> sizes;
    try
    {
        sizes = Bitmap::LoadBaked(file);
    }
    catch (const Utility::FormatException& refusal)
    {
        if (!std::string_view(refusal.what()).starts_with("Cannot read the picture " + file.string() + ": "))
            __builtin_trap();
        return 0;
    }
    if (sizes.empty())
        __builtin_trap();
    for (std::size_t index = 1; index < sizes.size(); ++index)
        if (sizes[index].Width() != std::max(sizes[index - 1].Width() / 2, 1) ||
            sizes[index].Height() != std::max(sizes[index - 1].Height() / 2, 1))
            __builtin_trap();

    const std::filesystem::path again = folder.Path / "again.px";
    Bitmap::SaveBaked(again, sizes);
    const std::string baked = Contents(again);
    const std::vector<Bitmap> reread = Bitmap::LoadBaked(again);
    Bitmap::SaveBaked(again, reread);
    if (!Same(sizes, reread) || Contents(again) != baked)
        __builtin_trap();
    return 0;
}
