#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <utility>
#include <variant>

namespace Engine
{
// The player's small preferences: integers, floats and texts under fixed keys. Changes stay in memory until Save.
// A key that is missing, or that holds another kind of value, gives the caller's default.
class SettingsStore
{
public:
    // The game's store. Until it is opened it keeps its values in memory only.
    static SettingsStore& Instance();

    // Forgets what it held and reads the file. A damaged file is set aside and reported, and the store starts empty.
    void Open(std::filesystem::path file);
    // False, with the reason logged, if the file could not be replaced. The values stay, for another try.
    bool Save();
    // Why the last Save failed, once; empty if it did not.
    std::string TakeSaveFailure() { return std::exchange(_saveFailure, {}); }
    // Where Open moved a damaged file, for the player to hear of it once; empty if it did not.
    std::filesystem::path TakeSetAside() { return std::exchange(_setAside, {}); }
    // Why Open could neither read the file nor move it, once; empty if it could. Such a file is never replaced, so
    // nothing is kept until it can be read.
    std::string TakeUnreadable() { return std::exchange(_unreadable, {}); }

    int GetInt(const std::string& key, int fallback = 0) const { return Get(key, fallback); }
    float GetFloat(const std::string& key, float fallback = 0) const { return Get(key, fallback); }
    std::string GetString(const std::string& key, std::string fallback = {}) const { return Get(key, fallback); }
    void SetInt(const std::string& key, int value) { Set(key, value); }
    void SetFloat(const std::string& key, float value) { Set(key, value); }
    void SetString(const std::string& key, std::string value) { Set(key, std::move(value)); }

    bool Has(const std::string& key) const { return _values.contains(key); }
    void Remove(const std::string& key) { _changed |= _values.erase(key) > 0; }

private:
    using Value = std::variant<int, float, std::string>;

    template <class T>
    T Get(const std::string& key, const T& fallback) const
    {
        const auto found = _values.find(key);
        const T* value = found != _values.end() ? std::get_if<T>(&found->second) : nullptr;
        return value ? *value : fallback;
    }
    void Set(const std::string& key, Value value);
    void Parse(const std::string& text);

    std::filesystem::path _file;
    std::filesystem::path _setAside;
    std::string _unreadable;
    std::string _saveFailure;
    std::map<std::string, Value> _values;
    bool _changed = false;
};
}
