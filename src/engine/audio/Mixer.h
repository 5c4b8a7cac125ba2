#pragma once

#include "utility/Enum.h"

#include <array>
#include <cstdint>
#include <future>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

namespace Engine
{
class AudioClip;

// Music and Effects both lie under Master.
enum class MixerGroup
{
    Master,
    Music,
    Effects
};
ENUM_NAMES(MixerGroup, Master, Music, Effects)

// Mixes the voices that are sounding and sends them to the sound device. Until it is opened, and on a machine with no
// device, every call is accepted and nothing is heard. The device opens on a thread of its own, while the window and
// the scene load: gains set meanwhile are kept, and whatever needs the device waits for it.
class Mixer
{
public:
    static constexpr int CaptureRate = 44100;

    // Names one playing of a clip. It stays harmless after the sound has ended; 0 is no voice.
    using VoiceId = std::uint64_t;

    struct VoiceSettings
    {
        MixerGroup Group = MixerGroup::Effects;
        float Volume = 1;
        float Pitch = 1;
        bool Loop = false;
    };

    static Mixer& Instance();
    ~Mixer();

    // Starts opening the sound device. Without one, the game runs silent.
    void OpenDevice();
    // Mixes into memory instead, as far as Capture asks. Only starts opening it unless told to wait.
    bool OpenCapture(bool wait = true);
    // Waits for the output that is opening. False if there is none.
    bool IsOpen();
    void Close();
    // The next stretch of the mix, as mono samples at CaptureRate.
    std::vector<float> Capture(float seconds);
    // Keeps long clips, which are read a stretch at a time, fed. Once a frame will do.
    void Update();

    // Gains are linear, from 0 to 1.
    void SetGain(MixerGroup group, float gain);
    float Gain(MixerGroup group) const { return _gains.at(static_cast<std::size_t>(group)); }
    // A group's gain also goes by name, "MasterVolume", "MusicVolume" or "EffectsVolume". Setting a name that no group
    // has is refused with false; reading one gives nothing.
    bool SetFloat(std::string_view name, float value);
    std::optional<float> GetFloat(std::string_view name) const;

    VoiceId Play(const AudioClip& clip, VoiceSettings settings);
    void Adjust(VoiceId voice, VoiceSettings settings);
    void Stop(VoiceId voice);
    bool IsPlaying(VoiceId voice);

private:
    struct Voice;
    struct Output;

    Mixer();
    Voice* Find(VoiceId voice);
    void Apply(const Voice& voice) const;
    // The open output, once it is open, or nothing.
    Output* Ready();

    std::future<std::unique_ptr<Output>> _opening;
    bool _isDevice = false;
    std::unique_ptr<Output> _output;
    std::array<float, 3> _gains{1, 1, 1};
    VoiceId _lastVoice = 0;
};
}
