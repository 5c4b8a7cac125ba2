/*
 * Reads boxes from content and computes their rectangles from anchors, pivot, size and margin.
 * Before the fields are read, ExpandBox and the hook of Edges rewrite the short forms into full
 * ones. The layout is not stored but worked out on request: a box asks its parent's box for its
 * area, which may ask further up. Changes to the anchors, pivot or size go through Change, which
 * invalidates the owner's transform.
 */
#include "engine/widgets/Box.h"

#include "engine/assets/ContentFields.h"

namespace Engine
{
namespace
{
using Utility::Node;

// Per axis: where the anchors are, or that they span it.
constexpr float Span = -1;
// Places run from 0 to 1, left to right and bottom to top, so Span lies outside the range of real
// places.
constexpr struct
{
    std::string_view Name;
    float X, Y;
} Presets[] = {
    {"center", 0.5f, 0.5f},    {"left", 0, 0.5f},          {"right", 1, 0.5f},        {"top", 0.5f, 1},
    {"bottom", 0.5f, 0},       {"top-left", 0, 1},         {"top-right", 1, 1},       {"bottom-left", 0, 0},
    {"bottom-right", 1, 0},    {"stretch", Span, Span},    {"stretch-top", Span, 1},  {"stretch-bottom", Span, 0},
    {"stretch-left", 0, Span}, {"stretch-right", 1, Span}, {"stretch-x", Span, 0.5f}, {"stretch-y", 0.5f, Span},
};

// Turns the short forms and a named anchor into plain fields.
void ExpandBox(Node& node, Utility::Reader& reader)
{
    // A list is taken as the size and a single word as the anchor: [200, 80] becomes {Size: [200,
    // 80]}, and stretch becomes {Anchor: stretch}.
    if (!node.IsObject())
    {
        Node object = Node::MakeObject(node.Where);
        object.Set(node.IsList() ? "Size" : "Anchor", node);
        node = std::move(object);
    }
    // Without an anchor name the node stays as it is, and fields not given keep the centred
    // defaults of the class.
    const Node* anchor = node.Find("Anchor");
    if (!anchor)
        return;
    const auto preset = std::ranges::find_if(Presets, [&](const auto& known) { return known.Name == anchor->Text; });
    // The lines below read `preset`, so an unknown name must not get past FailExpected.
    if (preset == std::end(Presets))
        reader.FailExpected(*anchor, "an anchor such as top-left, center, stretch or stretch-top");

    // Box describes no field of this name. `anchor` must not be used after this; `preset` points
    // into the table and stays valid.
    node.Remove("Anchor");
    // Builds one pair from the preset, replacing a spanned axis by `whenSpanning`. For
    // stretch-top, AnchorMin becomes [0, 1], AnchorMax [1, 1] and Pivot [0.5, 1].
    const auto supply = [&](std::string_view name, float whenSpanning) {
        Node pair = Node::MakeList(node.Where);
        for (const float place : {preset->X, preset->Y})
            pair.Items.push_back(Node::MakeScalar(place == 0 ? "0" : place == 1 ? "1" : "0.5"));
        for (const int axis : {0, 1})
            if ((axis == 0 ? preset->X : preset->Y) == Span && whenSpanning != 0.5f)
                pair.Items[axis] = Node::MakeNumber(static_cast<int>(whenSpanning));
        // A field that the content states itself wins over the preset.
        if (!node.Find(name))
            node.Set(name, std::move(pair));
    };
    supply("AnchorMin", 0);
    supply("AnchorMax", 1);
    supply("Pivot", 0.5f);
}
}

DESCRIBE(Edges)
{
    FIELDS(Left, Top, Right, Bottom);
    fields.BeforeReading([](Node& node, Utility::Reader&) {
        if (node.IsObject() || node.Items.size() > 2)
            return;
        // A copy, since the node's own items are overwritten below. One number fills all four
        // edges; [16, 0] becomes [16, 0, 16, 0], in the order left, top, right, bottom.
        const std::vector<Node> given = node.Items.empty() ? std::vector{node} : node.Items;
        node.Type = Node::Kind::List;
        node.Items = {given.front(), given.back(), given.front(), given.back()};
    });
}

Rect Edges::Inset(const Rect& area) const
{
    // y points up, so the bottom margin moves the origin and the top one only takes from the
    // height.
    return {area.X + Left, area.Y + Bottom, area.Width - Left - Right, area.Height - Top - Bottom};
}

DESCRIBE(Box)
{
    BASE(Component);
    FIELD(_anchorMin).Named("AnchorMin");
    FIELD(_anchorMax).Named("AnchorMax");
    FIELD(_pivot).Named("Pivot");
    FIELD(_sizeDelta).Named("Size");
    FIELD(_margin).Named("Margin");
    // The position is kept in the owner's offset and not in a field, so it is read and written
    // through the accessors.
    fields.Property("At", &Box::AnchoredPosition, &Box::SetAnchoredPosition);
    fields.BeforeReading(ExpandBox);
}

// Boxes are the only position origins there are, and this is asked too often to search the components.
Box* Box::Of(const SceneObject* object)
{
    // The downcast is unchecked: another class that implements IPositionOrigin would make it
    // wrong.
    return object ? const_cast<Box*>(static_cast<const Box*>(object->GetPositionOrigin())) : nullptr;
}

Rect Box::AnchorArea() const
{
    const Box* parent = Of(Owner().Parent());
    // Without a parent box the anchors mark a point at the origin. Otherwise the result is in the
    // parent's space, around the parent's pivot.
    const Rect area = parent ? parent->Area() : Rect();
    const Vector2 low = area.PointAt(_anchorMin), size = area.PointAt(_anchorMax) - low;
    return _margin.Inset({low.x, low.y, size.x, size.y});
}

Vector2 Box::Size() const
{
    // With equal anchors the area is a point less the margin, so this gives the same sum without
    // asking the parents. In a parent 720 wide, Anchor stretch-top, Size [0, 96] and Margin [16,
    // 0] give 688 x 96.
    return _anchorMin == _anchorMax ? _sizeDelta - _margin.Total() : AnchorArea().Size() + _sizeDelta;
}

Rect Box::Area() const
{
    const Vector2 size = Size();
    // The pivot is the origin: 200 x 80 with a centred pivot starts at -100, -40.
    return {-_pivot.x * size.x, -_pivot.y * size.y, size.x, size.y};
}

Rect Box::WorldArea() const
{
    const Rect area = Area();
    return Rect::Between(Owner().ToWorld({area.Min(), 0}), Owner().ToWorld({area.Max(), 0}));
}

void Box::SetAnchoredPosition(Vector2 position)
{
    if (position != AnchoredPosition())
        Owner().SetOffset({position, Owner().Offset().z});
}

void Box::SetAnchors(Vector2 min, Vector2 max)
{
    Change(_anchorMin, min);
    Change(_anchorMax, max);
}

void Box::Change(Vector2& member, Vector2 value)
{
    // The exchange stores the new value and returns the old one, so setting an equal value costs
    // no invalidation.
    if (std::exchange(member, value) != value)
        Owner().InvalidateTransform();
}
}
