/*
 * Turns pointer events into taps and shows the control's state by tinting one graphic and
 * shrinking one object. Press, release, disabling and a change of the switch all end in ShowState,
 * which picks colour and scale. An accepted click raises AnyTapped and then calls Tap, which the
 * subclass fills in.
 */
#include "engine/widgets/Control.h"

#include "engine/assets/ContentFields.h"
#include "engine/tween/Tweens.h"

namespace Engine
{
DESCRIBE(Control)
{
    BASE(Widget);
    FIELDS(Target, Face, PressedScale, PressedTint, DisabledTint, Reach, Silent);
    FIELD(_interactable).Named("Interactable");
}

DESCRIBE(Button)
{
    BASE(Control);
    FIELDS(Clicked);
}

void Control::Wake()
{
    Widget::Wake();
    if (!Target)
        Target = Owner().GetInChildren<Graphic>();
    // Taken once, at rest; presses scale from this value, so a press during a running tween does
    // not compound the shrinking.
    if (Face)
        _restScale = Face->LocalScale();
    ShowState(false, 0);
}

void Control::SetInteractable(bool interactable)
{
    if (std::exchange(_interactable, interactable) != interactable)
        ShowState(false, 0);
}

bool Control::AcceptsInput() const
{
    for (const SceneObject* object = &Owner(); object; object = object->Parent())
        if (const AlphaGroup* group = object->Get<AlphaGroup>(); group && group->IsEnabled() && !group->Interactable)
            return false;
    return _interactable && IsRunning();
}

bool Control::Raycast(Vector3 worldPoint) const
{
    // Negative insets grow the box: a Reach of 10 on the left moves that edge 10 outwards.
    const Edges outset{-Reach.Left, -Reach.Top, -Reach.Right, -Reach.Bottom};
    return outset.Inset(GetBox().Area()).Contains(Owner().ToLocal(worldPoint));
}

void Control::OnPointerDown(const PointerEvent&)
{
    if (AcceptsInput())
        ShowState(true);
}

void Control::OnPointerClick(const PointerEvent&)
{
    if (!AcceptsInput())
        return;
    if (!Silent)
        AnyTapped();
    Tap();
}

void Control::ShowState(bool pressed, float duration)
{
    if (Target)
        Target->CrossFadeColor(!_interactable ? DisabledTint
                               : pressed      ? PressedTint
                                              : Color(),
                               duration, true, true, true);
    // _shrunk holds the last state asked for, so a repeated release starts no new tween.
    if (!Face || std::exchange(_shrunk, pressed) == pressed)
        return;

    _scaling.Stop();
    _scaling = Tweens::Scale(*Face, _restScale * (pressed ? PressedScale : 1), duration).SetRealTime();
}
}
