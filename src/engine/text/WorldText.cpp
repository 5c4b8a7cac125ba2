/*
 * Draws a text with its object's world matrix, and lays it out again only when the text, style or
 * box differs from the last layout's.
 */
#include "engine/text/WorldText.h"

#include "engine/assets/ContentFields.h"
#include "engine/platform/Screen.h"
#include "engine/render/DrawList.h"

#include <glm/gtc/matrix_transform.hpp>

namespace Engine
{
DESCRIBE(FontMaterial)
{
    BASE(Asset);
    BASE(TextEffect);
}

DESCRIBE(WorldText)
{
    BASE(Renderer);
    FIELDS(Text, Style, Box, Effect);
}

const TextLayout& WorldText::Layout()
{
    if (_laidOut != std::tie(Text, Style, Box))
    {
        // Centred on the object: a 200 by 50 box runs from (-100, -25) to (100, 25).
        _layout = TextLayout(Text, Style, Rect::Between(-Box / 2.0f, Box / 2.0f));
        _laidOut = {Text, Style, Box};
    }
    return _layout;
}

void WorldText::DrawWith(const Material&, DrawList& list, const Camera&)
{
    static const TextEffect none;
    // Brings the layout's design pixels to world units.
    list.SetTransform(glm::scale(Owner().WorldMatrix(), Vector3(1 / Screen::PixelsPerUnit)));
    Layout().Draw(list, Color, Effect ? *Effect : none);
}
}
