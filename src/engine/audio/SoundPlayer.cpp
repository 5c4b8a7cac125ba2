/*
 * Turns a component's settings into mixer voices. The clip of its own has one voice, replaced at
 * each Play, while one-shot sounds are kept in a list, so that later changes of volume and pitch
 * reach them as well. Ended one-shots are dropped from the list when the next one is played.
 */
#include "engine/audio/SoundPlayer.h"

#include "engine/assets/ContentFields.h"
#include "engine/scene/Time.h"

namespace Engine
{
DESCRIBE(SoundPlayer)
{
    BASE(Component);
    FIELDS(Clip, Group, Loop, PlayOnEnable);
    FIELD(_volume).Named("Volume");
    FIELD(_pitch).Named("Pitch");
}

void SoundPlayer::SetVolume(float volume)
{
    _volume = volume;
    ApplySettings();
}

void SoundPlayer::SetPitch(float pitch)
{
    _pitch = pitch;
    ApplySettings();
}

void SoundPlayer::OnEnable()
{
    if (PlayOnEnable)
        Play();
}

void SoundPlayer::Play()
{
    Mixer::Instance().Stop(_voice);
    _voice = Clip ? Mixer::Instance().Play(*Clip, {Group, _volume, _pitch, Loop}) : 0;
}

void SoundPlayer::PlayOnce(const AudioClip& clip, float volumeScale)
{
    Mixer& mixer = Mixer::Instance();
    std::erase_if(_oneShots, [&](const OneShot& shot) { return !mixer.IsPlaying(shot.Voice); });

    // A dozen pieces bursting in one frame would add up, in phase, to one sound twelve times as loud.
    const auto isTwin = [&](const OneShot& shot) { return shot.Clip == &clip && shot.Frame == Time::FrameCount(); };
    // The same clip started twice in one frame sounds once, at the first call's volume; another
    // clip, or a later frame, adds a voice.
    if (std::ranges::none_of(_oneShots, isTwin))
        _oneShots.push_back(
            {mixer.Play(clip, {Group, _volume * volumeScale, _pitch}), volumeScale, &clip, Time::FrameCount()});
}

void SoundPlayer::Stop()
{
    // The voices are forgotten as they are stopped, so stopping again does nothing.
    Mixer::Instance().Stop(std::exchange(_voice, 0));
    for (const OneShot& shot : std::exchange(_oneShots, {}))
        Mixer::Instance().Stop(shot.Voice);
}

void SoundPlayer::ApplySettings() const
{
    Mixer::Instance().Adjust(_voice, {Group, _volume, _pitch, Loop});
    for (const OneShot& shot : _oneShots)
        Mixer::Instance().Adjust(shot.Voice, {Group, _volume * shot.VolumeScale, _pitch});
}
}
