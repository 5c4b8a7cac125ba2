/*
 * Builds the key table from the languages and answers look-ups in it. Activating the wrapper
 * publishes its languages, derives Objects from their texts if content gave none, and installs the
 * table. The table holds only keys, so a look-up resolves the text in whatever language is current
 * at that moment.
 */
#include "ui/localization/CLocalizeDB.h"

#include "engine/assets/ContentFields.h"
#include "ui/text/StringExtensions.h"
#include "utility/Log.h"

namespace Game
{
bool CLocalizeDB::TryGetLocalizedTextAsset(const std::string& key, LocalizedText& asset)
{
    const LocalizedText* found = _database->Find(key);
    // A missing key also overwrites the caller's asset, leaving it empty rather than with its old
    // text.
    asset = found ? *found : LocalizedText();
    return found != nullptr;
}

std::string CLocalizeDB::GetLocalizedTextValue(const std::string& key)
{
    const LocalizedText* found = _database->Find(key);
    return found ? found->Value() : std::string();
}

std::string CLocalizeDB::GetLocalizedTextValueWithNoLocal(const std::string& key)
{
    const LocalizedText* found = _database->Find(key);
    return found ? found->Value() : StringExtensions::GetHtmlColor("NotLocal", {1, 0, 1, 1});
}

DESCRIBE(LocalDBObject)
{
    FIELDS(Key, Local);
}

DESCRIBE(LocalizeDBWrapper)
{
    BASE(WindowedDataAsset);
    FIELDS(Languages, Objects);
}

void LocalizeDBWrapper::Activate()
{
    std::vector<const Language*> languages;
    for (const auto& language : Languages)
        languages.push_back(&*language);
    // Localization keeps plain pointers, so the languages have to outlive their use there.
    Localization::SetAvailableLanguages(std::move(languages));

    if (Objects.empty())
        UpdateAssets();
    InitDb();
}

void LocalizeDBWrapper::InitDb()
{
    const auto table = std::make_shared<CLocalizeDB::Table>();
    for (const auto& [key, local] : Objects)
    {
        // Returning here skips Init, which is why the old table survives. Entries without a text
        // are passed over, so they never count as duplicates.
        if (local && table->Contains(key))
            return Utility::Log::E(Place() + ": the text key " + key + " stands twice");
        if (local)
            table->Add(key, local);
    }
    CLocalizeDB::Init(table);
}

void LocalizeDBWrapper::UpdateAssets()
{
    Objects.clear();
    std::unordered_set<std::string> seen;
    // The first language to have a key decides its place: texts a, b in one and b, c in the next
    // give a, b, c.
    for (const auto& language : Languages)
        for (const auto& [key, text] : language->Texts)
            if (seen.insert(key).second)
                Objects.push_back({key, {key}});
}
}
