/*
 * Names the fields under which a text's layout settings and its paint settings are described for
 * JSON.
 */
#include "engine/text/TextStyle.h"

#include "utility/json/Fields.h"

namespace Engine
{
DESCRIBE(TextStyle)
{
    FIELDS(Size, MinSize, Bold, Align, Vertical, Wrap, Ellipsis, RichText, LetterSpacing, LineSpacing);
}

DESCRIBE(TextEffect)
{
    FIELDS(OutlineWidth, OutlineColor, ShadowColor, ShadowOffset, ShadowSoftness, TopTint, BottomTint);
}
}
