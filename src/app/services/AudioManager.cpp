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
constexpr const char* MUSIC_MUTED_KEY = "AUDIO_MUSIC_MUTED";
constexpr const char* MUSIC_VOLUME_KEY = "AUDIO_MUSIC_VOLUME";
constexpr const char* EFFECTS_MUTED_KEY = "AUDIO_EFFECTS_MUTED";
constexpr const char* EFFECTS_VOLUME_KEY = "AUDIO_EFFECTS_VOLUME";

struct StoredGroup
{
    Engine::MixerGroup Group;
    const char* MutedKey;
    const char* VolumeKey;
};

constexpr StoredGroup StoredGroups[] = {{Music, MUSIC_MUTED_KEY, MUSIC_VOLUME_KEY},
                                        {Effects, EFFECTS_MUTED_KEY, EFFECTS_VOLUME_KEY}};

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

std::array<AudioManager::Setting, 3> AudioManager::_settings{{{false, 1}, {false, FirstVolume}, {false, FirstVolume}}};

DESCRIBE(AudioManager)
{
    BASE(Engine::Component);
    FIELDS(mMusicSource, mMusicEffectsSource, mEffectsSource, mPitchEffectsSource, _tapSound, mSoundMapping,
           mMusicAnimation);
}

void AudioManager::Wake()
{
    mInstance = this;
    *SettingOf(Master) = {false, 1};
    const SettingsStore& store = SettingsStore::Instance();
    for (const auto& [group, mutedKey, volumeKey] : StoredGroups)
        *SettingOf(group) = {store.GetInt(mutedKey) == 1, store.GetFloat(volumeKey, FirstVolume)};

    FadePanel::SetVolume = SetVolume;
    AudioRef::Output = Route;
    AudioRef::InstallModelHooks();
    Engine::Control::AnyTapped.Subscribe(this, &AudioManager::OnTap);
}

void AudioManager::Teardown()
{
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

AudioManager::Setting* AudioManager::SettingOf(AudioGroup audioGroup)
{
    const auto index = static_cast<std::size_t>(audioGroup);
    return index < _settings.size() ? &_settings[index] : nullptr;
}

bool AudioManager::GetMuted(AudioGroup audioGroup)
{
    return SettingOf(audioGroup) && SettingOf(audioGroup)->Muted;
}

float AudioManager::GetVolume(AudioGroup audioGroup)
{
    return SettingOf(audioGroup) ? SettingOf(audioGroup)->Volume : 0;
}

void AudioManager::SetMuted(AudioGroup audioGroup, bool value)
{
    if (Setting* setting = SettingOf(audioGroup))
        setting->Muted = value;
    Instance().UpdateVolume();
}

void AudioManager::SetVolume(AudioGroup audioGroup, float value)
{
    if (Setting* setting = SettingOf(audioGroup))
        setting->Volume = value;
    Instance().UpdateVolume();
}

void AudioManager::UpdateVolume() const
{
    for (const AudioGroup group : {Master, Music, Effects})
        Engine::Mixer::Instance().SetGain(group, ConvertVolume(GetMuted(group) ? 0 : GetVolume(group)));
}

float AudioManager::ConvertVolume(float value) const
{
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
    if (mMusicAnimation.Completed())
        OnFadeCompleted();
    mMusicSource->SetVolume(mMusicAnimation.CurrentValue());
}

void AudioManager::OnFadeCompleted()
{
    const bool fadedOut = mMusicAnimation.TargetValue() == 0;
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
