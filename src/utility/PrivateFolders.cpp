#include "utility/PrivateFolders.h"

#include <cerrno>
#include <sys/stat.h>

namespace Utility
{
void CreatePrivateFolders(const std::filesystem::path& folder, std::error_code& failure)
{
    failure.clear();
    if (folder.empty())
    {
        failure = std::make_error_code(std::errc::no_such_file_or_directory);
        return;
    }
    std::error_code unseen;
    if (std::filesystem::is_directory(folder, unseen))
        return;
    if (const std::filesystem::path above = folder.parent_path(); !above.empty() && above != folder)
        if (CreatePrivateFolders(above, failure); failure)
            return;
    // Made with its rights rather than changed after, so that no other user can open it in between; then given the
    // owner's whole, which an odd umask may have cut. A file system without rights refuses that, and needs none.
    if (mkdir(folder.c_str(), S_IRWXU) == 0)
    {
        chmod(folder.c_str(), S_IRWXU);
        return;
    }
    const int code = errno;
    // Another program may have made it meanwhile; a file in its place is not a folder.
    if (code == EEXIST && std::filesystem::is_directory(folder, unseen))
        return;
    failure.assign(code == EEXIST ? ENOTDIR : code, std::generic_category());
}

void CreatePrivateFolders(const std::filesystem::path& folder)
{
    std::error_code failure;
    if (CreatePrivateFolders(folder, failure); failure)
        throw std::filesystem::filesystem_error("Cannot create the folder", folder, failure);
}
}
