/*
 * Keeps a mute flag and a volume for each mixer group, and changes the music by fading. Waking
 * reads the stored settings and installs the hooks through which AudioRef, FadePanel and taps on
 * controls reach the static methods; playing a sound or changing a setting goes through mInstance,
 * so it needs a manager that has woken. The setters write a static field and push all groups to
 * the mixer through UpdateVolume. A music request only notes the next clip and starts a fade to 0;
 * Update runs the fade, and OnFadeCompleted swaps the clip and fades back to 1.
 */
#include "app/services/AudioManager.h"

#include "data-assets/audio/AudioRef.h"
#include "engine/assets/ContentFields.h"
#include "engine/audio/AudioClip.h"
#include "engine/platform/SettingsStore.h"
#include "engine/scene/Time.h"
#include "engine/widgets/Control.h"
#include "ui/panels/FadePanel.h"

namespace Game
{
using Engine::SettingsStore;
using enum Engine::MixerGroup;

namespace
{
constexpr float FirstVolume = 0.5f;
constexpr const char* MUSIC_MUTED_KEY = AudioManager::MUSIC_MUTED_KEY;
constexpr const char* MUSIC_VOLUME_KEY = AudioManager::MUSIC_VOLUME_KEY;
constexpr const char* EFFECTS_MUTED_KEY = AudioManager::EFFECTS_MUTED_KEY;
constexpr const char* EFFECTS_VOLUME_KEY = AudioManager::EFFECTS_VOLUME_KEY;
constexpr const char* MIXER_MASTER_VOLUME_KEY = AudioManager::MIXER_MASTER_VOLUME_KEY;
constexpr const char* MIXER_MUSIC_VOLUME_KEY = AudioManager::MIXER_MUSIC_VOLUME_KEY;
constexpr const char* MIXER_EFFECTS_VOLUME_KEY = AudioManager::MIXER_EFFECTS_VOLUME_KEY;

struct StoredGroup
{
    Engine::MixerGroup Group;
    const char* MutedKey;
    const char* VolumeKey;
};

constexpr StoredGroup StoredGroups[] = {{Music, MUSIC_MUTED_KEY, MUSIC_VOLUME_KEY},
                                        {Effects, EFFECTS_MUTED_KEY, EFFECTS_VOLUME_KEY}};

struct MixedGroup
{
    Engine::MixerGroup Group;
    const char* Parameter;
};

constexpr MixedGroup MixedGroups[] = {
    {Master, MIXER_MASTER_VOLUME_KEY}, {Music, MIXER_MUSIC_VOLUME_KEY}, {Effects, MIXER_EFFECTS_VOLUME_KEY}};

// The pitch counts only for sounds outside the two music groups. Music is passed without the
// sound's volume, because the fade sets the music player's volume.
void Route(AudioRef::PlayableAudioGroup group, const AudioRef::Sound& sound, std::optional<float> pitch)
{
    if (group == AudioRef::PlayableAudioGroup::Music)
        AudioManager::PlayMusic(sound.Clip);
    else if (group == AudioRef::PlayableAudioGroup::MusicEffect)
        AudioManager::PlayMusicEffect(sound.Clip, sound.Volume);
    else if (pitch)
        AudioManager::PlayPitchEffect(sound.Clip, *pitch, sound.Volume);
    else
        AudioManager::PlayEffect(sound.Clip, sound.Volume);
}
}

DESCRIBE(AudioManager)
{
    BASE(Engine::Component);
    FIELDS(mMusicSource, mMusicEffectsSource, mEffectsSource, mPitchEffectsSource, _tapSound, mSoundMapping,
           mMusicAnimation);
}

void AudioManager::Wake()
{
    mInstance = this;
    // Master is not read from the store and its fields are static, so they are reset here;
    // otherwise a mute would carry over from the last scene.
    mMasterMuted = false;
    mMaserVolume = 1;
    const SettingsStore& store = SettingsStore::Instance();
    // Save writes the flag as 1 or 0, and only 1 reads back as muted. The pointers need no check,
    // since the table holds only groups that MutedOf and VolumeOf know.
    for (const auto& [group, mutedKey, volumeKey] : StoredGroups)
    {
        *MutedOf(group) = store.GetInt(mutedKey) == 1;
        *VolumeOf(group) = store.GetFloat(volumeKey, FirstVolume);
    }

    FadePanel::SetVolume = SetVolume;
    AudioRef::Output = Route;
    AudioRef::InstallModelHooks();
    Engine::Control::AnyTapped.Subscribe(this, &AudioManager::OnTap);
}

void AudioManager::Teardown()
{
    // Route and SetVolume end in Instance(), so the hooks must not outlast this component.
    AudioRef::Output = nullptr;
    FadePanel::SetVolume = nullptr;
}

void AudioManager::Save()
{
    for (const auto& [group, mutedKey, volumeKey] : StoredGroups)
    {
        SettingsStore::Instance().SetInt(mutedKey, GetMuted(group));
        SettingsStore::Instance().SetFloat(volumeKey, GetVolume(group));
    }
}

bool* AudioManager::MutedOf(AudioGroup audioGroup)
{
    switch (audioGroup)
    {
    case Master: return &mMasterMuted;
    case Music: return &mMusicMuted;
    case Effects: return &mEffectsMuted;
    }
    return nullptr;
}

float* AudioManager::VolumeOf(AudioGroup audioGroup)
{
    switch (audioGroup)
    {
    case Master: return &mMaserVolume;
    case Music: return &mMusicVolume;
    case Effects: return &mEffectsVolume;
    }
    return nullptr;
}

bool AudioManager::GetMuted(AudioGroup audioGroup)
{
    const bool* muted = MutedOf(audioGroup);
    return muted && *muted;
}

// A value that names no group reads as volume 0 here and as not muted in GetMuted.
float AudioManager::GetVolume(AudioGroup audioGroup)
{
    const float* volume = VolumeOf(audioGroup);
    return volume ? *volume : 0;
}

void AudioManager::SetMuted(AudioGroup audioGroup, bool value)
{
    if (bool* muted = MutedOf(audioGroup))
        *muted = value;
    Instance().UpdateVolume();
}

void AudioManager::SetVolume(AudioGroup audioGroup, float value)
{
    if (float* volume = VolumeOf(audioGroup))
        *volume = value;
    Instance().UpdateVolume();
}

void AudioManager::UpdateVolume() const
{
    // Muting sends 0 through the same curve and leaves the volume field alone, so unmuting brings
    // the old volume back.
    for (const auto& [group, parameter] : MixedGroups)
        mAudioMixer->SetFloat(parameter, ConvertVolume(GetMuted(group) ? 0 : GetVolume(group)));
}

float AudioManager::ConvertVolume(float value) const
{
    // A stored 1.3 is evaluated as 1 and -0.2 as 0, so the curve is asked only about its intended
    // range.
    return mSoundMapping.Evaluate(std::clamp(value, 0.f, 1.f));
}

void AudioManager::PlayEffect(const Clip& clip, float volumeScale)
{
    Instance().mEffectsSource->PlayOnce(*clip, volumeScale);
}

void AudioManager::PlayMusicEffect(const Clip& clip, float volumeScale)
{
    Instance().mMusicEffectsSource->PlayOnce(*clip, volumeScale);
}

void AudioManager::PlayPitchEffect(const Clip& clip, float pitch, float volumeScale)
{
    Instance().mPitchEffectsSource->SetPitch(pitch);
    Instance().mPitchEffectsSource->PlayOnce(*clip, volumeScale);
}

void AudioManager::StatMusicIns(const Clip& clip)
{
    if (mMusicSource->Clip != clip)
        FadeOutFor(clip);
}

void AudioManager::FadeOutFor(const Clip& next)
{
    // A request made during a fade-out replaces the clip noted before it, so the last one wins. An
    // empty clip means silence afterwards.
    mTartgetClip = next;
    mMusicAnimation.SetTarget(0);
    mRunMusicAnimation = true;
}

void AudioManager::Update()
{
    if (!mRunMusicAnimation)
        return;
    // In real time, so that a pause does not hold a fade half-way.
    mMusicAnimation.Update(Engine::Time::RealDelta());
    // Completion is handled before the volume is written, so a clip that has just been swapped in
    // gets its volume in the same frame.
    if (mMusicAnimation.Completed())
        OnFadeCompleted();
    mMusicSource->SetVolume(mMusicAnimation.CurrentValue());
}

void AudioManager::OnFadeCompleted()
{
    const bool fadedOut = mMusicAnimation.TargetValue() == 0;
    // The animation goes on only when a fade-out has a clip to follow it; after a fade-in, or a
    // fade-out to silence, Update goes idle.
    mRunMusicAnimation = fadedOut && mTartgetClip;
    if (!fadedOut)
        return;
    mMusicSource->Stop();
    mMusicSource->Clip = mTartgetClip;
    if (!mTartgetClip)
        return;
    mMusicSource->Play();
    mMusicAnimation.SetTarget(1);
}
}
