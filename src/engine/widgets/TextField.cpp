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
bool StartsCharacter(char byte)
{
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
    Input::KeyPressed.Subscribe(this, &TextField::OnKey);
    Input::TextTyped.Subscribe(this, &TextField::Insert);
    Pointers::Pressed.Subscribe(this, [this](SceneObject* hit) { _focused &= hit && hit->IsWithin(Owner()); });
}

void TextField::OnDisable()
{
    Control::OnDisable();
    _focused = false;
}

void TextField::Tap()
{
    _focused = true;
    _caret = _text.size();
}

void TextField::SetText(std::string text)
{
    if (text != _text)
        Replace(0, _text.size(), text);
}

void TextField::Replace(std::size_t from, std::size_t to, std::string_view text)
{
    _text.replace(from, to - from, text);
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
    std::erase_if(text, [](unsigned char byte) { return byte < ' '; });
    if (_focused && AcceptsInput() && std::ssize(_text) + std::ssize(text) <= MaxLength)
        Replace(_caret, _caret, text);
}

void TextField::OnKey(Key key)
{
    if (!_focused || !AcceptsInput())
        return;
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
    case Key::Tab: _focused = false; break;
    case Key::Return:
        _focused = false;
        Submitted(_text);
        break;
    }
}

void TextField::LateUpdate()
{
    Display->Text = Masked ? std::string(std::ranges::count_if(_text, StartsCharacter), '*') : _text;
    if (Placeholder)
        Placeholder->SetActive(_text.empty());
    if (!Caret)
        return;

    const auto& glyphs = Display->Layout().Glyphs();
    const auto before =
        std::min<std::size_t>(std::count_if(_text.begin(), _text.begin() + _caret, StartsCharacter), glyphs.size());
    const Rect area = Display->GetBox().Area();
    const float x = before == 0 ? area.X : glyphs[before - 1].Pen.x + glyphs[before - 1].Advance;
    Caret->Owner().SetActive(_focused && std::fmod(Time::RealNow(), 1) < 0.6);
    Caret->Owner().SetLocalPosition({x, area.Center().y, 0});
    Display->GetBox().SetAnchoredPosition({_focused ? std::min(area.Max().x - x, 0.f) : 0, 0});
}
}
