#pragma once

#include "engine/input/PointerHandlers.h"
#include "utility/Event.h"

namespace Engine
{
class SceneObject;

// Follows the mouse and every finger over the scene, and calls the handlers of what lies under them.
class Pointers
{
public:
    static constexpr int Mouse = -1;

    // The topmost widget or collider at a screen point, or null.
    static SceneObject* HitTest(Vector2 screenPoint);

    // Every press, before its handlers, with the object that it hit or null.
    static inline Utility::Event<SceneObject*> Pressed;

private:
    friend class Input;

    static void Move(int id, Vector2 position);
    static void Press(int id);
    static void Release(int id, bool mayClick);
    static void Scroll(float notches);
    // Things also move under a pointer that is still.
    static void Refresh();
};
}
