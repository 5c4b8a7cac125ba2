#pragma once

#include "engine/audio/SoundPlayer.h"
#include "engine/scene/Ref.h"
#include "engine/tween/Curve.h"
#include "scene-toolkit/animations/SimpleAnimation.h"

namespace Game
{
// Plays the music, fading from one piece to the next, and the sound effects; and keeps the player's volumes.
class AudioManager : public Engine::Component
{
public:
    DESCRIBED(AudioManager);

    using AudioGroup = Engine::MixerGroup;
    using Clip = Engine::Lazy<Engine::AudioClip>;

    // Where the settings are stored, and the mixer parameters that they drive.
    static constexpr const char* MUSIC_MUTED_KEY = "AUDIO_MUSIC_MUTED";
    static constexpr const char* MUSIC_VOLUME_KEY = "AUDIO_MUSIC_VOLUME";
    static constexpr const char* EFFECTS_MUTED_KEY = "AUDIO_EFFECTS_MUTED";
    static constexpr const char* EFFECTS_VOLUME_KEY = "AUDIO_EFFECTS_VOLUME";
    static constexpr const char* MIXER_MASTER_VOLUME_KEY = "MasterVolume";
    static constexpr const char* MIXER_MUSIC_VOLUME_KEY = "MusicVolume";
    static constexpr const char* MIXER_EFFECTS_VOLUME_KEY = "EffectsVolume";

    // Asking for the piece that is playing changes nothing.
    static void PlayMusic(const Clip& clip) { Instance().StatMusicIns(clip); }
    static void StopMusic() { Instance().StopMusicIns(); }
    static void PlayEffect(const Clip& clip, float volumeScale = 1);
    static void PlayMusicEffect(const Clip& clip, float volumeScale = 1);
    // The pitch also bends the earlier sounds of this kind that are still ringing.
    static void PlayPitchEffect(const Clip& clip, float pitch, float volumeScale = 1);

    static bool GetMuted(AudioGroup audioGroup);
    static void SetMuted(AudioGroup audioGroup, bool value);
    // From 0 to 1. It is clamped only when it is applied.
    static float GetVolume(AudioGroup audioGroup);
    static void SetVolume(AudioGroup audioGroup, float value);
    // Into the settings store, which the caller flushes. Master is not kept.
    static void Save();

    // What the static music calls forward to.
    void StatMusicIns(const Clip& clip);
    void StopMusicIns() { FadeOutFor({}); }
    // Pushes the settings into the mixer.
    void UpdateVolume() const;
    // A volume from 0 to 1 as the mixer's parameter value.
    float ConvertVolume(float value) const;

    // Whatever wakes in the scene may ask for the volumes.
    int WakeOrder() const override { return -1000; }

private:
    static AudioManager& Instance() { return *mInstance; }
    // The group's field, or nothing for a value that names no group.
    static bool* MutedOf(AudioGroup audioGroup);
    static float* VolumeOf(AudioGroup audioGroup);

    void Wake() override;
    void FirstFrame() override { UpdateVolume(); }
    void Teardown() override;
    void Update() override;

    void FadeOutFor(const Clip& next);
    void OnFadeCompleted();
    void OnTap() { PlayEffect(_tapSound); }

    static inline Engine::Ref<AudioManager> mInstance;

    Engine::Ref<Engine::SoundPlayer> mMusicSource;
    Engine::Ref<Engine::SoundPlayer> mMusicEffectsSource;
    Engine::Ref<Engine::SoundPlayer> mEffectsSource;
    Engine::Ref<Engine::SoundPlayer> mPitchEffectsSource;
    // Of every control that is tapped.
    Clip _tapSound;
    // From a volume to the mixer's gain.
    Engine::Curve mSoundMapping;
    // The music player's volume.
    Utility::SceneKit::SimpleAnimationLinearFloat mMusicAnimation;

    bool mRunMusicAnimation = false;
    Engine::Mixer* mAudioMixer = &Engine::Mixer::Instance();
    // What follows the current fade-out.
    Clip mTartgetClip;

    // Static, so that the application root can still save them while the scene is being taken down.
    static inline bool mEffectsMuted = false;
    static inline bool mMusicMuted = false;
    static inline bool mMasterMuted = false;
    static inline float mMaserVolume = 1;
    static inline float mEffectsVolume = 0.5f;
    static inline float mMusicVolume = 0.5f;
};
}
