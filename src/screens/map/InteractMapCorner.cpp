/*
 * Switches a map corner between ready and waiting, with SetReady as the one place that changes the
 * flag, glow, icon and button together.
 */
#include "screens/map/InteractMapCorner.h"

#include "engine/assets/ContentFields.h"
#include "engine/widgets/Control.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/Label.h"
#include "ui/animation/SimplePopup.h"

namespace Game
{
DESCRIBE(InteractMapCorner)
{
    BASE(Engine::Component);
    FIELDS(cornerGlow, adsIcon, buttonImage, popUp, button, timer);
}

void InteractMapCorner::SetData(bool isActive, Engine::Lazy<Engine::Sprite> sprite)
{
    // The flag starts false, so a first call with false ends here and its sprite is not used.
    if (isActive == _isActive)
        return;

    SetReady(isActive);
    if (sprite)
        buttonImage->Sprite = sprite;
    timer->SetEnabled(!isActive);
}

void InteractMapCorner::SetReady(bool isActive)
{
    _isActive = isActive;
    cornerGlow->SetEnabled(isActive);
    adsIcon->SetEnabled(isActive);
    button->SetInteractable(isActive);
}
}
