#pragma once

#include "engine/scene/Component.h"
#include "utility/int2.h"

namespace Engine
{
class Renderer;
}

namespace Game
{
class BoardWrapper;

// The mark on one cell of the path, with the link back to the cell before it. In the template the link is one unit
// long and points left from the mark.
class MatchPoint : public Engine::Component
{
public:
    DESCRIBED(MatchPoint);

    void Init(const BoardWrapper& boardWrapper, Utility::int2 pos);
    void Init(const BoardWrapper& boardWrapper, Utility::int2 pos, Utility::int2 prevPos);

private:
    Engine::Ref<Engine::SceneObject> _linkTransform;
    Engine::Ref<Engine::Renderer> _linkRenderer;
};
}
