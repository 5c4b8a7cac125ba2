/*
 * Polls the touches and mouse buttons each frame and raises the press and release events with one
 * kind of pointer id. The sign of an id tells the two apart, and the key code conversions go
 * through one range check. IsPointerPressed reads the present input state directly, so it doesn't
 * depend on the events having been raised.
 */
#include "battle-scene/input/InputManager.h"

#include "engine/assets/ContentFields.h"
#include "engine/input/Input.h"
#include "utility/text/Format.h"
#include "utility/Wrapping.h"

namespace Game
{
using Engine::Input;

namespace
{
constexpr int FirstMouseKey = 323;
constexpr int LastMouseKey = FirstMouseKey + Input::MouseButtonCount - 1;

bool IsMouseKey(int keyCode)
{
    return keyCode >= FirstMouseKey && keyCode <= LastMouseKey;
}

// Of the key codes only the mouse buttons have names here: any other is named by its number.
std::string DescribeKey(int keyCode)
{
    const std::string name =
        IsMouseKey(keyCode) ? "Mouse" + std::to_string(keyCode - FirstMouseKey) : std::to_string(keyCode);
    return Utility::Format("{0} ({1})", name, keyCode);
}

// Returns the code unchanged, so that the conversions can check and use it in one expression.
int CheckMouseKey(int keyCode)
{
    if (!IsMouseKey(keyCode))
        throw Utility::InvalidOperationException("Mouse keyCode " + DescribeKey(keyCode) + " out of range from " +
                                                 DescribeKey(FirstMouseKey) + " to " + DescribeKey(LastMouseKey));
    return keyCode;
}
}

DESCRIBE(InputManager)
{
    BASE(Engine::Component);
}

// A finger that is no longer among the touches counts as not pressed, but a negative id that
// belongs to no mouse button throws from ToKeyId.
bool InputManager::IsPointerPressed(int pointerId) const
{
    if (GetPointerType(pointerId) == PointerType::Mouse)
        return Input::IsMouseHeld(ToKeyId(pointerId) - FirstMouseKey);
    return std::ranges::any_of(
        Input::Touches(), [&](const Engine::Touch& touch) { return touch.FingerId == pointerId && touch.IsHeld(); });
}

int InputManager::ConvertMousePointer(int eventPointer, int correctedPointer)
{
    return GetPointerType(eventPointer) == PointerType::Mouse ? correctedPointer : eventPointer;
}

int InputManager::ToPointerId(int keyCode)
{
    // Key 323 gives 322 - 323 = -1, and key 325 gives -3.
    return FirstMouseKey - 1 - CheckMouseKey(keyCode);
}

int InputManager::ToKeyId(int pointerId)
{
    // The same sum undone: -3 gives 322 + 3 = 325. For the lowest int a plain subtraction would
    // overflow; the wrapped result is negative, so the check rejects it.
    return CheckMouseKey(Utility::Wrapping::Subtract(FirstMouseKey - 1, pointerId));
}

void InputManager::Update()
{
    for (const Engine::Touch& touch : Input::Touches())
    {
        if (touch.Phase == Engine::TouchPhase::Began)
            PointerPressed(touch.FingerId, touch.Position);
        else if (!touch.IsHeld())
            PointerReleased(touch.FingerId, touch.Position);
    }

    for (int button = 0; button < Input::MouseButtonCount; ++button)
    {
        const int pointerId = ToPointerId(FirstMouseKey + button);
        // Two separate tests, press first, so a click that starts and ends within one frame raises
        // both events in order.
        if (Input::MouseWentDown(button))
            PointerPressed(pointerId, Input::MousePosition());
        if (Input::MouseWentUp(button))
            PointerReleased(pointerId, Input::MousePosition());
    }
}
}
