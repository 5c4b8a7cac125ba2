/*
 * Keeps each toggle's state in step with its looks and its group. SetOn, SetOnWithoutNotify and a
 * tap all end in Set, which enforces the group's rule, and waking enters the toggle in its group's
 * list.
 */
#include "engine/widgets/Toggle.h"

#include "engine/assets/ContentFields.h"

namespace Engine
{
DESCRIBE(Toggle)
{
    BASE(Control);
    FIELDS(Changed, OnLook, OffLook);
    FIELD(_isOn).Named("IsOn");
    FIELD(_group).Named("Group");
}

DESCRIBE(ToggleGroup)
{
    BASE(Component);
    FIELDS(AllowSwitchOff);
}

void Toggle::Wake()
{
    Control::Wake();
    SetGroup(_group);
    ShowLook();
}

void Toggle::SetGroup(Ref<ToggleGroup> group)
{
    // Waking passes the toggle its own group, so the old entry goes first or the toggle would be
    // listed twice.
    if (_group)
        std::erase_if(_group->_toggles, [this](const Ref<Toggle>& toggle) { return !toggle || toggle == this; });
    _group = std::move(group);
    if (_group)
        _group->_toggles.emplace_back(this);
}

void Toggle::Set(bool on, bool notify)
{
    if (on == _isOn)
        return;

    // Written before the others are switched off, so that Current() finds this one and lets them
    // go off.
    _isOn = on;
    if (_group && (on || (!_group->AllowSwitchOff && !_group->Current())))
    {
        _isOn = true;
        // A copy, because a Changed handler may call SetGroup and alter the list during the loop.
        for (const Ref<Toggle>& other : std::vector(_group->_toggles))
            if (other && other != this)
                other->Set(false, notify);
    }
    ShowLook();
    if (notify)
        Changed(_isOn);
}

void Toggle::ShowLook()
{
    if (OnLook)
        OnLook->SetActive(_isOn);
    if (OffLook)
        OffLook->SetActive(!_isOn);
}

Toggle* ToggleGroup::Current() const
{
    const auto found =
        std::ranges::find_if(_toggles, [](const Ref<Toggle>& toggle) { return toggle && toggle->IsOn(); });
    return found != _toggles.end() ? found->Get() : nullptr;
}

void ToggleGroup::FirstFrame()
{
    std::erase(_toggles, nullptr);
    if (!AllowSwitchOff && !Current() && !_toggles.empty())
        _toggles.front()->SetOn(true);
}
}
