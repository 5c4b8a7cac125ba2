/*
 * Draws one filter tab of the arsenal and hands itself over when clicked; the filtering is the
 * arsenal's work.
 */
#include "screens/hangar/ResourceTab.h"

#include "data-assets/board/ResourceIdWrapper.h"
#include "engine/assets/ContentFields.h"
#include "engine/widgets/Control.h"
#include "engine/widgets/Image.h"
#include "screens/hangar/ArsenalPanel.h"

namespace Game
{
using namespace Engine;

DESCRIBE(ResourceTab)
{
    BASE(Component);
    FIELDS(isAllResourceTab, _arsenalPanelRef, _recourceImage, _glowImage, _cursorGlowImage, _button,
           _resourceVisualWrapper);
}

void ResourceTab::Init()
{
    SwitchSelected(EswitchMode::Off);
    _button->Clicked.Subscribe(this, &ResourceTab::OnClick);
    // The plain and the lit image take the same sprite, since SwitchSelected shows only one of
    // them at a time. A tab for all resources, or one without a resource, keeps the sprites it
    // already has.
    if (!isAllResourceTab && _resourceVisualWrapper)
        _recourceImage->Sprite = _glowImage->Sprite = _resourceVisualWrapper->DefaultShape->Sprite;
}

int ResourceTab::GetResourceId() const
{
    return _resourceVisualWrapper ? _resourceVisualWrapper->Id : 0;
}

void ResourceTab::SwitchSelected(EswitchMode mode)
{
    // A mode that is neither On nor Off leaves the images as they were.
    if (mode != EswitchMode::On && mode != EswitchMode::Off)
        return;
    const bool selected = mode == EswitchMode::On;
    _glowImage->SetEnabled(selected);
    _cursorGlowImage->SetEnabled(selected);
    _recourceImage->SetEnabled(!selected);
}

void ResourceTab::OnClick()
{
    _arsenalPanelRef->GetPanel<ArsenalPanel>()->SetFilterWeapon(*this);
}
}
