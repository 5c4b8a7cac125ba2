/*
 * Moves one setting at a time between a caller's variable and the settings store, in the direction
 * that the action names. The typed overloads only choose a getter and setter pair for the shared
 * helper, except that a bool travels as an int.
 */
#include "scene-toolkit/StoredSettings.h"

namespace Utility::SceneKit::StoredSettingsExtensions
{
using Engine::SettingsStore;

namespace
{
template <class T>
void Transfer(const std::string& key, StoredSettingAction action, T& value,
              T (SettingsStore::*get)(const std::string&, T) const, void (SettingsStore::*set)(const std::string&, T))
{
    // An action that is neither Get nor Set leaves both the store and the value untouched.
    if (action == StoredSettingAction::Get)
        value = (SettingsStore::Instance().*get)(key, value);
    else if (action == StoredSettingAction::Set)
        (SettingsStore::Instance().*set)(key, value);
}
}

void StoredSetting(const std::string& key, StoredSettingAction action, bool& value)
{
    // True is stored as 1. On Get this number is also the default, and any nonzero result reads as
    // true.
    int number = value;
    StoredSetting(key, action, number);
    value = number != 0;
}

void StoredSetting(const std::string& key, StoredSettingAction action, float& value)
{
    Transfer(key, action, value, &SettingsStore::GetFloat, &SettingsStore::SetFloat);
}

void StoredSetting(const std::string& key, StoredSettingAction action, int& value)
{
    Transfer(key, action, value, &SettingsStore::GetInt, &SettingsStore::SetInt);
}

void StoredSetting(const std::string& key, StoredSettingAction action, std::string& value)
{
    Transfer(key, action, value, &SettingsStore::GetString, &SettingsStore::SetString);
}

void Save()
{
    SettingsStore::Instance().Save();
}
}
