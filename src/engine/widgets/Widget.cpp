/*
 * Registers the basic widgets' fields for content, gives a waking widget the box it needs, and
 * runs the colour fades of graphics.
 */
#include "engine/widgets/Widget.h"

#include "engine/assets/ContentFields.h"
#include "engine/tween/Tweens.h"

namespace Engine
{
DESCRIBE(Widget)
{
    BASE(Component);
}

DESCRIBE(Graphic)
{
    BASE(Widget);
    FIELDS(Color, Blocks);
}

DESCRIBE(AlphaGroup)
{
    BASE(Component);
    FIELDS(Alpha, Interactable, BlocksRaycasts);
}

DESCRIBE(Clip)
{
    BASE(Widget);
}

void Widget::Wake()
{
    if (!Box::Of(&Owner()))
        ShapeNewBox(Owner().Add<Box>());
}

void Graphic::CrossFadeColor(Engine::Color target, float duration, bool ignoreTimeScale, bool useAlpha, bool useRGB)
{
    // Channels left out keep the value they have now, even halfway through a fade.
    const Engine::Color end = (useRGB ? target : _shade).WithAlpha(useAlpha ? target.A : _shade.A);
    // Needed before a direct set too, or the old fade would overwrite it.
    _shading.Stop();
    if (duration > 0 && end != _shade)
        _shading = Tweens::Member(*this, &Graphic::_shade, end, duration).SetRealTime(ignoreTimeScale);
    else
        _shade = end;
}
}
