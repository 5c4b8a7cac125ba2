/*
 * Holds what the views of map nodes share: placement, fading and the subscription to user updates.
 * Init must come before ScaleUpdate, which needs the panel and the node stored there.
 */
#include "screens/map/nodes/BaseMapNode.h"

#include "app/Bootstrap.h"
#include "engine/assets/ContentFields.h"
#include "screens/map/MapContentPanel.h"
#include "screens/map/MapPanel.h"
#include "ui/animation/RendererGroup.h"

namespace Game
{
using namespace Engine;

DESCRIBE(BaseMapNode)
{
    BASE(Component);
    FIELDS(renderGroup);
}

void BaseMapNode::Init(Game::MapPanel& mapPanel, const MapTree::BaseNode& node, StatePtr nodeState,
                       std::string_view kind)
{
    MapPanel = mapPanel;
    NodeState = std::move(nodeState);
    // Only the address is kept, so the node must outlive this view.
    _posNode = &node;
    Owner().Name = std::string(kind) + " " + node.Name;
    Owner().SetLocalPosition({node.Pos, 0});
}

void BaseMapNode::OnEnable()
{
    Bootstrap::Instance->UserUpdated.Subscribe(this, &BaseMapNode::OnUserUpdate);
}

void BaseMapNode::OnDisable()
{
    // On the way out Bootstrap may already be gone, and then there is nothing to unsubscribe from.
    if (Bootstrap::Instance)
        Bootstrap::Instance->UserUpdated.Unsubscribe(this, &BaseMapNode::OnUserUpdate);
}

void BaseMapNode::FirstFrame()
{
    // Calls the group directly and not the virtual Fade, because EpisodeLink's override would stop
    // its arrows.
    renderGroup->Fade(false, true);
}

void BaseMapNode::Fade(bool isVisible, bool instant)
{
    renderGroup->Fade(isVisible, instant);
}

void BaseMapNode::ScaleUpdate(float mapY)
{
    // Starts from the node's own position each time, so repeated calls do not add up.
    const auto [position, scale] = MapPanel->MapContentPanel().ContentScaleUpdate(mapY, PosNode().Pos);
    Owner().SetLocalPosition({position, 0});
    Owner().SetLocalScale(Vector3(scale));
}

void BaseMapNode::Enlarge(SceneObject& visual, bool isEnlarged)
{
    visual.SetLocalScale(Vector3(isEnlarged ? 1.1f : 1));
}
}
