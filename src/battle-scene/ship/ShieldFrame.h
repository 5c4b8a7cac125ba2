#pragma once

#include "engine/assets/Asset.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace GameEngine
{
class ShieldStats;
}

namespace Game
{
class ShieldFrameIdWrapper;
class ShieldVisual;

// The place of the shield on the ship's picture. While it is enabled, its id leads to it.
class ShieldFrame : public Engine::Component
{
public:
    DESCRIBED(ShieldFrame);

    // Logs an error and gives null when no frame has that id on screen.
    static ShieldFrame* ActiveFor(const ShieldFrameIdWrapper& frameId);

    Engine::Ref<ShieldVisual> ActiveVisual;

    // A shield without a look leaves ActiveVisual as it was.
    Engine::Ref<ShieldVisual> CreateVisual(const GameEngine::ShieldStats& stats);

private:
    void OnEnable() override;
    void OnDisable() override;

    Engine::AssetRef<ShieldFrameIdWrapper> _slotId;
};
}
