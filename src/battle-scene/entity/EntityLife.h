#pragma once

#include "engine/async/Task.h"
#include "engine/scene/Component.h"

namespace Game
{
// Destroys its object after a fixed span of game time.
class EntityLife : public Engine::Component
{
public:
    DESCRIBED(EntityLife);

    float timeLife = 0;

    // The count starts with the first frame, or earlier with this call. Only the first start counts.
    void StartLife();
    void Destroy() { Owner().Destroy(); }

private:
    void FirstFrame() override { StartLife(); }
    Engine::Routine Live();

    std::optional<Engine::Routine> _life;
};
}
