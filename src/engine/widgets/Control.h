#pragma once

#include "engine/input/PointerHandlers.h"
#include "engine/scene/WiredEvent.h"
#include "engine/widgets/Widget.h"

namespace Engine
{
// A widget that is tapped. Its whole box takes the pointer, and it shades Target while pressed or disabled.
class Control : public Widget, public IPointerHandler
{
public:
    DESCRIBED(Control);

    // By default the first graphic on or below its object.
    Ref<Graphic> Target;
    // Shrinks by PressedScale while pressed. Leave it unset for an object whose scale something else animates.
    Ref<SceneObject> Face;
    float PressedScale = 0.94f;
    Color PressedTint{0.8f, 0.8f, 0.85f, 1};
    Color DisabledTint{0.55f, 0.55f, 0.62f, 1};
    // Grows the area that takes the pointer, for a control that is drawn smaller than a finger.
    Edges Reach;
    bool Silent = false;

    // Raised for every tap that a control which is not Silent accepts: the game plays its tap sound here.
    static inline Utility::Event<> AnyTapped;

    bool Interactable() const { return _interactable; }
    void SetInteractable(bool interactable);
    // Its own switch and those of the alpha groups above it.
    bool AcceptsInput() const;

    bool Raycast(Vector3 worldPoint) const override;
    void OnPointerDown(const PointerEvent& event) override;
    void OnPointerUp(const PointerEvent& event) override { ShowState(false); }
    void OnPointerClick(const PointerEvent& event) override;

protected:
    void Wake() override;
    void OnDisable() override { ShowState(false, 0); }
    virtual void Tap() = 0;

private:
    void ShowState(bool pressed, float duration = 0.08f);

    bool _interactable = true;
    bool _shrunk = false;
    Vector3 _restScale{1};
    Tween _scaling;
};

class Button : public Control
{
public:
    DESCRIBED(Button);

    WiredEvent<> Clicked;

private:
    void Tap() override { Clicked(); }
};
}
