/*
 * Turns queued events into a state that can be polled for one frame, and passes them on to
 * Pointers as they are applied. Process first clears what was true for the last frame only, then
 * applies events in order until one must wait, and finally refreshes what lies under the pointers.
 * Since an event that waits also holds back those behind it, their order is kept.
 */
#include "engine/input/Input.h"

#include "engine/input/Pointers.h"
#include "engine/scene/Frame.h"

#include <deque>

namespace Engine
{
namespace
{
using Kind = InputEvent::Kind;

// Up to 32 buttons or keys.
struct Switches
{
    unsigned Held = 0, WentDown = 0, WentUp = 0;

    // An index out of range gives no bit, so setting it does nothing and asking for it gives
    // false.
    static unsigned Bit(int index) { return index >= 0 && index < 32 ? 1u << index : 0; }

    // False if it was in that state already.
    bool Set(int index, bool down)
    {
        if (!Bit(index) || ((Held & Bit(index)) != 0) == down)
            return false;
        // Set has found that the state differs, so flipping the bit is the same as assigning it.
        Held ^= Bit(index);
        (down ? WentDown : WentUp) |= Bit(index);
        return true;
    }
};

std::deque<InputEvent> queue;
std::vector<Touch> touches;
Switches buttons, keys;
Vector2 mousePosition{-1}, mouseDelta{0};

Touch* FindTouch(int finger)
{
    const auto found = std::ranges::find(touches, finger, &Touch::FingerId);
    return found != touches.end() ? &*found : nullptr;
}

// A poll can see only one change of a touch per frame, and only one press of a button, so the next waits its turn. A
// new touch also waits for the frame after any finger's lift, so that whoever polls for lifts has heard of that one
// before the new press reaches what lies under it.
bool MustWait(const InputEvent& event)
{
    const Touch* touch = FindTouch(event.Id);
    // If a finger lands and lifts between two frames, the landing is applied and the lift stays
    // queued. The next Process makes the touch Stationary, and then the lift goes through, so a
    // poll sees Began in one frame and Ended in the next.
    return (event.Type == Kind::TouchUp && touch && touch->Phase == TouchPhase::Began) ||
           (event.Type == Kind::TouchDown && !std::ranges::all_of(touches, &Touch::IsHeld)) ||
           (event.Type == Kind::MouseDown && (buttons.WentUp & Switches::Bit(event.Id)));
}
}

void Input::Push(InputEvent event)
{
    queue.push_back(std::move(event));
}

void Input::Process()
{
    buttons.WentDown = buttons.WentUp = keys.WentDown = keys.WentUp = 0;
    mouseDelta = Vector2(0);
    // Ended and canceled touches stay listed for the rest of their frame, so that polls see them,
    // and are dropped here.
    std::erase_if(touches, std::not_fn(&Touch::IsHeld));
    // Leaving out the last member sets Delta back to zero.
    for (Touch& touch : touches)
        touch = {touch.FingerId, TouchPhase::Stationary, touch.Position};

    // The event is removed only after it was applied. A deque keeps references to its elements
    // valid when more are added at the end, so a handler may call Push meanwhile.
    for (; !queue.empty() && !MustWait(queue.front()); queue.pop_front())
        Guarded([] { Apply(queue.front()); });
    Pointers::Refresh();
}

void Input::Apply(const InputEvent& event)
{
    switch (event.Type)
    {
    case Kind::MouseMove:
    case Kind::MouseDown:
    case Kind::MouseUp:
        // Adds up, as several moves can arrive in one frame.
        mouseDelta += event.Position - std::exchange(mousePosition, event.Position);
        Pointers::Move(Pointers::Mouse, mousePosition);
        // Only a real change of the left button reaches Pointers; the others can just be polled.
        if (event.Type != Kind::MouseMove && buttons.Set(event.Id, event.Type == Kind::MouseDown) && event.Id == 0)
            event.Type == Kind::MouseDown ? Pointers::Press(Pointers::Mouse) : Pointers::Release(Pointers::Mouse, true);
        break;
    case Kind::Wheel: Pointers::Scroll(event.Position.y); break;
    case Kind::TouchDown:
    case Kind::TouchMove:
    case Kind::TouchUp: ApplyTouch(event); break;
    case Kind::KeyDown:
        keys.Set(event.Id, true);
        // Raised even if the key was down already, which is how repeats get through, while
        // KeyWentDown reports the first press only.
        KeyPressed(static_cast<Key>(event.Id));
        break;
    case Kind::KeyUp: keys.Set(event.Id, false); break;
    case Kind::Text: TextTyped(event.Text); break;
    case Kind::FocusGained: FocusChanged(true); break;
    case Kind::FocusLost:
        ReleaseEverything();
        FocusChanged(false);
        break;
    case Kind::Quit: Quitting(); break;
    }
}

void Input::ApplyTouch(const InputEvent& event)
{
    Touch* touch = FindTouch(event.Id);
    if (event.Type == Kind::TouchDown && !touch)
    {
        touches.push_back({event.Id, TouchPhase::Began, event.Position});
        Pointers::Move(event.Id, event.Position);
        Pointers::Press(event.Id);
    }
    // `touch` was looked up before the new one was added, so a new touch also leaves here. Moves
    // and lifts of unknown or lifted fingers are ignored.
    if (!touch || !touch->IsHeld())
        return;

    touch->Delta += event.Position - std::exchange(touch->Position, event.Position);
    // A touch that moves in its first frame stays Began, or polls would miss its start.
    if (touch->Phase != TouchPhase::Began)
        touch->Phase = TouchPhase::Moved;
    Pointers::Move(event.Id, event.Position);
    if (event.Type == Kind::TouchUp)
    {
        touch->Phase = TouchPhase::Ended;
        Pointers::Release(event.Id, true);
    }
}

void Input::ReleaseEverything()
{
    // Set is false for buttons that aren't held, so the mouse is released only if the left one was
    // down. Passing false to Release prevents a click.
    for (int button = 0; button < MouseButtonCount; ++button)
        if (buttons.Set(button, false) && button == 0)
            Pointers::Release(Pointers::Mouse, false);
    for (Touch& touch : touches)
        if (touch.IsHeld())
        {
            touch.Phase = TouchPhase::Canceled;
            Pointers::Release(touch.FingerId, false);
        }
    // Keys are let go without WentUp, so KeyWentUp doesn't report them.
    keys.Held = 0;
}

const std::vector<Touch>& Input::Touches()
{
    return touches;
}

Vector2 Input::MousePosition()
{
    return mousePosition;
}

Vector2 Input::MouseDelta()
{
    return mouseDelta;
}

bool Input::IsMouseHeld(int button)
{
    return buttons.Held & Switches::Bit(button);
}

bool Input::MouseWentDown(int button)
{
    return buttons.WentDown & Switches::Bit(button);
}

bool Input::MouseWentUp(int button)
{
    return buttons.WentUp & Switches::Bit(button);
}

bool Input::KeyWentDown(Key key)
{
    return keys.WentDown & Switches::Bit(static_cast<int>(key));
}

bool Input::KeyWentUp(Key key)
{
    return keys.WentUp & Switches::Bit(static_cast<int>(key));
}
}
