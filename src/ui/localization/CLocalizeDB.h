#pragma once

#include "ui/localization/Localization.h"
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

class CLocalizeDB::Texts
{
public:
    struct End
    {
    };

    class Iterator
    {
    public:
        using value_type = LocalizedText;
        using difference_type = std::ptrdiff_t;

        Iterator() = default;
        explicit Iterator(std::shared_ptr<const Table> table) : _table(std::move(table)) { Skip(); }

        const LocalizedText& operator*() const { return (_table->begin() + _index)->second; }
        Iterator& operator++()
        {
            ++_index;
            Skip();
            return *this;
        }
        Iterator operator++(int)
        {
            Iterator before = *this;
            ++*this;
            return before;
        }
        bool operator==(End) const { return !_table || _index >= _table->size(); }

    private:
        void Skip()
        {
            while (_table && _index < _table->size() && !(_table->begin() + _index)->second)
                ++_index;
        }

        // Held, so that a table replaced during the walk stays alive until the walk ends.
        std::shared_ptr<const Table> _table;
        std::size_t _index = 0;
    };

    Iterator begin() const { return Iterator(_database); }
    End end() const { return {}; }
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
