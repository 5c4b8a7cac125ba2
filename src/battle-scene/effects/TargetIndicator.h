#pragma once

#include "engine/assets/Asset.h"
#include "engine/scene/Constraints.h"

namespace Engine
{
class Camera;
}

namespace Game
{
class CameraRef;

// A camera on a rig that follows the ship's target, for a close-up in a corner of the screen.
class TargetIndicator : public Engine::Component
{
public:
    DESCRIBED(TargetIndicator);

    void SetVisible(bool visible) { Owner().SetActive(visible); }
    void SetPosition(Engine::SceneObject& target);
    // A target of this half-size fills the view.
    void SetScale(float scaleFactor);

private:
    void Wake() override;

    Engine::Ref<Engine::PositionConstraint> _positionConstraint;
    Engine::Ref<Engine::LookAtConstraint> _lookAtConstraint;
    Engine::AssetRef<CameraRef> _lookAtCamera;
    Engine::Ref<Engine::Camera> _camera;
    float _distance = 0;
};
}
