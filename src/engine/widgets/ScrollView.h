#pragma once

#include "engine/input/PointerHandlers.h"
#include "engine/widgets/Widget.h"

namespace Engine
{
// Shows part of a larger child, Content, which is dragged, flung or wheeled along one axis. Anchor the content to the
// top (or, if Horizontal, the left) and let its layout fit its length.
class ScrollView : public Clip, public IDragHandler
{
public:
    DESCRIBED(ScrollView);

    Ref<Box> Content;
    bool Horizontal = false;

    // How far it is scrolled from the start, in pixels.
    float Position() const;
    // Stops any motion.
    void ScrollTo(float position);
    // The least scrolling that brings a descendant into view.
    void Reveal(const Box& item);

    bool Raycast(Vector3 worldPoint) const override { return GetBox().ContainsWorldPoint(worldPoint); }
    void OnDragBegin(const PointerEvent& event) override;
    void OnDrag(const PointerEvent& event) override;
    void OnDragEnd(const PointerEvent& event) override { _dragging = false; }
    void OnWheel(float notches) override;

private:
    void Wake() override;
    void OnDisable() override;
    void LateUpdate() override;
    void Place(float position);
    float Along(Vector2 motion) const { return Horizontal ? -motion.x : motion.y; }

    float _velocity = 0;
    float _draggedThisFrame = 0;
    bool _dragging = false;
};
}
