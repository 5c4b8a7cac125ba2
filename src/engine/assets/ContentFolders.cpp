#include "engine/assets/ContentFolders.h"

namespace Engine
{
namespace fs = std::filesystem;

namespace
{
// Without empty or "." parts, so that its folder and its last part say where it is.
bool IsPlain(std::string_view name)
{
    for (std::size_t start = 0, end = 0; end != name.npos; start = end + 1)
    {
        end = name.find('/', start);
        if (const std::string_view part = name.substr(start, end - start); part.empty() || part == ".")
            return false;
    }
    return true;
}
}

// A program lies in build/<preset>/bin, a test one folder deeper.
fs::path ContentFolders::DefaultFolder()
{
    std::error_code ignored;
    for (fs::path folder = fs::read_symlink("/proc/self/exe", ignored); folder.has_relative_path();)
    {
        folder = folder.parent_path();
        if (fs::exists(folder / "packages.txt", ignored))
            return folder / "content";
    }
    return "content";
}

void ContentFolders::StartListing()
{
    _listing = true;
}

void ContentFolders::StopListing()
{
    _listing = false;
    _listings.clear();
}

bool ContentFolders::IsFile(const fs::path& folder, const std::string& name)
{
    std::error_code ignored;
    if (!_listing || !IsPlain(name))
        return fs::is_regular_file(folder / name, ignored);

    // By its text: comparing paths part by part would cost more than the look-ups that the listing saves.
    const std::size_t slash = name.rfind('/');
    std::string within = folder.native();
    if (slash != name.npos)
        within.append("/").append(name, 0, slash);
    auto [listing, isNew] = _listings.try_emplace(std::move(within));
    if (isNew)
    {
        std::set<std::string, std::less<>> files;
        std::error_code error;
        for (fs::directory_iterator entry(listing->first, error), end; !error && entry != end; entry.increment(error))
            if (entry->is_regular_file(ignored))
                files.insert(entry->path().filename().string());
        // A folder that is not there has no files, but one that failed half-way is asked file by file.
        if (!error || error == std::errc::no_such_file_or_directory || error == std::errc::not_a_directory)
            listing->second = std::move(files);
    }
    if (!listing->second)
        return fs::is_regular_file(folder / name, ignored);
    return listing->second->contains(std::string_view(name).substr(slash + 1));
}

std::optional<fs::path> ContentFolders::Find(const std::string& name)
{
    if (name.starts_with('/') || name.find("..") != name.npos)
        return std::nullopt;
    for (const fs::path& folder : Folders)
        if (IsFile(folder, name))
            return folder / name;
    return std::nullopt;
}

std::set<std::string> ContentFolders::ListDocuments(const std::string& folder)
{
    std::set<std::string> paths;
    if (Find(folder + ".yaml"))
        paths.insert(folder);
    for (const fs::path& root : Folders)
    {
        std::error_code missing;
        for (const auto& entry : fs::recursive_directory_iterator(root / folder, missing))
            if (entry.path().extension() == ".yaml")
                paths.insert(entry.path().lexically_relative(root).replace_extension().string());
    }
    return paths;
}
}
