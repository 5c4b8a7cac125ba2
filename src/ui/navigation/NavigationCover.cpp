#include "ui/navigation/NavigationCover.h"

#include "engine/assets/ContentFields.h"
#include "ui/navigation/NavigationManager.h"

namespace Game
{
DESCRIBE(NavigationCover)
{
    BASE(Engine::Component);
    FIELDS(_navigator, _cover);
}

void NavigationCover::LateUpdate()
{
    // A lesson that holds a navigation up may be waiting for a tap.
    const bool heldUp = _navigator->IsWaitTutorial && _navigator->IsWaitTutorial();
    _cover->SetActive(_navigator->IsBusy() && !heldUp);
}
}
