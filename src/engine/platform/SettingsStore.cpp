/*
 * Keeps settings in memory as values of three types and writes them to one JSON file. Open fills
 * the map through Parse, Set marks real changes, and Save writes only when something is marked. An
 * empty _file means memory only.
 */
#include "engine/platform/SettingsStore.h"

#include "engine/platform/AtomicFile.h"
#include "utility/json/Fields.h"
#include "utility/json/Json.h"
#include "utility/Log.h"

namespace Engine
{
namespace
{
// The file's layout: one map per type, so that each value comes back with the type it had. The Add
// overloads let Save's visitor pick the map.
struct SettingsFile
{
    DESCRIBED(SettingsFile);

    std::map<std::string, int> Integers;
    std::map<std::string, float> Floats;
    std::map<std::string, std::string> Texts;

    void Add(const std::string& key, int value) { Integers[key] = value; }
    void Add(const std::string& key, float value) { Floats[key] = value; }
    void Add(const std::string& key, const std::string& value) { Texts[key] = value; }
};

DESCRIBE(SettingsFile)
{
    FIELDS(Integers, Floats, Texts);
}
}

SettingsStore& SettingsStore::Instance()
{
    static SettingsStore store;
    return store;
}

void SettingsStore::Open(std::filesystem::path file)
{
    *this = {};
    try
    {
        // The inner try handles damaged text, the outer one file errors, including a failed rename
        // in SetAside.
        try
        {
            if (const auto text = ReadFileIfPresent(file))
                Parse(*text);
        }
        catch (const Utility::SerializationException& error)
        {
            _setAside = SetAside(file);
            Utility::Log::W("The settings file is damaged (" + std::string(error.what()) + "). It is kept as " +
                            _setAside.string() + ", and the defaults apply.");
        }
        // Reached only if the file was read, absent or moved aside, so a later Save cannot
        // overwrite one that is still there unread.
        _file = std::move(file);
    }
    catch (const std::system_error& error)
    {
        // What could be neither read nor moved must not be overwritten, so the store stays in memory.
        _unreadable = error.what();
        Utility::Log::W(_unreadable + ". Settings will not be kept.");
    }
}

void SettingsStore::Parse(const std::string& text)
{
    const auto stored = Utility::FromJson<SettingsFile>(text);
    // insert keeps an existing key, so a key found in several maps takes the integer first, then
    // the float.
    _values.insert(stored.Integers.begin(), stored.Integers.end());
    _values.insert(stored.Floats.begin(), stored.Floats.end());
    _values.insert(stored.Texts.begin(), stored.Texts.end());
}

bool SettingsStore::Save()
{
    // Nothing to write counts as success, also for a store without a file.
    if (!_changed || _file.empty())
        return true;

    SettingsFile stored;
    for (const auto& [key, value] : _values)
        std::visit([&](const auto& typed) { stored.Add(key, typed); }, value);
    try
    {
        ReplaceFile(_file, Utility::ToJson(stored, {.Indented = true}) + "\n");
    }
    catch (const std::system_error& error)
    {
        _saveFailure = error.what();
        Utility::Log::E(_saveFailure);
        return false;
    }
    // Cleared only after the write, so a failed Save is tried again by the next call.
    _changed = false;
    _saveFailure.clear();
    return true;
}

void SettingsStore::Set(const std::string& key, Value value)
{
    // The value is copied here because the comparison below still needs it. A change of type
    // alone, such as 1 to 1.0f, also counts as a change.
    const auto [entry, isNew] = _values.try_emplace(key, value);
    _changed |= isNew || entry->second != value;
    entry->second = std::move(value);
}
}
