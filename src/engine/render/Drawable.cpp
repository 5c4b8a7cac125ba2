/*
 * Lists the two sorting fields once, in Sorted, for the types built on it.
 */
#include "engine/render/Drawable.h"

#include "engine/assets/ContentFields.h"

namespace Engine
{
DESCRIBE(Sorted)
{
    BASE(Component);
    FIELDS(SortingLayer, SortingOrder);
}

DESCRIBE(SortingGroup)
{
    BASE(Sorted);
}

DESCRIBE(Drawable)
{
    BASE(Sorted);
}
}
