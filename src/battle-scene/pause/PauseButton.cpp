/*
 * Slides the button between two local x positions and passes its click on to the pause panel. On
 * waking it registers itself in _ref and hides at once, so it stays out of sight until someone
 * calls Show.
 */
#include "battle-scene/pause/PauseButton.h"

#include "battle-scene/pause/PausePanel.h"
#include "engine/assets/ContentFields.h"
#include "engine/tween/Tweens.h"
#include "engine/widgets/Control.h"

namespace Game
{
using namespace Engine;

namespace
{
constexpr float SlideTime = 1;
}

DESCRIBE(PauseButton)
{
    BASE(Component);
    FIELDS(_ref, _pausePanelRef, _button, _hidePos, _showPos);
}

void PauseButton::SetVisible(bool visible, bool instant)
{
    Vector3 position = Owner().LocalPosition();
    position.x = visible ? _showPos : _hidePos;
    // A slide still under way would go on pulling the button to its old goal.
    Tween::StopAll(&Owner());
    if (instant)
        Owner().SetLocalPosition(position);
    else
        Tweens::MoveLocal(Owner(), position, SlideTime);
}

void PauseButton::SetPause()
{
    _pausePanelRef->Value->Pause();
}

void PauseButton::Wake()
{
    _ref->Init(this);
    SetVisible(false, true);
    _button->Clicked.Subscribe(this, &PauseButton::SetPause);
}
}
