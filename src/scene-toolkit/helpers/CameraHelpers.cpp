/*
 * On each update the scaler writes the viewport that Fit works out for the current resolution to
 * the wired camera, and sets the background on a camera of its own object, if there is one.
 */
#include "scene-toolkit/helpers/CameraHelpers.h"

#include "engine/assets/ContentFields.h"
#include "scene-toolkit/Extensions.h"

namespace Utility::SceneKit
{
DESCRIBE(CameraScaler)
{
    BASE(Engine::Component);
    FIELDS(_camera, _aspectRatio, _baseRect, _clear);
}

DESCRIBE(CameraSetter)
{
    BASE(Engine::Component);
    FIELDS(onStart);
}

Engine::Rect CameraScaler::Fit(Engine::Vector2 screenSize) const
{
    const float screen = screenSize.x / screenSize.y;
    // The side with room to spare shrinks: ratio 2 on a 1000 by 1000 screen gives size (1, 0.5)
    // and, with the full base rectangle, corner (0, 0.25).
    const Engine::Vector2 size =
        screen < _aspectRatio ? Engine::Vector2(1, screen / _aspectRatio) : Engine::Vector2(_aspectRatio / screen, 1);
    const Engine::Vector2 corner = (1.f - size) * 0.5f + _baseRect.Min() * size;
    return {corner.x, corner.y, size.x * _baseRect.Width, size.y * _baseRect.Height};
}

void CameraScaler::Update()
{
    _camera->Viewport = Fit(GetResolution());
    if (auto* own = Owner().Get<Engine::Camera>())
        own->ScreenBackground = _clear ? std::optional(_clearColor) : std::nullopt;
}
}
