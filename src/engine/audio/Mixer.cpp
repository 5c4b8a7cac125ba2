#include "engine/audio/Mixer.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/ClipStream.h"
#include "utility/Log.h"

#define AL_ALEXT_PROTOTYPES
#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>

#include <algorithm>
#include <map>
#include <optional>

namespace Engine
{
namespace
{
// The group whose gain goes by that name.
std::optional<MixerGroup> GroupNamed(std::string_view name)
{
    constexpr std::string_view Suffix = "Volume";
    if (!name.ends_with(Suffix))
        return std::nullopt;
    return Utility::ParseEnum<MixerGroup>(name.substr(0, name.size() - Suffix.size()));
}

// A longer clip streams from its file.
constexpr std::uint64_t LargestWholeClip = 1 << 20;

// Sounds that coincide are turned down together rather than cut off flat, even where the device takes the mix as
// floating point, which the library would otherwise leave to be clipped further on.
constexpr ALCint DeviceSettings[] = {ALC_OUTPUT_LIMITER_SOFT, ALC_TRUE, 0};
constexpr ALCint CaptureFormat[] = {ALC_FORMAT_CHANNELS_SOFT, ALC_MONO_SOFT, ALC_FORMAT_TYPE_SOFT,
                                    ALC_FLOAT_SOFT,           ALC_FREQUENCY, Mixer::CaptureRate,
                                    ALC_OUTPUT_LIMITER_SOFT,  ALC_TRUE,      0};
}

struct Mixer::Voice
{
    ALuint Source = 0;
    VoiceId Id = 0;
    VoiceSettings Settings;
    std::unique_ptr<ClipStream> Streamed;

    bool IsSounding() const
    {
        ALint state = AL_STOPPED;
        alGetSourcei(Source, AL_SOURCE_STATE, &state);
        return state == AL_PLAYING || (Streamed && !Streamed->IsRead());
    }

    // Stops it and lets go of its clip.
    void Release()
    {
        alSourceStop(Source);
        alSourcei(Source, AL_BUFFER, 0);
        Streamed.reset();
    }
};

// An open device with its voices and the clips that it has been sent.
struct Mixer::Output
{
    ALCdevice* Device = nullptr;
    ALCcontext* Context = nullptr;
    bool Captured = false;
    // A clip that is kept whole has a buffer; a long one streams.
    struct Clip
    {
        ALuint Buffer = 0;
        std::optional<AudioClip::Layout> Streamed;
    };

