#pragma once

#include "ui/localization/Localization.h"
#include "utility/IWrapper.h"

#include <ranges>

namespace Game
{
// Looks texts up by a key that is only known at run time, such as a prototype's EntityNameKey.
class CLocalizeDB
{
public:
    using Table = Utility::OrderedMap<std::string, LocalizedText>;

    static void Init(Table data) { _database = std::move(data); }
    static const Table& DatabaseReadOnly() { return _database; }

    static bool TryGetLocalizedTextAsset(const std::string& key, LocalizedText& asset);
    // Empty for a missing key.
    static std::string GetLocalizedTextValue(const std::string& key);
    // A magenta marker for a missing key.
    static std::string GetLocalizedTextValueWithNoLocal(const std::string& key);
    // Every text. A view: it reads whichever table is installed when it is first walked.
    static auto Get()
    {
        return DatabaseReadOnly() | std::views::transform([](const auto& entry) { return entry.second; }) |
               std::views::filter([](const LocalizedText& text) { return static_cast<bool>(text); });
    }

private:
    static inline Table _database;
};

struct LocalDBObject
{
    DESCRIBED(LocalDBObject);

    std::string Key;
    LocalizedText Local;
};

// The game's languages (content/texts/all.yaml). Loading it makes them available and builds the key table.
class LocalizeDBWrapper : public Utility::SceneKit::WindowedDataAsset, public Utility::IValidate
{
public:
    DESCRIBED(LocalizeDBWrapper);

    std::vector<Engine::AssetRef<Language>> Languages;
    // Left out of content, it is every text of the languages.
    std::vector<LocalDBObject> Objects;

    // A key that stands twice is logged, and the old table stays.
    void InitDb();
    void UpdateAssets();
    bool Validate(std::string&) override { return false; }

private:
    void Activate() override;
};
}
