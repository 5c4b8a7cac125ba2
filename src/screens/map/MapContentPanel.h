#pragma once

#include "engine/assets/Asset.h"
#include "engine/input/PointerHandlers.h"
#include "engine/scene/Component.h"

namespace Engine
{
class Collider;
}

namespace MapTree
{
class BaseNode;
}

namespace Game
{
class MapPanel;
class MapPanelData;
class TutorialManager;

// The board on which the map's nodes stand. It follows drags, glides on after them, and stays between the episode's
// entry and exit. It also fakes the perspective: the higher up the screen a node is, the smaller it is and the nearer
// to the middle.
class MapContentPanel : public Engine::Component, public Engine::IPointerHandler
{
public:
    DESCRIBED(MapContentPanel);

    struct Placement
    {
        Engine::Vector2 Position;
        float Scale;
    };

    // While it is off, drags are ignored and a glide is frozen.
    bool Enabled = false;

    // Takes the bounds from an episode's nodes.
    void Init(const std::vector<std::shared_ptr<MapTree::BaseNode>>& nodes);
    void SetInteractable(bool interactable);

    // Moves the board down by that much from its origin, as far as the bounds allow.
    void ShiftPosition(float shift);
    void UpdatePosition(float dx, float dy);

    Placement ContentScaleUpdate(float boardY, Engine::Vector2 position) const;

    void OnPointerEnter(const Engine::PointerEvent&) override { _canStart = true; }
    void OnPointerExit(const Engine::PointerEvent&) override { _canStart = false; }

    // The map scales itself down when it wakes, and the touch zone must be measured before that.
    int WakeOrder() const override { return -1; }
    void ResetPosition();
    void UpdateElementScale();

private:
    void Wake() override;
    void FirstFrame() override;
    void Update() override;
    void Glide();
    void FollowPointer(bool wentDown, bool wentUp, Engine::Vector2 delta);

    Engine::Ref<Engine::Collider> _touchZoneCollider;
    Engine::AssetRef<MapPanelData> _panelData;
    Engine::Ref<MapPanel> _mapPanel;
    Engine::Ref<Engine::SceneObject> contentBoardTr;

    // The play on each side, and the margin beyond the entry and the exit.
    float _limitShiftX = 0;
    float _limitShiftY = 0;
    // The touch zone's height divided by this is added to that margin...
    float _heightCoeff = 1;
    // ...and at the entry's end, this is taken off it.
    float _ySize = 0;
    // Board units for a pixel of the mouse, and for a finger's way across the whole screen.
    float _mouseSens = 0;
    float _touchSens = 0;
    // The share of a glide's speed that is left after a tenth of a second.
    float Interia = 0;
    float InteriaDeadZoneSqr = 0;

    float _minX = 0;
    float _maxX = 0;
    float _minY = 0;
    float _maxY = 0;
    float _mapHeight = 0;
    Engine::Vector3 _defaultPos{0};
    // Asked each frame whether the map is held still.
    Engine::Ref<TutorialManager> _tutorialMnager;

    bool _canStart = false;
    bool _started = false;
    bool _intertia = false;
    Engine::Vector2 _speed{0};
};
}
