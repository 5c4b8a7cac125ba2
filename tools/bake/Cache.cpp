#include "tools/bake/Cache.h"

#include "utility/PrivateFolders.h"
#include "utility/UserFolders.h"

#include <algorithm>
#include <sodium.h>
#include <vector>

namespace Bake
{
namespace
{
using Clock = std::filesystem::file_time_type::clock;

// The folder of a build's own files begins so.
constexpr std::string_view OwnPrefix = "build-";

std::string HashOf(std::string_view bytes)
{
    if (static const bool started = sodium_init() >= 0; !started)
        throw std::runtime_error("cannot start libsodium");
    unsigned char hash[16];
    crypto_generichash(hash, sizeof hash, reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(), nullptr,
                       0);
    char text[2 * sizeof hash + 1];
    return sodium_bin2hex(text, sizeof text, hash, sizeof hash);
}

struct ScratchFolder
{
    explicit ScratchFolder(Path folder) : Folder(std::move(folder)) { std::filesystem::create_directories(Folder); }
    ~ScratchFolder()
    {
        std::error_code ignored;
        std::filesystem::remove_all(Folder, ignored);
    }

    Path Folder;
};
}

Cache::Cache(Path folder, std::string baker) : _folder(std::move(folder))
{
    _own = _folder / (std::string(OwnPrefix) + HashOf(baker));
    // What is made here goes into the game, so no one else may put anything in its place.
    Utility::CreatePrivateFolders(_own);
    // Tells Prune that this build is the one used last.
    std::filesystem::last_write_time(_own, Clock::now());
}

std::string Cache::ThisBaker()
{
    return HashOf(ReadFile("/proc/self/exe"));
}

Path Cache::UsersFolder()
{
    const Path folder = Utility::UserCacheFolder();
    return folder.empty() ? folder : folder / "bake";
}

Path Cache::Get(std::string_view ingredients, std::string_view extension, const std::function<void(const Path&)>& make)
{
    return Find(_own, ingredients, extension, make);
}

Path Cache::GetFromProgram(std::string_view ingredients, std::string_view extension,
                           const std::function<void(const Path&)>& make)
{
    return Find(_folder, ingredients, extension, make);
}

Path Cache::Find(const Path& folder, std::string_view key, std::string_view extension,
                 const std::function<void(const Path&)>& make)
{
    const Path name = HashOf(key).append(extension);
    const Path file = folder / name;

    // Stamping the file tells Prune that it is in use, and tells us whether it is there.
    std::error_code missing;
    std::filesystem::last_write_time(file, Clock::now(), missing);
    if (missing)
    {
        const ScratchFolder scratch(TemporaryBeside(file));
        make(scratch.Folder / name);
        std::filesystem::rename(scratch.Folder / name, file);
        ++_madeCount;
    }
    return file;
}

void Cache::Prune() const
{
    const auto limit = Clock::now() - std::chrono::days(30);
    std::vector<std::pair<std::filesystem::file_time_type, Path>> builds;
    for (const auto& entry : std::filesystem::directory_iterator(_folder))
    {
        std::error_code gone; // another baker is at work too
        const auto used = entry.last_write_time(gone);
        if (gone)
            continue;
        if (entry.path().filename().string().starts_with(OwnPrefix))
        {
            if (entry.path() != _own)
                builds.emplace_back(used, entry.path());
        }
        else if (used < limit)
            std::filesystem::remove_all(entry.path(), gone);
    }
    // Each rebuild of the baker is a new build with a full set of its own, so the old ones go soon.
    std::ranges::sort(builds, std::ranges::greater{});
    for (std::size_t index = 0; index < builds.size(); ++index)
        if (index + 1 >= KeptBuilds || builds[index].first < limit)
        {
            std::error_code gone;
            std::filesystem::remove_all(builds[index].second, gone);
        }
}
}
