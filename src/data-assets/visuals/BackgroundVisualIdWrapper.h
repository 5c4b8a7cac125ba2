#pragma once

#include "data-assets/visuals/VisualIdWrapper.h"
#include "engine/math/Rect.h"
#include "engine/tween/Gradient.h"

namespace Game
{
// The backdrop of a place in space: its picture and its star.
class BackgroundVisualIdWrapper : public VisualIdWrapper
{
public:
    DESCRIBED(BackgroundVisualIdWrapper);

    bool StarEnabled = false;
    float StarScale = 0;
    Engine::Lazy<Engine::Sprite> StarSprite;
    bool StarCoronaEnabled = false;
    float StarCoronaScale = 0;
    Engine::Color StarCoronaColor;
    Engine::Gradient StarCoronaGradient;
    Engine::Lazy<Engine::Sprite> MainBackgroundTexture;
    Engine::Rect BackgroundScaleOffset{0, 0, 1, 1};
};
}
