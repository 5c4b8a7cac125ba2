#pragma once

#include <filesystem>
#include <optional>

namespace Game
{
// Secrets under fixed keys: in the desktop's keyring when there is one, and otherwise in files that only their owner
// can read. Every change is durable when it returns.
class ProtectedStore
{
public:
    // Two stores with different folders share nothing, in the keyring either.
    explicit ProtectedStore(std::filesystem::path folder) : _folder(std::move(folder)) {}

    bool Has(const std::string& key) const;
    // A secret that is in a keyring which is now locked or absent throws: to call it missing would lose an account.
    std::optional<std::string> Read(const std::string& key) const;
    void Write(const std::string& key, const std::string& secret) const;
    void Remove(const std::string& key) const;
    // Keeps a secret that cannot be understood out of the way, where it was (in the keyring or a file), and gives the
    // file that stands for it there.
    std::filesystem::path SetAside(const std::string& key) const;

private:
    std::filesystem::path FileOf(const std::string& key) const { return _folder / key; }
    // Exists while the secret is in the keyring, and holds the name of its entry: the data folder may be moved.
    std::filesystem::path MarkerOf(const std::string& key) const { return _folder / (key + ".keyring"); }
    void LeaveKeyring(const std::string& key) const;

    std::filesystem::path _folder;
};
}
