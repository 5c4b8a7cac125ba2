/*
 * Lists the fields that content can set on a backdrop, on top of those that every visual id has.
 */
#include "data-assets/visuals/BackgroundVisualIdWrapper.h"

#include "engine/assets/ContentFields.h"

namespace Game
{
using namespace Engine;

DESCRIBE(BackgroundVisualIdWrapper)
{
    BASE(VisualIdWrapper);
    FIELDS(StarEnabled, StarScale, StarSprite, StarCoronaEnabled, StarCoronaScale, StarCoronaColor, StarCoronaGradient,
           MainBackgroundTexture, BackgroundScaleOffset);
}
}
