/*
 * Keeps one clip per resource path and reads its WAV file in two ways. ReadLayout walks the chunks
 * itself and returns just the format and the byte range of the samples, which a stream needs to
 * read them piecemeal; Decode has SDL load the whole file and copies the samples out. Both work
 * from the path alone and cache nothing, so a missing or unsuitable file throws when it is read,
 * not when its clip is made.
 */
#include "engine/audio/AudioClip.h"

#include "engine/platform/Paths.h"

#include <SDL.h>

#include <array>
#include <cstring>
#include <fstream>
#include <map>
#include <memory>

namespace Engine
{
template <>
const AudioClip& LoadResource<AudioClip>(const std::string& path)
{
    static auto* const clips = new std::map<std::string, AudioClip>;
    // A path asked for again gives the same clip. Map entries do not move as others are added, and
    // the map is never destroyed, so the reference stays good until the program ends.
    return clips->try_emplace(path, Paths::Baked() / (path + ".wav")).first->second;
}

AudioClip::Layout AudioClip::ReadLayout() const
{
    const auto fail = [&](const std::string& reason) {
        return Utility::FormatException("Cannot read the sound " + _file.string() + ": " + reason);
    };
    std::ifstream stream(_file, std::ios::binary);
    if (!stream)
        throw fail("it cannot be opened");
    const auto number = [](const char* bytes, int size) {
        std::uint32_t value = 0;
        // The last byte is the highest: 44 AC 00 00 in hexadecimal gives 44100.
        for (int index = size - 1; index >= 0; --index)
            value = value << 8 | static_cast<unsigned char>(bytes[index]);
        return value;
    };

    std::array<char, 12> riff{};
    if (!stream.read(riff.data(), riff.size()) || std::memcmp(riff.data(), "RIFF", 4) != 0 ||
        std::memcmp(riff.data() + 8, "WAVE", 4) != 0)
        throw fail("it is not a WAV file");
    Layout layout;
    bool formatRead = false;
    for (std::array<char, 8> chunk{}; stream.read(chunk.data(), chunk.size());)
    {
        const std::uint32_t size = number(chunk.data() + 4, 4);
        if (std::memcmp(chunk.data(), "fmt ", 4) == 0 && size >= 16)
        {
            std::array<char, 16> format{};
            stream.read(format.data(), format.size());
            const std::uint32_t encoding = number(format.data(), 2);
            layout.Channels = int(number(format.data() + 2, 2));
            layout.Rate = int(number(format.data() + 4, 4));
            if (!stream || encoding != 1 || number(format.data() + 14, 2) != 16 || layout.Channels < 1 ||
                layout.Channels > 2 || layout.Rate <= 0)
                throw fail("it is not 16-bit mono or stereo");
            formatRead = true;
            // The 16 bytes already read are taken off. Chunks are padded to an even length, so one
            // of 17 bytes leaves 2 to skip.
            stream.seekg(size - 16 + size % 2, std::ios::cur);
        }
        else if (std::memcmp(chunk.data(), "data", 4) == 0 && formatRead)
        {
            layout.Start = std::uint64_t(stream.tellg());
            stream.seekg(0, std::ios::end);
            const std::uint64_t frame = 2u * layout.Channels;
            // A size that runs past the end of the file is cut to what is there, then to whole
            // frames: 4098 bytes of stereo become 4096.
            layout.Bytes = std::min<std::uint64_t>(size, std::uint64_t(stream.tellg()) - layout.Start) / frame * frame;
            if (layout.Bytes == 0)
                throw fail("it holds no samples");
            return layout;
        }
        else
            stream.seekg(std::streamoff(size) + size % 2, std::ios::cur);
    }
    throw fail("it has no samples");
}

AudioClip::Samples AudioClip::Decode() const
{
    SDL_AudioSpec format;
    Uint8* bytes = nullptr;
    Uint32 size = 0;
    if (!SDL_LoadWAV(_file.c_str(), &format, &bytes, &size))
        throw Utility::FormatException("Cannot read the sound " + _file.string() + ": " + SDL_GetError());
    const std::unique_ptr<Uint8, decltype(&SDL_FreeWAV)> owner(bytes, &SDL_FreeWAV);

    // Anything shorter than one frame is refused here too.
    if (format.format != AUDIO_S16SYS || format.channels > 2 || size < 2u * format.channels)
        throw Utility::FormatException("The sound " + _file.string() + " is not 16-bit mono or stereo");

    Samples samples{format.channels, format.freq, std::vector<std::int16_t>(size / 2)};
    std::memcpy(samples.Data.data(), bytes, samples.Data.size() * 2);
    return samples;
}
}
