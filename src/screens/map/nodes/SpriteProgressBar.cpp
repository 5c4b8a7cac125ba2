/*
 * Draws progress by resizing a sprite and moving it by half of the width it lacks, and writes a
 * count or a timer with it. Both SetProgressValue overloads set the fill through SetProgress first
 * and then the text.
 */
#include "screens/map/nodes/SpriteProgressBar.h"

#include "engine/assets/ContentFields.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/text/WorldText.h"
#include "ui/text/TimeSpanExtensions.h"
#include "utility/text/Format.h"

namespace Game
{
using namespace Engine;

DESCRIBE(SpriteProgressBar)
{
    BASE(Component);
    FIELDS(fillDefaultSize, DefaultColor, _fillRenderer, ProgressText, timeShortCutData);
}

void SpriteProgressBar::Wake()
{
    // Its fill, track and icon stay within the map's picture.
    for (SpriteRenderer* renderer : Owner().GetAllInChildren<SpriteRenderer>())
        renderer->Masked = true;
    // CalcShift needs this scale: the width is in the sprite's own units, the position in its
    // parent's.
    _fillDefaultScale = _fillRenderer->Owner().LocalScale();
    _fillRenderer->Owner().SetLocalPosition(Vector3(0));
    _fillRenderer->Color = DefaultColor;
    _fillRenderer->Size = fillDefaultSize;
    ProgressText->Text.clear();
}

void SpriteProgressBar::SetProgress(float value, float limit)
{
    // With a full width of 200, a scale of 1 and 1 of 4 reached, the width is 50 and the shift
    // -75, so the left edge stays at -100.
    const float width = limit > 0 ? CalcWidth(value / limit) : 0;
    _fillRenderer->Size = Vector2(width, fillDefaultSize.y);
    _fillRenderer->Owner().SetLocalPosition({CalcShift(width), 0, 0});
}

void SpriteProgressBar::SetProgressValue(int value, int highLimit, const std::string& fullText)
{
    SetProgress(value, highLimit);
    if (highLimit <= 0)
        ProgressText->Text.clear();
    else if (value < highLimit || fullText.empty())
        ProgressText->Text = Utility::Format("{0} / {1}", value, highLimit);
    else
        ProgressText->Text = fullText;
}

void SpriteProgressBar::SetProgressValue(Utility::TimeSpan value, Utility::TimeSpan highLimit)
{
    constexpr float digitWidth = 80;
    // With 30 of 120 seconds left, 90 / 120 fills three quarters of the bar.
    SetProgress((highLimit - value).TotalSeconds(), highLimit.TotalSeconds());
    ProgressText->Text = TimeSpanExtensions::TimerVisualisation(value, digitWidth, *timeShortCutData);
}
}
