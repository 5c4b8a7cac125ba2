#pragma once

#include "data-assets/map/MapTreeGraph.h"
#include "engine/scene/Component.h"
#include "ui/Fwd.h"

namespace GameEngine
{
struct UserUpdateEventArgs;
}

namespace Game
{
class MapPanel;
class RendererGroup;

// The view of one node of the map. The map screen creates it, places it in the perspective, and fades it in and out.
class BaseMapNode : public Engine::Component
{
public:
    DESCRIBED(BaseMapNode);

    using StatePtr = std::shared_ptr<MapTree::MapTreeGraph::NodeState>;

    Engine::Ref<Game::MapPanel> MapPanel;
    // Shared with the map screen.
    StatePtr NodeState;

    const MapTree::BaseNode& PosNode() const { return Utility::Require(_posNode, "A map view's node"); }

    virtual void ReInit(StatePtr nodeState) { NodeState = std::move(nodeState); }
    virtual void Fade(bool isVisible, bool instant);
    virtual void SetInteractable(bool interactable) {}
    // `mapY` is how far the board has been scrolled.
    void ScaleUpdate(float mapY);

protected:
    // The object is named `kind`, a blank and the node's name.
    void Init(Game::MapPanel& mapPanel, const MapTree::BaseNode& node, StatePtr nodeState, std::string_view kind);
    virtual void OnUserUpdate(const GameEngine::UserUpdateEventArgs& e) {}

    // The answer of a view to the pointer over it.
    static void Enlarge(Engine::SceneObject& visual, bool isEnlarged);

    Engine::Ref<RendererGroup> renderGroup;

private:
    void OnEnable() override;
    void OnDisable() override;
    void FirstFrame() override;

    const MapTree::BaseNode* _posNode = nullptr;
};
}
