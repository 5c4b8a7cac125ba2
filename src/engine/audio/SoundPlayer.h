#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/audio/Mixer.h"
#include "engine/scene/Component.h"

namespace Engine
{
// Plays its own clip, and any number of one-shot sounds over it, into one group of the mixer.
// Its volume and pitch apply to all that it is sounding.
class SoundPlayer : public Component
{
public:
    DESCRIBED(SoundPlayer);

    Lazy<AudioClip> Clip;
    MixerGroup Group = MixerGroup::Effects;
    bool Loop = false;
    bool PlayOnEnable = false;

    float Volume() const { return _volume; }
    void SetVolume(float volume);
    void SetPitch(float pitch);

    // Its own clip, from the start.
    void Play();
    void PlayOnce(const AudioClip& clip, float volumeScale = 1);
    // The one-shot sounds too.
    void Stop();

private:
    struct OneShot
    {
        Mixer::VoiceId Voice;
        float VolumeScale;
        const AudioClip* Clip;
        std::int64_t Frame;
    };

    void OnEnable() override;
    void Teardown() override { Stop(); }
    void ApplySettings() const;

    float _volume = 1;
    float _pitch = 1;
    Mixer::VoiceId _voice = 0;
    std::vector<OneShot> _oneShots;
};
}
