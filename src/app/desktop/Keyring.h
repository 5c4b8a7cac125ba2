#pragma once

#include <map>
#include <optional>
#include <string>

// The desktop's own store of secrets. An entry is named by one text.
namespace Game::Keyring
{
// False when there is no keyring, or it stays locked.
bool Store(const std::string& entry, const std::string& secret);
// Empty also when the keyring is locked or absent.
std::optional<std::string> Look(const std::string& entry);
void Forget(const std::string& entry);

// Where no desktop runs, as in tests, the entries can be kept in a map instead. Null brings the desktop's keyring back.
void UseInstead(std::map<std::string, std::string>* entries);
}
