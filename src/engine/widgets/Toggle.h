#pragma once

#include "engine/widgets/Control.h"

namespace Engine
{
class ToggleGroup;

// A control that is on or off. In a group, switching one on switches the others off, and tapping the one that is on
// leaves it on and notifies again, unless the group allows all to be off.
class Toggle : public Control
{
public:
    DESCRIBED(Toggle);

    WiredEvent<bool> Changed;
    // Each is active in its own state.
    Ref<SceneObject> OnLook;
    Ref<SceneObject> OffLook;

    bool IsOn() const { return _isOn; }
    void SetOn(bool on) { Set(on, true); }
    void SetOnWithoutNotify(bool on) { Set(on, false); }
    void SetGroup(Ref<ToggleGroup> group);

protected:
    void Wake() override;

private:
    void Tap() override { SetOn(!_isOn); }
    void Set(bool on, bool notify);
    void ShowLook();

    bool _isOn = false;
    Ref<ToggleGroup> _group;
};

// Unless it allows all to be off, a group with nothing on switches its first toggle on in its first frame.
class ToggleGroup : public Component
{
public:
    DESCRIBED(ToggleGroup);

    bool AllowSwitchOff = false;

    // The one that is on, or null.
    Toggle* Current() const;

private:
    friend class Toggle;

    void FirstFrame() override;

    std::vector<Ref<Toggle>> _toggles;
};
}
