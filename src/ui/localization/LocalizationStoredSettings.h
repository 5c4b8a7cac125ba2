#pragma once

#include "engine/scene/Component.h"
#include "ui/localization/CLocalizeDB.h"

namespace Game
{
// Restores the player's language, and stores it at once whenever it changes.
class LocalizationStoredSettings : public Engine::Component
{
public:
    DESCRIBED(LocalizationStoredSettings);

    // The code of the language to start in while none is stored, such as the desktop's. Unknown codes are passed over.
    static inline std::string UnsavedLanguage;

    // Null if none is stored, or it is not available.
    const Language* GetSavedLanguage() const;
    void LoadLanguage() const;
    void SaveLanguage() const;

    // Before anything that shows a text.
    int WakeOrder() const override { return -2000; }

private:
    void Wake() override;
    void Localization_OnLocaleChanged() const { SaveLanguage(); }

    std::string _settingsKey = "GameLanguage";
    Engine::AssetRef<LocalizeDBWrapper> _dbWrapper;
};
}
