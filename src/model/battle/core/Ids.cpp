/*
 * Describes the single number of each id for JSON and passes sounds to the installed hooks;
 * without a hook, playing a sound does nothing.
 */
#include "model/battle/core/Ids.h"

#include "utility/json/Fields.h"

namespace GameEngine
{
DESCRIBE(MatchId)
{
    FIELD(Id);
}

DESCRIBE(ResourceId)
{
    FIELD(Id);
}

DESCRIBE(VisualId)
{
    FIELD(Id);
}

DESCRIBE(AudioId)
{
    FIELD(Id);
}

DESCRIBE(ShieldFrameId)
{
    FIELD(Id);
}

DESCRIBE(WeaponSlotId)
{
    FIELD(Id);
}

void AudioId::Play() const
{
    if (PlayImplementation)
        PlayImplementation(*this);
}

void AudioId::PlayPitch(float pitch) const
{
    if (PlayPitchImplemetation)
        PlayPitchImplemetation(*this, pitch);
}
}
