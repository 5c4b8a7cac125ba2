/*
 * Sizes and places boxes in rows, columns and grids, and fits boxes to text. Layouts list
 * themselves on waking; RebuildAll walks that list and RebuildNow one subtree, both backwards, so
 * that an outer layout sees inner boxes already fitted. Stacks and grids collect their Items, add
 * up the content, let MakeRoom resize their own box, and then Place each item in the room that is
 * left. FitText ends at MakeRoom.
 */
#include "engine/widgets/Layout.h"

#include "engine/assets/ContentFields.h"
#include "engine/widgets/Label.h"

namespace Engine
{
namespace
{
std::vector<Ref<Layout>> layouts;
}

DESCRIBE(Layout)
{
    BASE(Widget);
    FIELDS(Padding, Fit, FitLimit);
}

DESCRIBE(IgnoreLayout)
{
    BASE(Component);
}

DESCRIBE(Stack)
{
    BASE(Layout);
    FIELDS(Spacing, Align, Stretch, Squeeze, Shrink);
}

DESCRIBE(Row)
{
    BASE(Stack);
}

DESCRIBE(Column)
{
    BASE(Stack);
}

DESCRIBE(Grid)
{
    BASE(Layout);
    FIELDS(Cell, Spacing, Columns, Align);
}

DESCRIBE(FitText)
{
    BASE(Layout);
    FIELDS(MaxWidth);
}

void Layout::Wake()
{
    Widget::Wake();
    layouts.emplace_back(this);
}

void Layout::RebuildNow(const SceneObject& top)
{
    // Twice: an inner layout may depend on the breadth that the outer one gives it.
    const std::vector<Layout*> all = top.GetAllInChildren<Layout>();
    for (int pass = 0; pass < 2; ++pass)
        for (auto layout = all.rbegin(); layout != all.rend(); ++layout)
            if ((*layout)->IsEnabled())
                (*layout)->Arrange();
}

// Children wake after their parents, so going backwards does the inner ones first.
void Layout::RebuildAll()
{
    // Null entries must go first, since the loops below follow each one without a check.
    std::erase(layouts, nullptr);
    for (int pass = 0; pass < 2; ++pass)
        for (auto layout = layouts.rbegin(); layout != layouts.rend(); ++layout)
            if ((*layout)->IsRunning())
                (*layout)->Arrange();
}

std::vector<Box*> Layout::Items() const
{
    std::vector<Box*> items;
    for (const auto& child : Owner().Children())
        if (Box* box = Box::Of(child.get()); box && child->IsActiveSelf() && !child->Get<IgnoreLayout>())
            items.push_back(box);
    return items;
}

// The limit includes the padding: content 300 wide with 10 on either side wants 320, a FitLimit of
// 250 cuts that to 250, and the room returned is 230. Callers must therefore expect room smaller
// than their content. An axis that Fit leaves out keeps its size.
Rect Layout::MakeRoom(Vector2 content)
{
    Box& box = GetBox();
    Vector2 wanted = content + Padding.Total();
    for (const int axis : {0, 1})
        if (FitLimit[axis] > 0)
            wanted[axis] = std::min(wanted[axis], FitLimit[axis]);
    if (Fit != Fit::None)
        box.SetSize({Fit != Fit::Height ? wanted.x : box.Size().x, Fit != Fit::Width ? wanted.y : box.Size().y});
    return Padding.Inset(box.Area());
}

void Layout::Place(Box& item, Vector2 corner, Vector2 size)
{
    item.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    item.SetSize(size);
    // The position is that of the pivot: a corner at 40, a size of 100 and a pivot of 0.5 give 90,
    // less the origin that anchored positions count from.
    item.SetAnchoredPosition(corner + size * item.Pivot() - Vector2(item.PositionOrigin()));
}

void Stack::ArrangeAlong(int axis)
{
    const int across = 1 - axis;
    const std::vector<Box*> items = Items();
    Vector2 content(0);
    for (const Box* item : items)
    {
        content[axis] += item->Size()[axis] + (item == items.front() ? 0 : Spacing);
        content[across] = std::max(content[across], item->Size()[across]);
    }

    const Rect room = MakeRoom(content);
    float spacing = Spacing;
    float scale = 1;
    // Three items of 100 with a spacing of 10 need 320. In a room of 260 the excess of 60 is
    // shared by two gaps, so the spacing becomes -20. A single item has no gap to give up and
    // falls through to Shrink.
    if (const float excess = content[axis] - room.Size()[axis]; Squeeze && excess > 0 && items.size() > 1)
    {
        spacing -= excess / static_cast<float>(items.size() - 1);
        content[axis] = room.Size()[axis];
    }
    else if (Shrink && excess > 0)
    {
        scale = room.Size()[axis] / content[axis];
        spacing *= scale;
        content[axis] = room.Size()[axis];
    }
    const float start = room.Min()[axis] + (room.Size()[axis] - content[axis]) * Align[axis];
    float used = 0;
    for (Box* item : items)
    {
        Vector2 size = item->Size();
        // Divided by the scale, so that the item covers the full breadth once scaled: a breadth of
        // 200 at 0.5 needs a size of 400.
        if (Stretch)
            size[across] = room.Size()[across] / scale;
        // What the item covers once scaled about its pivot.
        const Vector2 covers = size * scale;
        Vector2 corner = room.Min() + (room.Size() - covers) * Align;
        // Y grows upwards, so a column counts down from the top of its content: with a start of 0
        // and content of 100, a first item of 30 has its corner at 70.
        corner[axis] = axis == 0 ? start + used : start + content.y - used - covers.y;
        // Written even at a scale of 1, so that items shrunk earlier return to full size when they
        // fit again.
        if (Shrink)
            item->Owner().SetLocalScale({scale, scale, item->Owner().LocalScale().z});
        // Place knows only the unscaled size. For size 100, scale 0.5 and pivot 0.5 the corner
        // moves by -25, and scaling about the pivot brings the visible edge back to where it was
        // wanted.
        Place(*item, corner + (covers - size) * item->Pivot(), size);
        used += covers[axis] + spacing;
    }
}

void Grid::Arrange()
{
    const std::vector<Box*> items = Items();
    const int count = static_cast<int>(items.size());
    const int columns = std::max(Columns, 1);
    // The size of a block of cells, with gaps only between them: three cells of 100 with a spacing
    // of 10 take 320. No cells would give minus the spacing, hence the floor of 0.
    const auto extent = [&](int across, int down) {
        return glm::max(Vector2(across, down) * (Cell + Spacing) - Spacing, 0.f);
    };

    // The row count is rounded up: 7 items in 3 columns make 3 rows.
    const Vector2 content = extent(std::min(count, columns), (count + columns - 1) / columns);
    const Rect room = MakeRoom(content);
    const float top = room.Y + (room.Height - content.y) * Align.y + content.y;
    for (int i = 0; i < count; ++i)
    {
        const int row = i / columns;
        // The width of this row alone, which aligns a short last row by itself, and the height
        // from the top down to this row's bottom edge.
        const Vector2 soFar = extent(std::min(count - row * columns, columns), row + 1);
        const float left = room.X + (room.Width - soFar.x) * Align.x;
        Place(*items[i], {left + static_cast<float>(i % columns) * (Cell.x + Spacing.x), top - soFar.y}, Cell);
    }
}

void FitText::Arrange()
{
    const Label* label = Owner().GetInChildren<Label>();
    if (!label)
        return;
    // If only the height follows the text, the box's present width is what the text wraps to.
    const float width = Fit == Fit::Height ? GetBox().Size().x : MaxWidth > 0 ? MaxWidth : INFINITY;
    // Rounded up, so that the text does not wrap in a box that is a hair too narrow.
    Vector2 size = glm::ceil(label->PreferredSize(width - Padding.Total().x) + 0.01f);
    // A text that may not wrap is wider than that: the box stays at the widest, and the label shrinks into it.
    if (Fit != Fit::Height && MaxWidth > 0)
        size.x = std::min(size.x, std::max(MaxWidth - Padding.Total().x, 0.f));
    MakeRoom(size);
}
}
