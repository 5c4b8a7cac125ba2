#include "app/panels/SettingControls.h"

#include "app/Bootstrap.h"
#include "app/BSExtensions.h"
#include "app/Environment.h"
#include "app/services/AudioManager.h"
#include "app/services/Notifications.h"
#include "engine/assets/ContentFields.h"
#include "engine/async/Wait.h"
#include "engine/platform/SettingsStore.h"
#include "engine/widgets/Toggle.h"
#include "ui/localization/Localization.h"
#include "utility/text/Format.h"

#include <utility>

namespace Game
{
namespace
{
// The player hears of a failure once, since every change after it would fail the same way, until a save works again.
// The failure names its file, so that a game with another data folder hears of its own.
void TellOfAFailedSave()
{
    static std::string told;
    if (const auto failure = Engine::SettingsStore::Instance().TakeSaveFailure(); failure.empty())
        told.clear();
    else if (std::exchange(told, failure) != failure)
        BSExtensions::Run(MessagePanel::MessageOptions::Simple(LocalizedText{"UnsavedSettingsTitle"}.Value(),
                                                               LocalizedText{"UnsavedSettingsText"}.Formatted(failure),
                                                               LocalizedText{"Ok"}.Value()));
}
}

DESCRIBE(SettingSwitch)
{
    BASE(Engine::Component);
    FIELDS(_setting, _toggle);
}

DESCRIBE(LanguageSaveCheck)
{
    BASE(Engine::Component);
}

DESCRIBE(DebugOnly)
{
    BASE(Engine::Component);
}

void SettingSwitch::Wake()
{
    _toggle->Changed.Subscribe(this, &SettingSwitch::Apply);
}

void DebugOnly::Wake()
{
    if (!Environment::Current().DebugBuild)
        Owner().SetActive(false);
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
    // The switch keeps its place and the store its value, to be saved with the next change.
    TellOfAFailedSave();
}

void LanguageSaveCheck::Wake()
{
    Localization::LocaleChanged.Subscribe(this, &LanguageSaveCheck::OnLocaleChanged);
}

void LanguageSaveCheck::OnLocaleChanged()
{
    if (IsRunning())
        TellAfterTheSave();
}

// The language is saved by the listener that keeps it, which may hear of the change after this one, so this looks a
// frame later.
Engine::Task<> LanguageSaveCheck::TellAfterTheSave()
{
    co_await Engine::NextFrame();
    TellOfAFailedSave();
}
}
