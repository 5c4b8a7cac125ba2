#pragma once

#include "engine/widgets/Widget.h"

namespace Engine
{
// Which sides of a box follow its content.
enum class Fit
{
    None,
    Width,
    Height,
    Both
};
ENUM_NAMES(Fit, None, Width, Height, Both)

// Places or sizes boxes in each frame's layout phase, inner layouts before outer ones.
class Layout : public Widget
{
public:
    DESCRIBED(Layout);

    Edges Padding;
    Engine::Fit Fit = Fit::None;
    // Above zero: a box that fits its content grows no larger than this, along that axis.
    Vector2 FitLimit{0};

    // For code that needs the result before the frame ends. Inactive ancestors do not matter.
    static void RebuildNow(const SceneObject& top);
    // Called in the layout phase.
    static void RebuildAll();

protected:
    void Wake() override;
    // The active children that have a box and no IgnoreLayout.
    std::vector<Box*> Items() const;
    // Fits the box around content of that size, and returns the area within the padding.
    Rect MakeRoom(Vector2 content);
    // Puts the item's bottom left corner there.
    static void Place(Box& item, Vector2 corner, Vector2 size);

private:
    virtual void Arrange() = 0;
};

// Keeps a child out of its parent's layout.
class IgnoreLayout : public Component
{
public:
    DESCRIBED(IgnoreLayout);
};

// Children one after another, at their own sizes.
class Stack : public Layout
{
public:
    DESCRIBED(Stack);

    float Spacing = 0;
    // Where the content lies in spare room: [0, 1] is the top left.
    Vector2 Align{0.5f};
    // Children take the whole breadth across the direction.
    bool Stretch = false;
    // Children that would run past the box overlap evenly instead, so that the first and the last meet its ends.
    bool Squeeze = false;
    // Children that would run past the box are scaled down together instead, spacing and all, until they fit. The
    // children's own scale is the layout's then: 1 whenever they fit.
    bool Shrink = false;

protected:
    void ArrangeAlong(int axis);
};

// From left to right.
class Row : public Stack
{
public:
    DESCRIBED(Row);

private:
    void Arrange() override { ArrangeAlong(0); }
};

// From top to bottom.
class Column : public Stack
{
public:
    DESCRIBED(Column);

private:
    void Arrange() override { ArrangeAlong(1); }
};

// Children in cells of one size, row by row. A short last row is aligned like the whole.
class Grid : public Layout
{
public:
    DESCRIBED(Grid);

    Vector2 Cell{100};
    Vector2 Spacing{0};
    int Columns = 2;
    Vector2 Align{0.5f, 1};

private:
    void Arrange() override;
};

// Sizes its box to the label on the same object, or to the first one below it.
class FitText : public Layout
{
public:
    DESCRIBED(FitText);

    FitText() { Fit = Fit::Both; }

    // Above zero: a text that would be wider wraps, or shrinks where it may not wrap.
    float MaxWidth = 0;

private:
    void Arrange() override;
    void ShapeNewBox(Box&) const override {}
};
}
