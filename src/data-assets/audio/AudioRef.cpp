/*
 * Carries a sound from an asset, or from a model's id, to whatever Output is set to. Both ways of
 * playing stay silent when the sound has no clip or Output is empty.
 */
#include "data-assets/audio/AudioRef.h"

#include "engine/assets/ContentFields.h"
#include "utility/Log.h"

namespace Game
{
using namespace Engine;
using GameEngine::AudioId;

DESCRIBE(AudioRef)
{
    BASE(Utility::SceneKit::UIDObjectBase);
    FIELDS(AudioGroup, Volume);
}

DESCRIBE(SimpleAudioRef)
{
    BASE(AudioRef);
    FIELDS(AudioClip);
}

DESCRIBE(DummyAudio)
{
    BASE(AudioRef);
}

// The model knows only ids, so these hooks look the asset up at each call. An id that leads to no
// sound is passed over in silence.
void AudioRef::InstallModelHooks()
{
    AudioId::PlayImplementation = [](AudioId id) {
        if (const auto* audio = Find<AudioRef>(id))
            audio->Play();
    };
    AudioId::PlayPitchImplemetation = [](AudioId id, float pitch) {
        if (const auto* audio = Find<AudioRef>(id))
            audio->PlayPitch(pitch);
    };
}

void AudioRef::Play() const
{
    // Only the three groups have a player; a value that no asset should carry plays nothing.
    const bool known = AudioGroup == PlayableAudioGroup::Music || AudioGroup == PlayableAudioGroup::MusicEffect ||
                       AudioGroup == PlayableAudioGroup::Effects;
    // Output is tested because calling an empty std::function throws.
    if (const Sound sound = GetAudioClip(); sound.Clip && known && Output)
        Output(AudioGroup, sound, std::nullopt);
}

void AudioRef::PlayPitch(float pitch) const
{
    const Sound sound = GetAudioClip();
    // This comes before the group check, so a sound without a clip, such as DummyAudio, logs no
    // error whatever its group.
    if (!sound.Clip)
        return;
    if (AudioGroup != PlayableAudioGroup::Effects)
        Utility::Log::E("PlayPitch only supports PlayableAudioGroup.Effects");
    else if (Output)
        Output(AudioGroup, sound, pitch);
}
}
