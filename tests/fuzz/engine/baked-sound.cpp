// Any bytes as a baked sound in the build's folder, which a player's copy of the game may hold damaged: its header is
// read as the mixer reads it before streaming it, and the whole of it as a clip is decoded. Each gives 16-bit mono or
// stereo samples that lie inside the file, or a refusal that names the file.
#include "engine/audio/AudioClip.h"
#include "tests/fuzz/ScratchFolder.h"
#include "utility/Errors.h"

#include <cstddef>
#include <cstdint>
#include <fstream>
#include <string_view>

namespace
{
bool NamesTheFile(const Utility::FormatException& refusal, const std::filesystem::path& file)
{
    return std::string_view(refusal.what()).find(file.string()) != std::string_view::npos;
}

// SDL's reader sets aside as much memory as a data chunk claims before it finds the file shorter: gigabytes for a few
// bytes, which the system lends without touching them but the fuzzer counts. Such a file is read for its header alone.
bool ClaimsMoreThanItHolds(std::string_view bytes)
{
    for (std::size_t at = bytes.find("data"); at != bytes.npos; at = bytes.find("data", at + 1))
    {
        std::uint32_t claimed = 0;
        for (std::size_t index = 4; index-- > 0;)
            claimed =
                claimed << 8 | static_cast<unsigned char>(at + 4 + index < bytes.size() ? bytes[at + 4 + index] : 0);
        if (claimed > bytes.size() - at)
            return true;
    }
    return false;
}
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const Fuzz::ScratchFolder folder("ionweave-fuzz-baked-sound");
    const std::filesystem::path file = folder.Path / "sound.wav";
    std::ofstream(file, std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char*>(data), size);
    const Engine::AudioClip clip(file);

    try
    {
        const Engine::AudioClip::Layout layout = clip.ReadLayout();
        if (layout.Channels < 1 || layout.Channels > 2 || layout.Rate <= 0 || layout.Bytes == 0 ||
            layout.Bytes % (2u * layout.Channels) != 0 || layout.Start > size || layout.Bytes > size - layout.Start)
            __builtin_trap();
    }
    catch (const Utility::FormatException& refusal)
    {
        if (!NamesTheFile(refusal, file))
            __builtin_trap();
    }

    if (ClaimsMoreThanItHolds({reinterpret_cast<const char*>(data), size}))
        return 0;
    try
    {
        const Engine::AudioClip::Samples samples = clip.Decode();
        if (samples.Channels < 1 || samples.Channels > 2 || samples.Data.empty() || samples.Data.size() > size / 2)
            __builtin_trap();
    }
    catch (const Utility::FormatException& refusal)
    {
        if (!NamesTheFile(refusal, file))
            __builtin_trap();
    }
    return 0;
}
