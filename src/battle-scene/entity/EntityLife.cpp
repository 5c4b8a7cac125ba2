/*
 * Waits out timeLife once, then destroys the object.
 */
#include "battle-scene/entity/EntityLife.h"

#include "engine/assets/ContentFields.h"
#include "engine/async/Wait.h"

namespace Game
{
DESCRIBE(EntityLife)
{
    BASE(Engine::Component);
    FIELDS(timeLife);
}

void EntityLife::StartLife()
{
    // _life stays set, so FirstFrame cannot restart a count begun earlier.
    if (!_life)
        _life = Live();
}

Engine::Routine EntityLife::Live()
{
    co_await Engine::Delay(timeLife);
    Destroy();
}
}
