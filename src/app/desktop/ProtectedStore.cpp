#include "app/desktop/ProtectedStore.h"

#include "app/desktop/Keyring.h"
#include "engine/platform/AtomicFile.h"
#include "utility/Errors.h"
#include "utility/PrivateFolders.h"

namespace Game
{
namespace fs = std::filesystem;

bool ProtectedStore::Has(const std::string& key) const
{
    return fs::exists(FileOf(key)) || fs::exists(MarkerOf(key));
}

std::optional<std::string> ProtectedStore::Read(const std::string& key) const
{
    if (auto secret = Engine::ReadFileIfPresent(FileOf(key)))
        return secret;
    const auto entry = Engine::ReadFileIfPresent(MarkerOf(key));
    if (!entry)
        return std::nullopt;
    if (auto secret = Keyring::Look(*entry))
        return secret;
    throw Utility::InvalidOperationException(
        "Your sign-in is in the desktop's keyring, which is locked or not running. Unlock it and restart. "
        "To give that sign-in up instead, delete " +
        MarkerOf(key).string());
}

void ProtectedStore::Write(const std::string& key, const std::string& secret) const
{
    Utility::CreatePrivateFolders(_folder);
    fs::permissions(_folder, fs::perms::owner_all);
    const std::string entry = FileOf(key).string();
    if (Keyring::Store(entry, secret))
    {
        // A marker that was set aside and put back names an entry of its own.
        const auto previous = Engine::ReadFileIfPresent(MarkerOf(key));
        Engine::ReplaceFile(MarkerOf(key), entry);
        if (previous && *previous != entry)
            Keyring::Forget(*previous);
        fs::remove(FileOf(key));
        return;
    }
    Engine::ReplaceFile(FileOf(key), secret);
    LeaveKeyring(key);
}

void ProtectedStore::Remove(const std::string& key) const
{
    LeaveKeyring(key);
    fs::remove(FileOf(key));
}

fs::path ProtectedStore::SetAside(const std::string& key) const
{
    const std::string secret = Read(key).value_or("");
    // Out of the keyring it would lie in the clear, and go wherever a copy of the folder goes. So it stays in there
    // under an entry of its own, which its marker, set aside, names: putting the marker back restores it.
    if (fs::exists(MarkerOf(key)) && !fs::exists(FileOf(key)))
    {
        const fs::path marker = Engine::AsideName(MarkerOf(key));
        if (Keyring::Store(marker.string(), secret))
        {
            Engine::ReplaceFile(marker, marker.string());
            LeaveKeyring(key);
            return marker;
        }
    }
    Engine::ReplaceFile(FileOf(key), secret);
    LeaveKeyring(key);
    return Engine::SetAside(FileOf(key));
}

void ProtectedStore::LeaveKeyring(const std::string& key) const
{
    if (const auto entry = Engine::ReadFileIfPresent(MarkerOf(key)))
    {
        fs::remove(MarkerOf(key));
        Keyring::Forget(*entry);
    }
}
}
