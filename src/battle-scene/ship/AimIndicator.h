#pragma once

#include "data-assets/base/WindowedDataAsset.h"
#include "engine/assets/Template.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Curve.h"

namespace Game
{
class CameraData;
class TargetIndicator;

class AimIndicatorData : public Utility::SceneKit::WindowedDataAsset
{
public:
    DESCRIBED(AimIndicatorData);

    // From a target's distance to its size in the flat world, for each unit of its size in space.
    Engine::Curve ScaleDistanse;
    float ClickColliderScale = 0;
    bool TargetIndicatorEnabled = false;
    Engine::Template<TargetIndicator> TargetIndicatorTemplate;

    float GetAimScale(float distance) const { return ScaleDistanse.Evaluate(distance); }
    // Undoes the perspective, so that a far target is as easy to tap as a near one.
    Engine::Vector3 GetClickColliderScale(float distance) const;
};

// The corner brackets around the ship's target, and the close-up of it.
class AimIndicator : public Engine::Component
{
public:
    DESCRIBED(AimIndicator);

    struct Corner
    {
        DESCRIBED(Corner);

        Engine::Ref<Engine::SpriteRenderer> Renderer;
        Engine::Vector2 Scale{0}; // where it stands around a target of size 1
    };

    void SetPosition(Engine::SceneObject& entity);
    void SetScale(float distance, float scale);
    void SetVisible(bool visible);
    // All three, for an object in space whose half-size is `scale`.
    void Frame(Engine::SceneObject& entity, float scale);

private:
    void Wake() override;
    void Teardown() override;

    Engine::AssetRef<AimIndicatorData> _data;
    Engine::AssetRef<CameraData> _cameraData;
    Engine::Ref<TargetIndicator> _targetIndicator;
    std::vector<Corner> _corners;
};

// A view that places the brackets on itself.
class IAimIndicatorController
{
public:
    virtual void ContolIndicator(AimIndicator& aimIndicator) = 0;

protected:
    ~IAimIndicatorController() = default;
};
}
