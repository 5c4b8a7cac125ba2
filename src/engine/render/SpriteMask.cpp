/*
 * Keeps a list of the enabled masks and finds the one whose rectangle limits a given object.
 */
#include "engine/render/SpriteMask.h"

#include "engine/assets/ContentFields.h"

namespace Engine
{
namespace
{
std::vector<Ref<SpriteMask>> enabledMasks;
}

DESCRIBE(SpriteMask)
{
    BASE(Component);
    FIELDS(Size, Pivot);
}

// Widens the search one ancestor at a time, starting with the object itself, so a mask on a
// sibling is found once the loop reaches their shared parent. Within one round, the mask enabled
// first wins.
Rect SpriteMask::WorldAreaFor(const SceneObject& object)
{
    // The last round, without an ancestor, takes a mask from anywhere in the scene.
    for (const SceneObject* ancestor = &object;; ancestor = ancestor->Parent())
    {
        for (const Ref<SpriteMask>& mask : enabledMasks)
            if (mask && (!ancestor || mask->Owner().IsWithin(*ancestor)))
                return mask->WorldArea();
        if (!ancestor)
            return {};
    }
}

Rect SpriteMask::WorldArea() const
{
    return Rect::Between(Owner().ToWorld({-Pivot * Size, 0}), Owner().ToWorld({(1.0f - Pivot) * Size, 0}));
}

void SpriteMask::OnEnable()
{
    enabledMasks.emplace_back(this);
}

void SpriteMask::OnDisable()
{
    std::erase_if(enabledMasks, [this](const Ref<SpriteMask>& mask) { return !mask || mask == this; });
}
}
