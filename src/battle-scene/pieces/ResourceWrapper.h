#pragma once

#include "data-assets/base/WindowedDataAsset.h"
#include "engine/assets/Template.h"
#include "engine/scene/Component.h"
#include "engine/tween/Ease.h"
#include "model/battle/core/Ids.h"

namespace Engine
{
class SpriteRenderer;
}

namespace Game
{
class ResourceWrapper;
class ShapeWrapper;

// Makes the resource tokens and sets their flight: a token appears after a delay, rises to a waiting place, stays
// there a moment and flies to its target.
class ResourceData : public Utility::SceneKit::WindowedDataAsset
{
public:
    DESCRIBED(ResourceData);

    float DelayDuration = 0;
    float FlyToWaitDuration = 0;
    float WaitDuration = 0;
    float WaitUpOffset = 0;
    float WaitSpacing = 0;
    float FlyToEndDuration = 0;
    Engine::Ease MoveEase = Engine::Ease::Default;
    Engine::Ease FadeEase = Engine::Ease::Default;

    ResourceWrapper& CreateWrapper() const;

private:
    Engine::Template<ResourceWrapper> _template;
};

// A token that carries a piece's resource to a weapon or a bar. It is only a picture: the model has already delivered.
class ResourceWrapper : public Engine::Component
{
public:
    DESCRIBED(ResourceWrapper);

    void SetData(const ResourceData& data) { Data = &data; }
    // It waits in place `pos` of a row of `count`. An id of 0 stands for the piece's main resource.
    void Init(const ShapeWrapper& shapeWrapper, Engine::Vector3 endPos, int pos, int count, GameEngine::ResourceId id);
    const ResourceData* Data = nullptr;

private:
    void Fly(Engine::Vector3 waitPos, Engine::Vector3 endPos);

    Engine::Ref<Engine::SpriteRenderer> _renderer;
    // The piece it came from.
    Engine::Ref<const ShapeWrapper> _shapeWrapper;
};
}
