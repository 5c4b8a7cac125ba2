#pragma once

#include "engine/assets/Lazy.h"

#include <cstdint>
#include <filesystem>
#include <vector>

namespace Engine
{
// A sound, baked from its recipe during the build. The samples are read when it is first heard, so a silent game
// never loads any.
class AudioClip
{
public:
    struct Samples
    {
        int Channels = 1;
        int Rate = 0;
        std::vector<std::int16_t> Data; // interleaved
    };

    // Where the samples lie in the file, for reading them a stretch at a time.
    struct Layout
    {
        int Channels = 1;
        int Rate = 0;
        std::uint64_t Start = 0; // in bytes
        std::uint64_t Bytes = 0;
    };

    explicit AudioClip(std::filesystem::path file) : _file(std::move(file)) {}

    const std::filesystem::path& File() const { return _file; }

    // Reads the 16-bit mono or stereo WAV file. Anything else throws, naming the file.
    Samples Decode() const;
    // The same checks, reading only the file's header.
    Layout ReadLayout() const;

private:
    std::filesystem::path _file;
};

template <>
const AudioClip& LoadResource<AudioClip>(const std::string& path);
}
