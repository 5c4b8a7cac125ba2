#include "app/panels/SettingControls.h"

#include "app/Bootstrap.h"
#include "app/services/AudioManager.h"
#include "app/services/Notifications.h"
#include "engine/assets/ContentFields.h"
#include "engine/widgets/Toggle.h"
#include "ui/navigation/NavigationManager.h"

namespace Game
{
DESCRIBE(SettingSwitch)
{
    BASE(Engine::Component);
    FIELDS(_setting, _toggle);
}

DESCRIBE(PanelLink)
{
    BASE(Engine::Component);
    FIELDS(_panel);
    ACTIONS(Open, Close);
}

void SettingSwitch::Wake()
{
    _toggle->Changed.Subscribe(this, &SettingSwitch::Apply);
}

Engine::MixerGroup SettingSwitch::Group() const
{
    return _setting == Setting::Music ? Engine::MixerGroup::Music : Engine::MixerGroup::Effects;
}

void SettingSwitch::OnEnable()
{
    _toggle->SetOnWithoutNotify(_setting == Setting::Reminders ? Notifications::Enabled()
                                                               : !AudioManager::GetMuted(Group()));
}

void SettingSwitch::Apply(bool on)
{
    if (_setting == Setting::Reminders)
        Notifications::SetEnabled(on);
    else
        AudioManager::SetMuted(Group(), !on);
    Bootstrap::Instance->Save();
}

void PanelLink::Open()
{
    if (NavigationManager& navigator = Bootstrap::Instance->NavigationManager(); !navigator.IsBusy())
        navigator.Navigate(this, _panel, {.PrevHide = ExecutionType::NotExecute});
}

void PanelLink::Close()
{
    if (NavigationManager& navigator = Bootstrap::Instance->NavigationManager(); !navigator.IsBusy())
        navigator.Back(this);
}
}
