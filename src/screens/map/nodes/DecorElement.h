#pragma once

#include "screens/map/nodes/BaseMapNode.h"

namespace Game
{
// Scenery: a planet or a wreck that scrolls with the map.
class DecorElement : public BaseMapNode
{
public:
    DESCRIBED(DecorElement);

    void Init(Game::MapPanel& panel, MapTree::DecorNode& decorNode, StatePtr nodeState)
    {
        BaseMapNode::Init(panel, decorNode, std::move(nodeState), "Decor");
    }
};
}
