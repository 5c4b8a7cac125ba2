#pragma once

#include "engine/math/Rect.h"
#include "engine/scene/Component.h"

namespace Engine
{
// An upright rectangle outside which Masked renderers are not drawn. It moves and scales with its object.
// A renderer obeys the mask that is nearest to it in the hierarchy, so two bars that each hold a fill and a mask leave
// each other alone.
class SpriteMask : public Component
{
public:
    DESCRIBED(SpriteMask);

    Vector2 Size{1, 1};        // in world units
    Vector2 Pivot{0.5f, 0.5f}; // in fractions of the size, from the bottom left

    // Where a masked renderer on this object shows. Empty if no mask is enabled.
    static Rect WorldAreaFor(const SceneObject& object);

    Rect WorldArea() const;

protected:
    void OnEnable() override;
    void OnDisable() override;
};
}
