#pragma once

#include "battle-scene/pause/IPausable.h"
#include "engine/scene/Component.h"

namespace Game
{
// Holds game time still for as long as anyone wants it so: the player and a conversation may both pause the game, and
// it goes on only when both have let go.
class PauseManager : public Engine::Component
{
public:
    DESCRIBED(PauseManager);

    static inline Engine::Ref<PauseManager> Instanse;

    bool Paused() const { return _isPaused; }
    // One who asks twice must withdraw twice.
    void PauseOnRequest(const IPausable* requester);
    void PauseOffRequest(const IPausable* requester);
    // Takes the present time scale as the one to go back to.
    void TimeScaleUpdate();

    int WakeOrder() const override { return -1000; }

private:
    void Wake() override;

    std::vector<const IPausable*> _requesters; // only compared
    bool _isPaused = false;
    float _previousTimeScale = 1;
};
}
