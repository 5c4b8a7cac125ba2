/*
 * Decides each frame, in LateUpdate, whether the cover object is active: during a navigation or
 * while a listed dialog is fading.
 */
#include "ui/navigation/NavigationCover.h"

#include "engine/assets/ContentFields.h"
#include "engine/widgets/Widget.h"
#include "ui/navigation/NavigationManager.h"

namespace Game
{
namespace
{
bool IsFading(Engine::AssetRef<GenericPanelRef> dialog)
{
    const Engine::SceneObject& object = dialog->Value->Owner();
    // An active dialog whose alpha group does not block raycasts counts as fading. An inactive one
    // is never asked for its group.
    return object.IsActive() &&
           !Utility::Require(object.Get<Engine::AlphaGroup>(), "A dialog's alpha group").BlocksRaycasts;
}
}

DESCRIBE(NavigationCover)
{
    BASE(Engine::Component);
    FIELDS(_navigator, _cover, _dialogs);
}

void NavigationCover::LateUpdate()
{
    // A lesson that holds a navigation up may be waiting for a tap.
    const bool heldUp = _navigator->IsWaitTutorial && _navigator->IsWaitTutorial();
    const bool underWay = _navigator->IsBusy() || _navigator->IsAnnounced();
    // A waiting lesson lifts the cover only for navigation; a fading dialog still brings it up.
    _cover->SetActive((underWay && !heldUp) || std::ranges::any_of(_dialogs, IsFading));
}
}
