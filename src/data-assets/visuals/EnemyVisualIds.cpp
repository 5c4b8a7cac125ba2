/*
 * Lists the content fields of the looks of enemy ships, asteroids and drops, each on top of the
 * common visual id.
 */
#include "data-assets/visuals/EnemyVisualIds.h"

#include "engine/assets/ContentFields.h"

namespace Game
{
using namespace Engine;

DESCRIBE(EnemyShipVisualIdWrapper)
{
    BASE(VisualIdWrapper);
    FIELDS(VisualTemplate, Color);
}

DESCRIBE(AsteroidVisualIdWrapper)
{
    BASE(VisualIdWrapper);
    FIELDS(Sprite, Border, Color, Scale);
}

DESCRIBE(DropVisualIdWrapper)
{
    BASE(VisualIdWrapper);
    FIELDS(Template, Sprite, Scale, Tint);
}
}
