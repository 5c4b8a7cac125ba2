#pragma once

#include "engine/async/Task.h"
#include "engine/audio/Mixer.h"
#include "engine/scene/Component.h"
#include "ui/Fwd.h"

// What the settings screen is wired to.
namespace Game
{
// Ties a toggle to one of the player's settings, and saves each change.
class SettingSwitch : public Engine::Component
{
public:
    DESCRIBED(SettingSwitch);

    enum class Setting
    {
        Music,
        Effects,
        Reminders
    };

private:
    void Wake() override;
    void OnEnable() override;
    void Apply(bool on);
    Engine::MixerGroup Group() const;

    Setting _setting = Setting::Music;
    Engine::Ref<Engine::Toggle> _toggle;
};
ENUM_NAMES(SettingSwitch::Setting, Music, Effects, Reminders)

// Tells the player, as the switches do, when the language just chosen could not be saved.
class LanguageSaveCheck : public Engine::Component
{
public:
    DESCRIBED(LanguageSaveCheck);

private:
    void Wake() override;
    void OnLocaleChanged();
    Engine::Task<> TellAfterTheSave();
};

// Keeps its object for a developer who started the game with --debug, and takes it away from everyone else.
class DebugOnly : public Engine::Component
{
public:
    DESCRIBED(DebugOnly);

private:
    void Wake() override;
};
}
