#pragma once

#include "engine/input/Input.h"
#include "engine/widgets/Control.h"

namespace Engine
{
class Label;

// One line of text to type in. A tap gives it the keyboard, and a tap elsewhere takes that away.
class TextField : public Control
{
public:
    DESCRIBED(TextField);

    // Left-aligned, in a parent that clips it: it slides to keep the caret in view.
    Ref<Label> Display;
    Ref<Box> Caret; // a child of Display
    Ref<SceneObject> Placeholder;
    bool Masked = false;
    int MaxLength = 256; // in characters; a paste that would pass it is refused whole

    WiredEvent<std::string> Changed;
    // Return was pressed.
    WiredEvent<std::string> Submitted;

    const std::string& Text() const { return _text; }
    void SetText(std::string text);
    // At most one field has the keyboard.
    bool HasFocus() const;
    void SetFocus(bool focused);

    // Called once, as the engine starts.
    static void ListenToInput();

private:
    void Wake() override;
    void OnDisable() override;
    void LateUpdate() override;
    void Tap() override;

    void OnKey(Key key);
    void Insert(const std::string& typed);
    void Replace(std::size_t from, std::size_t to, std::string_view text);
    std::size_t Step(int direction) const;

    std::string _text;
    std::size_t _caret = 0; // a byte offset
};
}
