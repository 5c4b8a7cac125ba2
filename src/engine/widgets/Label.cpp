/*
 * Measures, lays out and draws text, and remembers the last measurement and the last layout. Text
 * and Style may be set directly: each request compares them with the copy kept beside the result,
 * so nothing has to be marked as changed. When content is read, fields standing beside Text are
 * first gathered into Style and Effect.
 */
#include "engine/widgets/Label.h"

#include "engine/assets/ContentFields.h"

namespace Engine
{
namespace
{
using Utility::Node;

// Moves the members that belong to `record` into a member of their own.
void Gather(Node& label, const std::string& name, const Utility::RecordType& record)
{
    Node gathered = label.Find(name) ? *label.Find(name) : Node::MakeObject(label.Where);
    std::erase_if(label.Members, [&](const Node::Member& member) {
        const bool belongs = record.FindField(member.Name, Utility::Dialect::Content);
        if (belongs)
            gathered.Set(member.Name, member.Value);
        return belongs;
    });
    label.Set(name, std::move(gathered));
}
}

DESCRIBE(Label)
{
    BASE(Graphic);
    FIELDS(Text, Style, Effect);
    fields.BeforeReading([](Node& node, Utility::Reader& reader) {
        if (!node.IsObject())
            reader.FailExpected(node, "the fields of Label");
        Gather(node, "Style", TextStyle::Schema());
        Gather(node, "Effect", TextEffect::Schema());
    });
}

Vector2 Label::PreferredSize(float width) const
{
    // From starts empty, so the first call measures. Only one width is remembered: calls that
    // alternate between two widths measure each time.
    if (const auto now = std::tie(Text, Style, width); _preferred.From != now)
        _preferred = {now, TextLayout::Measure(Text, Style, width)};
    return _preferred.Value;
}

const TextLayout& Label::Layout() const
{
    const Rect area = GetBox().Area();
    if (const auto now = std::tie(Text, Style, area); _layout.From != now)
        _layout = {now, TextLayout(Text, Style, area)};
    // The reference is to the remembered layout, which a later call overwrites once text, style or
    // area has changed.
    return _layout.Value;
}

void Label::Draw(DrawList& list, float alpha) const
{
    if (const Engine::Color color = FinalColor(alpha); color.A > 0 && !Text.empty())
        Layout().Draw(list, color, Effect);
}
}