    std::array<Voice, 32> Voices;
    std::map<std::filesystem::path, Clip> Clips;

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
            for (Voice& voice : Voices)
            {
                voice.Release();
                alDeleteSources(1, &voice.Source);
            }
            for (const auto& [file, clip] : Clips)
                alDeleteBuffers(1, &clip.Buffer);
            alcMakeContextCurrent(nullptr);
            alcDestroyContext(Context);
        }
        alcCloseDevice(Device);
    }

    // Neither buffer nor stream for a clip that cannot be read, which is reported once.
    const Clip& Find(const AudioClip& clip)
    {
        const auto [entry, isNew] = Clips.try_emplace(clip.File());
        if (!isNew)
            return entry->second;
        try
        {
            const AudioClip::Layout layout = clip.ReadLayout();
            if (layout.Bytes > LargestWholeClip)
                return entry->second = {.Streamed = layout};
            const AudioClip::Samples samples = clip.Decode();
            alGenBuffers(1, &entry->second.Buffer);
            alBufferData(entry->second.Buffer, SampleFormat(samples.Channels), samples.Data.data(),
                         static_cast<ALsizei>(samples.Data.size() * 2), samples.Rate);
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

void Mixer::OpenDevice()
{
    Close();
    // Its drivers load while the window's do, and nothing waits for them before the first frame.
    _opening = std::async(std::launch::async, [] { return Output::Open(alcOpenDevice(nullptr), DeviceSettings); });
    _isDevice = true;
}

bool Mixer::OpenCapture(bool wait)
{
    Close();
    _opening = std::async(std::launch::async, [] {
        auto output = Output::Open(alcLoopbackOpenDeviceSOFT(nullptr), CaptureFormat);
        if (output)
            output->Captured = true;
        return output;
    });
    _isDevice = false;
    return !wait || IsOpen();
}

bool Mixer::IsOpen()
{
    return Ready() != nullptr;
}

Mixer::Output* Mixer::Ready()
{
    if (_opening.valid())
    {
        // Reported here, on the thread that uses the mixer, which is the one that the log expects.
        _output = _opening.get();
        if (!_output && _isDevice)
            Utility::Log::W("No sound device was found: the game runs silent.");
    }
    return _output.get();
}

void Mixer::Close()
{
    Ready();
    _output.reset();
}

std::vector<float> Mixer::Capture(float seconds)
{
    std::vector<float> samples(static_cast<std::size_t>(std::max(seconds, 0.f) * CaptureRate));
    if (!Ready() || !_output->Captured)
        return samples;
    // In stretches shorter than a stream's buffer, feeding streams between them as frames would.
    constexpr std::size_t stretch = CaptureRate / 10;
    for (std::size_t done = 0; done < samples.size(); done += stretch)
    {
        Update();
        const std::size_t count = std::min(stretch, samples.size() - done);
        alcRenderSamplesSOFT(_output->Device, samples.data() + done, static_cast<ALCsizei>(count));
    }
    return samples;
}

void Mixer::Update()
{
    if (!Ready())
        return;
    for (Voice& voice : _output->Voices)
        if (voice.Streamed)
            voice.Streamed->Feed(voice.Source);
}

void Mixer::SetGain(MixerGroup group, float gain)
{
    _gains.at(static_cast<std::size_t>(group)) = std::clamp(gain, 0.f, 1.f);
    // A device that is still opening has no voices yet: they take the gains as they start.
    if (_output)
        for (const Voice& voice : _output->Voices)
            Apply(voice);
}

bool Mixer::SetFloat(std::string_view name, float value)
{
    const auto group = GroupNamed(name);
    if (group)
        SetGain(*group, value);
    return group.has_value();
}

std::optional<float> Mixer::GetFloat(std::string_view name) const
{
    const auto group = GroupNamed(name);
    return group ? std::optional(Gain(*group)) : std::nullopt;
}

Mixer::VoiceId Mixer::Play(const AudioClip& clip, VoiceSettings settings)
{
    if (!Ready())
        return 0;
    const Output::Clip& found = _output->Find(clip);
    if (found.Buffer == 0 && !found.Streamed)
        return 0;

    Voice& voice = _output->FreeVoice();
    voice.Id = ++_lastVoice;
    voice.Settings = settings;
    voice.Release();
    if (found.Streamed)
    {
        voice.Streamed = std::make_unique<ClipStream>(clip, *found.Streamed, settings.Loop);
        voice.Streamed->Start(voice.Source);
    }
    else
        alSourcei(voice.Source, AL_BUFFER, static_cast<ALint>(found.Buffer));
    Apply(voice);
    alSourcePlay(voice.Source);
    return voice.Id;
}

void Mixer::Adjust(VoiceId id, VoiceSettings settings)
{
    if (Voice* voice = Find(id))
    {
        voice->Settings = settings;
        if (voice->Streamed)
            voice->Streamed->Loop = settings.Loop;
        Apply(*voice);
    }
}

void Mixer::Stop(VoiceId id)
{
    if (Voice* voice = Find(id))
        voice->Release();
}

bool Mixer::IsPlaying(VoiceId id)
{
    const Voice* voice = Find(id);
    return voice && voice->IsSounding();
}

Mixer::Voice* Mixer::Find(VoiceId id)
{
    if (id == 0 || !Ready())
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
    // A stream loops by reading its file again.
    alSourcei(voice.Source, AL_LOOPING, settings.Loop && !voice.Streamed);
}
}
