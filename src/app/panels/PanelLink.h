#pragma once

#include "engine/async/Task.h"
#include "engine/scene/Component.h"
#include "ui/Refs.h"

namespace Game
{
// Lets a button open a panel over the current one, or close the current one again.
class PanelLink : public Engine::Component
{
public:
    DESCRIBED(PanelLink);

    void Open() { Follow(false); }
    void Close() { Follow(true); }

private:
    Engine::Task<> Follow(bool back);

    Engine::AssetRef<GenericPanelRef> _panel;
};
}
