#include "engine/audio/AudioClip.h"

#include "engine/platform/Paths.h"

#include <SDL.h>

#include <cstring>
#include <map>
#include <memory>

namespace Engine
{
template <>
const AudioClip& LoadResource<AudioClip>(const std::string& path)
{
    static auto* const clips = new std::map<std::string, AudioClip>;
    return clips->try_emplace(path, Paths::Baked() / (path + ".wav")).first->second;
}

AudioClip::Samples AudioClip::Decode() const
{
    SDL_AudioSpec format;
    Uint8* bytes = nullptr;
    Uint32 size = 0;
    if (!SDL_LoadWAV(_file.c_str(), &format, &bytes, &size))
        throw Utility::FormatException("Cannot read the sound " + _file.string() + ": " + SDL_GetError());
    const std::unique_ptr<Uint8, decltype(&SDL_FreeWAV)> owner(bytes, &SDL_FreeWAV);

    if (format.format != AUDIO_S16SYS || format.channels > 2 || size < 2u * format.channels)
        throw Utility::FormatException("The sound " + _file.string() + " is not 16-bit mono or stereo");

    Samples samples{format.channels, format.freq, std::vector<std::int16_t>(size / 2)};
    std::memcpy(samples.Data.data(), bytes, samples.Data.size() * 2);
    return samples;
}
}
