#pragma once

namespace Game
{
// Whoever may ask for a pause. PauseManager tells one asker from another by this face alone, so that a class can ask
// without its header knowing the manager.
class IPausable
{
protected:
    ~IPausable() = default;
};
}
