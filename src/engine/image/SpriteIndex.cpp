/*
 * Registers the fields of the index, its pages and their sprites with the JSON code.
 */
#include "engine/image/SpriteIndex.h"

#include "utility/json/Fields.h"

namespace Engine
{
DESCRIBE(SpriteIndex::Entry)
{
    FIELDS(Name, Area, Size, Pivot, Border, Opaque);
}

DESCRIBE(SpriteIndex::Page)
{
    FIELDS(File, Width, Height, IsAtlas, Repeats, Sprites);
}

DESCRIBE(SpriteIndex)
{
    FIELDS(Pages);
}
}
