#pragma once

#include "data-assets/base/UIDObjectBase.h"
#include "engine/assets/Asset.h"
#include "engine/assets/Lazy.h"
#include "model/battle/core/Ids.h"
#include "utility/Enum.h"
#include "utility/IWrapper.h"

namespace Engine
{
class AudioClip;
}

namespace Game
{
// A sound of the game. Views play it directly, and the model by its id.
class AudioRef : public Utility::SceneKit::UIDObjectBase, public Utility::IWrapper<GameEngine::AudioId>
{
public:
    DESCRIBED(AudioRef);

    enum class PlayableAudioGroup
    {
        Music,
        MusicEffect,
        Effects
    };

    struct Sound
    {
        Engine::Lazy<Engine::AudioClip> Clip;
        float Volume = 0;
    };

    // Whoever owns the speakers sets this. Without it, as on the server, nothing sounds.
    static inline std::function<void(PlayableAudioGroup group, const Sound& sound, std::optional<float> pitch)> Output;

    PlayableAudioGroup AudioGroup = PlayableAudioGroup::Effects;
    float Volume = 1;

    // Lets the model play sounds by their ids.
    static void InstallModelHooks();

    GameEngine::AudioId GetId() const { return GameEngine::AudioId(Id); }
    GameEngine::AudioId Unwrap() override { return GetId(); }
    virtual Sound GetAudioClip() const = 0;
    virtual void Play() const;
    // For effects only.
    virtual void PlayPitch(float pitch) const;
};
ENUM_NAMES(AudioRef::PlayableAudioGroup, Music, MusicEffect, Effects)

namespace AudioRefExtensions
{
// 0 for an empty reference. A reference to a sound that has been unloaded since is not caught here.
inline int GetIdSafe(const Engine::AssetRef<AudioRef>& audioRef)
{
    return audioRef ? audioRef->Id : 0;
}
}

class SimpleAudioRef : public AudioRef
{
public:
    DESCRIBED(SimpleAudioRef);

    Engine::Lazy<Engine::AudioClip> AudioClip;

    Sound GetAudioClip() const override { return {AudioClip, Volume}; }
};

// Silence, for a field that must name a sound.
class DummyAudio : public AudioRef
{
public:
    DESCRIBED(DummyAudio);

    Sound GetAudioClip() const override { return {}; }
};
}
