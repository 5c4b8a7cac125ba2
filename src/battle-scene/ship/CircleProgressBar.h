#pragma once

#include "engine/scene/Component.h"
#include "engine/tween/Tween.h"

namespace Engine
{
class Image;
}

namespace Game
{
// A ring that fills clockwise. The whole ring is always drawn, and an overlay covers the part that is still missing.
class CircleProgressBar : public Engine::Component
{
public:
    DESCRIBED(CircleProgressBar);

    float Duration = 0;
    Engine::Ease Ease = Engine::Ease::Default;

    Engine::Image& Fill() const;
    // Holds whatever pictures the ring's user adds.
    Engine::SceneObject& Additional() const { return *_additional; }
    Engine::Image& Overlay() const;

    float Progress() const;
    // At once, leaving a running change to go on.
    void SetProgress(float progress) { Show(progress); }
    // A change that is still running jumps to its end first, and calls its own callback.
    void SetProgress(float progress, bool instant, std::function<void()> callback = {});

private:
    void Show(float progress);

    Engine::Ref<Engine::Image> _fill;
    Engine::Ref<Engine::SceneObject> _additional;
    Engine::Ref<Engine::Image> _overlay;
    Engine::Tween _anim;
};
}
