/*
 * Picks the language at start and writes each later change to the settings store. The languages
 * must already be available when Wake runs, because stored codes are looked up among them.
 */
#include "ui/localization/LocalizationStoredSettings.h"

#include "engine/assets/ContentFields.h"
#include "engine/platform/SettingsStore.h"
#include "engine/scene/KeepFirstAcrossReloads.h"

namespace Game
{
using Engine::SettingsStore;

namespace
{
const Language* Available(const std::string& code)
{
    const auto& languages = Localization::AvailableLanguages();
    const auto found = std::ranges::find(languages, code, &Language::Code);
    return found != languages.end() ? *found : nullptr;
}
}

DESCRIBE(LocalizationStoredSettings)
{
    BASE(Engine::Component);
    FIELDS(_settingsKey, _dbWrapper);
}

void LocalizationStoredSettings::Wake()
{
    // The first one outlives the scene, so the one that a reloaded scene brings is not needed.
    static Engine::Ref<LocalizationStoredSettings> survivor;
    if (!Engine::KeepFirstAcrossReloads(survivor, *this))
        return;

    // Loading comes before subscribing, so restoring a language does not write it back, and one
    // taken from UnsavedLanguage is not stored as if the player had chosen it.
    LoadLanguage();
    Localization::LocaleChanged.Subscribe(this, &LocalizationStoredSettings::Localization_OnLocaleChanged);
    _dbWrapper->InitDb();
}

const Language* LocalizationStoredSettings::GetSavedLanguage() const
{
    return Available(SettingsStore::Instance().GetString(_settingsKey));
}

void LocalizationStoredSettings::LoadLanguage() const
{
    const Language* language = GetSavedLanguage();
    // The stored language wins, then UnsavedLanguage. If neither is available, the current
    // language stays as it is.
    if (!language)
        language = Available(UnsavedLanguage);
    if (language)
        Localization::SetCurrentLanguage(language);
}

void LocalizationStoredSettings::SaveLanguage() const
{
    // The code is stored rather than a position in the list, so reordering the languages does not
    // change the player's choice.
    SettingsStore::Instance().SetString(_settingsKey,
                                        Utility::Require(Localization::CurrentLanguage(), "The language").Code);
    SettingsStore::Instance().Save();
}
}
