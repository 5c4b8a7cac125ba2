#pragma once

#include "engine/assets/Asset.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/text/WorldText.h"

namespace GameEngine
{
class Drop;
}

namespace Game
{
class CameraData;
class DropVisualIdWrapper;

// The label that rises and fades where an enemy dropped something.
class DropWrapper : public Engine::Component
{
public:
    DESCRIBED(DropWrapper);

    // The drop goes back to its pool right afterwards, so nothing of it is kept.
    void Init(const GameEngine::Drop& drop, const DropVisualIdWrapper& visual);

private:
    Engine::Ref<Engine::SpriteRenderer> _spriteRenderer;
    Engine::Ref<Engine::WorldText> _amountText;
    Engine::AssetRef<CameraData> _cameraData;
};
}
