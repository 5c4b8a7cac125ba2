#pragma once

#include "data-assets/board/ColorWrapper.h"
#include "data-assets/visuals/ShapeVisualIdWrapper.h"

namespace Game
{
// Something that pieces yield and that a weapon, the hull or the shield takes.
class ResourceIdWrapper : public Utility::SceneKit::UIDObjectBase, public Utility::IWrapper<GameEngine::ResourceId>
{
public:
    DESCRIBED(ResourceIdWrapper);

    Engine::AssetRef<ColorWrapper> Color;
    // The piece whose picture stands for the resource.
    Engine::AssetRef<ShapeVisualIdWrapper> DefaultShape;

    GameEngine::ResourceId GetId() const { return GameEngine::ResourceId(Id); }
    GameEngine::ResourceId Unwrap() override { return GetId(); }
};

namespace ResourceIdWrapperExtensions
{
using Game::GetIdSafe;
}
}
