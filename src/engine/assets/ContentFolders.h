#pragma once

#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

namespace Engine
{
// The folders that content is read from, and the files in them. A name is a path within a folder, such as
// "pieces/crate.yaml".
class ContentFolders
{
public:
    // In the order in which they are searched. At first the content/ folder of the checkout that the running program
    // was built in.
    std::vector<std::filesystem::path> Folders{DefaultFolder()};

    // The file of that name in the first folder that has one; none for a name that leads out of the folders.
    std::optional<std::filesystem::path> Find(const std::string& name);
    // The .yaml files in and below that folder of each, and the folder's own .yaml beside it: their names without the
    // extension, sorted.
    std::set<std::string> ListDocuments(const std::string& folder);

    // From the first until the second, each folder that a name leads into is listed once, and answers from that
    // listing: one listing costs less than the many single look-ups of a large load, such as the game's scene, whose
    // files do not change while it reads.
    void StartListing();
    void StopListing();

private:
    static std::filesystem::path DefaultFolder();
    bool IsFile(const std::filesystem::path& folder, const std::string& name);

    bool _listing = false;
    // The files in each folder looked in, or nothing where a folder could not be listed.
    std::unordered_map<std::string, std::optional<std::set<std::string, std::less<>>>> _listings;
};
}
