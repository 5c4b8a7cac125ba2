/*
 * Edits UTF-8 text and shows it with a caret. At most one field has the focus, through a reference
 * that all fields share, and ListenToInput, called once, passes keys and typed text to that field.
 * Edits go through Replace, which moves the caret and raises Changed. LateUpdate carries text and
 * caret over to Display and Caret.
 */
#include "engine/widgets/TextField.h"

#include "engine/assets/ContentFields.h"
#include "engine/input/Pointers.h"
#include "engine/platform/Clipboard.h"
#include "engine/scene/Time.h"
#include "engine/widgets/Label.h"

namespace Engine
{
namespace
{
Ref<TextField> focus;

bool StartsCharacter(char byte)
{
    // In UTF-8 the later bytes of a character have the form 10xxxxxx. Of the two bytes of "é", C3
    // and A9, only the first counts.
    return (byte & 0xC0) != 0x80;
}
}

DESCRIBE(TextField)
{
    BASE(Control);
    FIELDS(Display, Caret, Placeholder, Masked, MaxLength, Changed, Submitted);
    FIELD(_text).Named("Text");
}

void TextField::Wake()
{
    Control::Wake();
    Display->Style.RichText = Display->Style.Wrap = false;
}

// One listener serves all fields, so that a key which hands the focus on is not heard again by the next field.
void TextField::ListenToInput()
{
    Input::KeyPressed.Subscribe([](Key key) {
        if (focus && focus->AcceptsInput())
            focus->OnKey(key);
    });
    Input::TextTyped.Subscribe([](const std::string& text) {
        if (focus && focus->AcceptsInput())
            focus->Insert(text);
    });
    Pointers::Pressed.Subscribe([](SceneObject* hit) {
        if (focus && !(hit && hit->IsWithin(focus->Owner())))
            focus = nullptr;
    });
}

bool TextField::HasFocus() const
{
    return focus.Get() == this;
}

void TextField::SetFocus(bool focused)
{
    // Giving up the focus has no effect on a field without it, so disabling one field does not
    // take it from another.
    if (focused || HasFocus())
        focus = focused ? this : nullptr;
}

void TextField::OnDisable()
{
    Control::OnDisable();
    SetFocus(false);
}

void TextField::Tap()
{
    SetFocus(true);
    // The caret is an offset in bytes, not in characters, and must stay on the start of a
    // character or at the end.
    _caret = _text.size();
}

void TextField::SetText(std::string text)
{
    Replace(0, _text.size(), text);
}

void TextField::Replace(std::size_t from, std::size_t to, std::string_view text)
{
    // Needs from <= to <= size. An edit that changes nothing, such as Backspace at the start,
    // raises no event and leaves the caret alone.
    if (_text.compare(from, to - from, text) == 0)
        return;
    _text.replace(from, to - from, text);
    // Set before Changed is raised, so that a listener which sets the text again leaves a caret
    // that matches it.
    _caret = from + text.size();
    Changed(_text);
}

// The offset one character to the left or right of the caret.
std::size_t TextField::Step(int direction) const
{
    const std::size_t end = direction < 0 ? 0 : _text.size();
    std::size_t offset = _caret;
    if (offset != end)
        do
            offset += direction;
        while (offset != end && !StartsCharacter(_text[offset]));
    return offset;
}

void TextField::Insert(const std::string& typed)
{
    std::string text = typed;
    // Bytes are compared as unsigned; as signed ones, those of non-ASCII characters could be
    // negative and would be dropped with the control characters.
    std::erase_if(text, [](unsigned char byte) { return byte < ' '; });
    // Text that would exceed the limit is refused whole, not cut: with 8 of 10 characters used,
    // pasting 3 adds none.
    if (std::ranges::count_if(_text, StartsCharacter) + std::ranges::count_if(text, StartsCharacter) <= MaxLength)
        Replace(_caret, _caret, text);
}

void TextField::OnKey(Key key)
{
    switch (key)
    {
    case Key::Backspace: return Replace(Step(-1), _caret, {});
    case Key::Delete: return Replace(_caret, Step(1), {});
    case Key::Paste: return Insert(Clipboard::Text());
    case Key::Left: _caret = Step(-1); break;
    case Key::Right: _caret = Step(1); break;
    case Key::Home: _caret = 0; break;
    case Key::End: _caret = _text.size(); break;
    case Key::Escape:
    case Key::Tab: SetFocus(false); break;
    case Key::Return:
        // The focus goes first, so that a listener of Submitted can hand it to another field or
        // take it back.
        SetFocus(false);
        Submitted(_text);
        break;
    }
}

void TextField::LateUpdate()
{
    // One star for each character, not each byte, so that the glyph count below fits masked text
    // as well.
    Display->Text = Masked ? std::string(std::ranges::count_if(_text, StartsCharacter), '*') : _text;
    if (Placeholder)
        Placeholder->SetActive(_text.empty());
    if (!Caret)
        return;

    const auto& glyphs = Display->Layout().Glyphs();
    // Turns the byte offset into a count of characters, capped so that the lookup below stays
    // within the glyphs.
    const auto before =
        std::min<std::size_t>(std::count_if(_text.begin(), _text.begin() + _caret, StartsCharacter), glyphs.size());
    const Rect area = Display->GetBox().Area();
    const float x = before == 0 ? area.X : glyphs[before - 1].Pen.x + glyphs[before - 1].Advance;
    // Lit for the first 0.6 of every second.
    Caret->Owner().SetActive(HasFocus() && std::fmod(Time::RealNow(), 1) < 0.6);
    Caret->Owner().SetLocalPosition({x, area.Center().y, 0});
    // Slides the text left just far enough to show the caret: with the right edge at 200 and x at
    // 230 it moves by -30. Without the focus it returns to its start.
    Display->GetBox().SetAnchoredPosition({HasFocus() ? std::min(area.Max().x - x, 0.f) : 0, 0});
}
}
