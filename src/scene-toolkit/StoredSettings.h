#pragma once

#include "engine/platform/SettingsStore.h"
#include "utility/json/Json.h"

// One call serves both directions, so that a component loads and saves a setting with the same line. On Get the value
// is its own default. Nothing reaches the disk before Save.
namespace Utility::SceneKit
{
enum class StoredSettingAction
{
    Get = 0,
    Set = 1
};

namespace StoredSettingsExtensions
{
void StoredSetting(const std::string& key, StoredSettingAction action, bool& value);
void StoredSetting(const std::string& key, StoredSettingAction action, float& value);
void StoredSetting(const std::string& key, StoredSettingAction action, int& value);
void StoredSetting(const std::string& key, StoredSettingAction action, std::string& value);
void Save();

// Any bindable value, as JSON. Unreadable text throws and leaves the value as it was.
template <class T>
void StoredSettingObject(const std::string& key, StoredSettingAction action, T& value)
{
    std::string text = action == StoredSettingAction::Set ? ToJson(value) : "";
    StoredSetting(key, action, text);
    if (action == StoredSettingAction::Get && !text.empty())
        value = FromJson<T>(text);
}

// An asset's or a component's fields, read in place; a new one is made only if there is none. Unreadable text throws
// and leaves the value as it was.
template <class T>
void StoredSettingAsset(const std::string& key, StoredSettingAction action, std::shared_ptr<T>& value)
{
    std::string text = action == StoredSettingAction::Set ? ToJson(value) : "";
    StoredSetting(key, action, text);
    if (action != StoredSettingAction::Get || text.empty())
        return;
    if (value && !value->IsDestroyed())
    {
        // Read aside first: a text that fails half-way must not leave the live object half overwritten.
        FromJson<std::shared_ptr<T>>(text);
        PopulateFromJson(text, *value);
    }
    else
        value = FromJson<std::shared_ptr<T>>(text);
}
}
}
