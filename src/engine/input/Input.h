#pragma once

#include "engine/math/Vector.h"
#include "utility/Event.h"

#include <string>
#include <vector>

namespace Engine
{
enum class TouchPhase
{
    Began,
    Moved,
    Stationary,
    Ended,
    Canceled
};

// Positions are screen points: design pixels from the bottom left.
struct Touch
{
    int FingerId = 0;
    TouchPhase Phase = TouchPhase::Began;
    Vector2 Position{0};
    Vector2 Delta{0}; // since the last frame

    bool IsHeld() const { return Phase != TouchPhase::Ended && Phase != TouchPhase::Canceled; }
};

enum class Key
{
    Return,
    Escape,
    Backspace,
    Delete,
    Left,
    Right,
    Home,
    End,
    Tab,
    Paste
};

// One thing that the player did. The window and the script driver both produce these.
struct InputEvent
{
    enum class Kind
    {
        MouseMove,
        MouseDown,
        MouseUp,
        Wheel, // Position.y is the number of notches
        TouchDown,
        TouchMove,
        TouchUp,
        KeyDown,
        KeyUp,
        Text,
        FocusGained,
        FocusLost,
        Quit
    };

    Kind Type = Kind::MouseMove;
    Vector2 Position{0};
    int Id = 0; // the mouse button (0 is the left one), the finger or the key
    std::string Text;
};

// The state of mouse, touches and keys in this frame.
class Input
{
public:
    static constexpr int MouseButtonCount = 7;

    // Takes effect in the next frame's input phase.
    static void Push(InputEvent event);
    // Called in the input phase.
    static void Process();

    static const std::vector<Touch>& Touches();
    static Vector2 MousePosition();
    static Vector2 MouseDelta();
    static bool IsMouseHeld(int button);
    static bool MouseWentDown(int button);
    static bool MouseWentUp(int button);
    static bool KeyWentDown(Key key);
    static bool KeyWentUp(Key key);

    // With repeats, for text fields.
    static inline Utility::Event<Key> KeyPressed;
    static inline Utility::Event<const std::string&> TextTyped;
    // Losing the focus also lifts every pointer.
    static inline Utility::Event<bool> FocusChanged;
    static inline Utility::Event<> Quitting;

private:
    static void Apply(const InputEvent& event);
    static void ApplyTouch(const InputEvent& event);
    static void ReleaseEverything();
};
}
