/*
 * Exposes the sound field and the Play action to content.
 */
#include "app/services/SimpleAudioComponent.h"

#include "engine/assets/ContentFields.h"

namespace Game
{
DESCRIBE(SimpleAudioComponent)
{
    BASE(Engine::Component);
    FIELDS(_simpleAudioRef);
    ACTIONS(Play);
}
}
