#include "engine/audio/Mixer.h"

#include "engine/audio/AudioClip.h"
#include "utility/Log.h"

#define AL_ALEXT_PROTOTYPES
#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>

#include <algorithm>
#include <map>

namespace Engine
{
struct Mixer::Voice
{
    ALuint Source = 0;
    VoiceId Id = 0;
    VoiceSettings Settings;

    bool IsSounding() const
    {
        ALint state = AL_STOPPED;
        alGetSourcei(Source, AL_SOURCE_STATE, &state);
        return state == AL_PLAYING;
    }
};

// An open device with its voices and the clips that it has been sent.
struct Mixer::Output
{
    ALCdevice* Device = nullptr;
    ALCcontext* Context = nullptr;
    bool Captured = false;
    std::array<Voice, 32> Voices;
    std::map<std::filesystem::path, ALuint> Buffers;

    static std::unique_ptr<Output> Open(ALCdevice* device, const ALCint* attributes)
    {
        if (!device)
            return nullptr;
        auto output = std::make_unique<Output>();
        output->Device = device;
        output->Context = alcCreateContext(device, attributes);
        if (!output->Context || !alcMakeContextCurrent(output->Context))
            return nullptr;
        for (Voice& voice : output->Voices)
            alGenSources(1, &voice.Source);
        return output;
    }

    ~Output()
    {
        if (Context)
        {
            for (const Voice& voice : Voices)
                alDeleteSources(1, &voice.Source);
            for (const auto& [file, buffer] : Buffers)
                alDeleteBuffers(1, &buffer);
            alcMakeContextCurrent(nullptr);
            alcDestroyContext(Context);
        }
        alcCloseDevice(Device);
    }

    // 0 for a clip that cannot be read, which is reported once.
    ALuint BufferOf(const AudioClip& clip)
    {
        const auto [entry, isNew] = Buffers.try_emplace(clip.File(), 0);
        if (!isNew)
            return entry->second;
        try
        {
            const AudioClip::Samples samples = clip.Decode();
            alGenBuffers(1, &entry->second);
            alBufferData(entry->second, samples.Channels == 1 ? AL_FORMAT_MONO16 : AL_FORMAT_STEREO16,
                         samples.Data.data(), static_cast<ALsizei>(samples.Data.size() * 2), samples.Rate);
        }
        catch (const std::exception& error)
        {
            Utility::Log::E(error.what());
        }
        return entry->second;
    }

    // A silent voice if there is one; otherwise the oldest sound that does not loop gives way.
    Voice& FreeVoice()
    {
        return *std::ranges::min_element(Voices, {}, [](const Voice& voice) {
            const bool sounding = voice.IsSounding();
            return std::tuple(sounding, sounding && voice.Settings.Loop, voice.Id);
        });
    }
};

Mixer::Mixer() = default;
Mixer::~Mixer() = default;

Mixer& Mixer::Instance()
{
    // Never destroyed: a scene that is torn down at exit still stops its voices.
    static auto* const mixer = new Mixer;
    return *mixer;
}

bool Mixer::OpenDevice()
{
    Close();
    _output = Output::Open(alcOpenDevice(nullptr), nullptr);
    if (!_output)
        Utility::Log::W("No sound device was found: the game runs silent.");
    return _output != nullptr;
}

bool Mixer::OpenCapture()
{
    constexpr ALCint format[] = {
        ALC_FORMAT_CHANNELS_SOFT, ALC_MONO_SOFT, ALC_FORMAT_TYPE_SOFT, ALC_FLOAT_SOFT, ALC_FREQUENCY, CaptureRate, 0};
    Close();
    _output = Output::Open(alcLoopbackOpenDeviceSOFT(nullptr), format);
    if (_output)
        _output->Captured = true;
    return _output != nullptr;
}

void Mixer::Close()
{
    _output.reset();
}

std::vector<float> Mixer::Capture(float seconds)
{
    std::vector<float> samples(static_cast<std::size_t>(std::max(seconds, 0.f) * CaptureRate));
    if (_output && _output->Captured && !samples.empty())
        alcRenderSamplesSOFT(_output->Device, samples.data(), static_cast<ALCsizei>(samples.size()));
    return samples;
}

void Mixer::SetGain(MixerGroup group, float gain)
{
    _gains.at(static_cast<std::size_t>(group)) = std::clamp(gain, 0.f, 1.f);
    if (_output)
        for (const Voice& voice : _output->Voices)
            Apply(voice);
}

bool Mixer::SetParameter(std::string_view name, float gain)
{
    constexpr std::string_view suffix = "Volume";
    if (!name.ends_with(suffix))
        return false;
    const auto group = Utility::ParseEnum<MixerGroup>(name.substr(0, name.size() - suffix.size()));
    if (group)
        SetGain(*group, gain);
    return group.has_value();
}

Mixer::VoiceId Mixer::Play(const AudioClip& clip, VoiceSettings settings)
{
    const ALuint buffer = _output ? _output->BufferOf(clip) : 0;
    if (buffer == 0)
        return 0;

    Voice& voice = _output->FreeVoice();
    voice.Id = ++_lastVoice;
    voice.Settings = settings;
    alSourceStop(voice.Source);
    alSourcei(voice.Source, AL_BUFFER, static_cast<ALint>(buffer));
    Apply(voice);
    alSourcePlay(voice.Source);
    return voice.Id;
}

void Mixer::Adjust(VoiceId id, VoiceSettings settings)
{
    if (Voice* voice = Find(id))
    {
        voice->Settings = settings;
        Apply(*voice);
    }
}

void Mixer::Stop(VoiceId id)
{
    if (const Voice* voice = Find(id))
        alSourceStop(voice->Source);
}

bool Mixer::IsPlaying(VoiceId id) const
{
    const Voice* voice = Find(id);
    return voice && voice->IsSounding();
}

Mixer::Voice* Mixer::Find(VoiceId id) const
{
    if (!_output || id == 0)
        return nullptr;
    const auto found = std::ranges::find(_output->Voices, id, &Voice::Id);
    return found != _output->Voices.end() ? &*found : nullptr;
}

void Mixer::Apply(const Voice& voice) const
{
    const VoiceSettings& settings = voice.Settings;
    const float groupGain = settings.Group == MixerGroup::Master ? 1 : Gain(settings.Group);
    alSourcef(voice.Source, AL_GAIN, std::max(settings.Volume, 0.f) * groupGain * Gain(MixerGroup::Master));
    alSourcef(voice.Source, AL_PITCH, std::max(settings.Pitch, 0.01f));
    alSourcei(voice.Source, AL_LOOPING, settings.Loop);
}
}
