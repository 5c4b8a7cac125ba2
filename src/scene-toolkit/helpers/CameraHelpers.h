#pragma once

#include "engine/render/Camera.h"
#include "engine/scene/WiredEvent.h"

namespace Utility::SceneKit
{
// Keeps a camera's view at one aspect ratio, between bars.
class CameraScaler : public Engine::Component
{
public:
    DESCRIBED(CameraScaler);

    // The viewport, in fractions of a screen of that size.
    Engine::Rect Fit(Engine::Vector2 screenSize) const;

private:
    static constexpr Engine::Color _clearColor = Engine::Color::Clear();

    void Update() override;

    Engine::Ref<Engine::Camera> _camera;
    float _aspectRatio = 1.7777778f;
    Engine::Rect _baseRect{0, 0, 1, 1};
    bool _clear = true;
};

using CameraSetEvent = Engine::WiredEvent<Engine::Ref<Engine::Camera>>;

// Hands the main camera to an event in its first frame.
class CameraSetter : public Engine::Component
{
public:
    DESCRIBED(CameraSetter);

    CameraSetEvent onStart;

private:
    void FirstFrame() override { onStart(Engine::Camera::Main()); }
};
}
