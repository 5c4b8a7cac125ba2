#pragma once

#include "engine/math/Vector.h"

// What a component derives from to hear of the pointer over its widgets or colliders, or over its descendants'.
// Only running components hear anything.
namespace Engine
{
struct PointerEvent
{
    int PointerId = -1;  // a finger's id, or -1 for the mouse
    Vector2 Position{0}; // on the screen
    Vector2 Delta{0};
};

// A touch gives enter, down, up, click and exit, in that order. Enter and exit reach every ancestor; the others reach
// the nearest object that has a handler, and up reaches it wherever the pointer is by then.
class IPointerHandler
{
public:
    virtual void OnPointerEnter(const PointerEvent& event) {}
    virtual void OnPointerDown(const PointerEvent& event) {}
    virtual void OnPointerUp(const PointerEvent& event) {}
    virtual void OnPointerClick(const PointerEvent& event) {}
    virtual void OnPointerExit(const PointerEvent& event) {}

protected:
    ~IPointerHandler() = default;
};

// Takes a press over once it has moved a little; that press is then no click.
class IDragHandler
{
public:
    virtual void OnDragBegin(const PointerEvent& event) {}
    virtual void OnDrag(const PointerEvent& event) = 0;
    virtual void OnDragEnd(const PointerEvent& event) {}
    virtual void OnWheel(float notches) {}

protected:
    ~IDragHandler() = default;
};
}
