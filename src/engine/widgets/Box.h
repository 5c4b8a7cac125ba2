#pragma once

#include "engine/math/Rect.h"
#include "engine/scene/Component.h"

namespace Engine
{
// Distances from the four edges. In content: [left, top, right, bottom], [sides, top and bottom] or one number.
struct Edges
{
    DESCRIBED(Edges);

    float Left = 0, Top = 0, Right = 0, Bottom = 0;

    Rect Inset(const Rect& area) const;
    Vector2 Total() const { return {Left + Right, Top + Bottom}; }
};

// A widget's rectangle, in design pixels, anchored in its parent's. The anchors mark a point or an area of the parent;
// the box is as large as that area plus SizeDelta, and its pivot stands at AnchoredPosition from it.
//
//     Box: stretch                                      Box: [200, 80]  (centred)
//     Box: {Anchor: top-left, At: [20, -20], Size: [200, 80]}
//     Box: {Anchor: stretch-top, Size: [0, 96], Margin: [16, 0]}
class Box : public Component, public IPositionOrigin
{
public:
    DESCRIBED(Box);

    // The object's box, or null.
    static Box* Of(const SceneObject* object);

    // In the object's own space, where the pivot is at the origin.
    Rect Area() const;
    Vector2 Size() const;
    // Whatever the anchors are.
    void SetSize(Vector2 size) { SetSizeDelta(size - AnchorArea().Size()); }
    Vector2 SizeDelta() const { return _sizeDelta; }
    void SetSizeDelta(Vector2 sizeDelta) { Change(_sizeDelta, sizeDelta); }

    Vector2 AnchoredPosition() const { return Owner().Offset(); }
    void SetAnchoredPosition(Vector2 position);
    void SetAnchors(Vector2 min, Vector2 max);
    Vector2 Pivot() const { return _pivot; }
    void SetPivot(Vector2 pivot) { Change(_pivot, pivot); }

    // The upright rectangle around it, in world x and y.
    Rect WorldArea() const;
    bool ContainsWorldPoint(Vector3 point) const { return Area().Contains(Owner().ToLocal(point)); }

    Vector3 PositionOrigin() const override { return {AnchorArea().PointAt(_pivot), 0}; }

private:
    Rect AnchorArea() const;
    void Change(Vector2& member, Vector2 value);

    Vector2 _anchorMin{0.5f};
    Vector2 _anchorMax{0.5f};
    Vector2 _pivot{0.5f};
    Vector2 _sizeDelta{0};
    Edges _margin; // taken off the anchors' area
};
}
