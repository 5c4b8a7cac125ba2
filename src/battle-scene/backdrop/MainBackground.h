#pragma once

#include "engine/render/Renderer.h"
#include "engine/tween/Tween.h"

namespace Game
{
class BackgroundVisualIdWrapper;

// The picture furthest back, which fades from one place to the next.
class MainBackground : public Engine::Component
{
public:
    DESCRIBED(MainBackground);

    Engine::Renderer& Renderer() const { return *_meshRenderer; }
    // A fade that is still running jumps to its end first.
    void CrossFadeTo(const BackgroundVisualIdWrapper& backgroundData, bool instant);
    void OnCrossUpdate(float value);
    void OnCrossComplete();

private:
    Engine::Ref<Engine::Renderer> _meshRenderer;
    Engine::Tween _anim;
    const BackgroundVisualIdWrapper* _backgroundData = nullptr;
};
}
