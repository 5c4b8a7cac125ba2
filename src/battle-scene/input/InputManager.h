#pragma once

#include "engine/math/Vector.h"
#include "scene-toolkit/LazySingletonComponent.h"
#include "utility/Event.h"

namespace Game
{
enum class PointerType
{
    Touch,
    Mouse
};

// Makes one kind of pointer of fingers and mouse buttons. A finger keeps its own id, 0 or more; mouse button b is
// -(b + 1). Unlike the scene's pointer events, these are raised wherever on the screen the pointer is.
class InputManager : public Utility::SceneKit::LazySingletonComponent<InputManager>
{
public:
    DESCRIBED(InputManager);

    // With the pointer's id and its place on the screen.
    Utility::Event<int, Engine::Vector2> PointerPressed;
    Utility::Event<int, Engine::Vector2> PointerReleased;

    // Asking for the instance is what starts the polling; this only gives that a name.
    void Init() {}

    bool IsPointerPressed(int pointerId) const;
    static PointerType GetPointerType(int pointerId) { return pointerId < 0 ? PointerType::Mouse : PointerType::Touch; }
    // The scene reports a hovering mouse without saying which button is down, so the caller supplies that.
    static int ConvertMousePointer(int eventPointer, int correctedPointer);

    // Between a mouse button's key code and its pointer id. Both throw for anything but the seven buttons.
    static int ToPointerId(int keyCode);
    static int ToKeyId(int pointerId);

private:
    void Update() override;
};
}
