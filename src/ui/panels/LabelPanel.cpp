/*
 * Shows a text by fading its alpha group in, and clears it when a hide begins. SetLabel sets the
 * text and starts the show.
 */
#include "ui/panels/LabelPanel.h"

#include "engine/assets/ContentFields.h"
#include "engine/tween/Tweens.h"
#include "engine/widgets/Label.h"

namespace Game
{
using namespace Engine;

DESCRIBE(LabelPanel)
{
    BASE(BasePanel);
    FIELDS(_labelText, _ref, _canvasGroup);
}

void LabelPanel::Wake()
{
    _ref->Init(this);
    Init();
}

void LabelPanel::Teardown()
{
    Tween::StopAll(_canvasGroup.Get());
}

void LabelPanel::Init()
{
    // Stays off, because SetVisible here does not use CanvasGroupeFade, which would turn it on
    // after a show.
    _canvasGroup->BlocksRaycasts = false;
    SetVisible(false, {}, true);
}

void LabelPanel::SetLabel(std::string text)
{
    _labelText->Text = std::move(text);
    SetVisible(true);
}

void LabelPanel::PanelReset()
{
    _labelText->Text.clear();
}

Task<> LabelPanel::SetVisible(bool visible, Callback callback, bool instant)
{
    if (!visible)
        PanelReset();
    Tween::StopAll(_canvasGroup.Get());
    if (!instant)
        return Tweens::Fade(*_canvasGroup, visible, _panelData->TimeFor(!visible))
            .SetRealTime()
            .OnComplete(std::move(callback));

    // The bool becomes 1 or 0; PanelData's alphas are not used here.
    _canvasGroup->Alpha = visible;
    if (callback)
        callback();
    return {};
}
}
