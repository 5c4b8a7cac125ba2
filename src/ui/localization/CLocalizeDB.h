#pragma once

#include "ui/localization/Localization.h"
#include "utility/collections/LiveSequence.h"
#include "utility/IWrapper.h"

#include <memory>

namespace Game
{
// Looks texts up by a key that is only known at run time, such as a prototype's EntityNameKey.
class CLocalizeDB
{
public:
    using Table = Utility::OrderedMap<std::string, LocalizedText>;
    class Texts;

    // Keeps the table itself, not a copy: what its owner adds or removes later shows in every look-up.
    static void Init(std::shared_ptr<Table> data) { _database = data ? std::move(data) : std::make_shared<Table>(); }
    static const Table& DatabaseReadOnly() { return *_database; }

    static bool TryGetLocalizedTextAsset(const std::string& key, LocalizedText& asset);
    // Empty for a missing key.
    static std::string GetLocalizedTextValue(const std::string& key);
    // A magenta marker for a missing key.
    static std::string GetLocalizedTextValueWithNoLocal(const std::string& key);
    // Every text, leaving out keys without one. It reads whichever table is installed when a walk begins.
    static Texts Get();

private:
    static inline std::shared_ptr<Table> _database = std::make_shared<Table>();
};

// Every walk takes the table installed when it begins, and holds it until it ends, so that a table replaced during the
// walk stays alive. It hands out copies: a text added during the walk may move the table's entries.
class CLocalizeDB::Texts
{
    struct Cursor
    {
        std::shared_ptr<const Table> Installed;

        std::size_t Count() const { return Installed ? Installed->size() : 0; }
        LocalizedText At(std::size_t index) const { return (Installed->begin() + index)->second; }
        bool Wanted(std::size_t index) const { return static_cast<bool>(At(index)); }
    };

public:
    Utility::LiveIterator<Cursor> begin() const { return Utility::LiveIterator<Cursor>({_database}); }
    std::default_sentinel_t end() const { return {}; }
};

inline CLocalizeDB::Texts CLocalizeDB::Get()
{
    return {};
}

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
