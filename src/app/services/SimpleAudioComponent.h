#pragma once

#include "data-assets/audio/AudioRef.h"
#include "engine/scene/Component.h"

namespace Game
{
// Plays one sound when it is told to, by code or by an event wired in content.
class SimpleAudioComponent : public Engine::Component
{
public:
    DESCRIBED(SimpleAudioComponent);

    void Play() const { _simpleAudioRef->Play(); }

private:
    Engine::AssetRef<AudioRef> _simpleAudioRef;
};
}
