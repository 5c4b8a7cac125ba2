#pragma once

#include "engine/widgets/Widget.h"

namespace Game
{
// Stops the pointer and draws nothing.
class NoDrawingGraphic : public Engine::Graphic
{
public:
    DESCRIBED(NoDrawingGraphic);

    NoDrawingGraphic() { Blocks = true; }
};

// A blocker with a hole.
class MaskRaycastGraphic : public NoDrawingGraphic
{
public:
    DESCRIBED(MaskRaycastGraphic);

    Engine::Ref<Engine::Box> Rect;

    bool Raycast(Engine::Vector3 worldPoint) const override;
};

// Passes a control's pressed and disabled tints on to several graphics.
class ProxyGraphic : public NoDrawingGraphic
{
public:
    DESCRIBED(ProxyGraphic);

    void CrossFadeColor(Engine::Color target, float duration, bool ignoreTimeScale, bool useAlpha,
                        bool useRGB) override;

private:
    std::vector<Engine::Ref<Engine::Graphic>> _targetGraphics;
};
}
