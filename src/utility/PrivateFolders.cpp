#include "utility/PrivateFolders.h"

#include <sys/stat.h>

namespace Utility
{
bool CreatePrivateFolders(const std::filesystem::path& folder, std::error_code& failure)
{
    failure.clear();
    if (folder.empty() || std::filesystem::is_directory(folder, failure))
        return false;
    if (const std::filesystem::path above = folder.parent_path(); !above.empty() && above != folder)
    {
        CreatePrivateFolders(above, failure);
        if (failure)
            return false;
    }
    // Made with its rights rather than changed after, so that no other user can open it in between.
    if (mkdir(folder.c_str(), S_IRWXU) == 0)
        return true;
    const int code = errno;
    // Another program may have made it meanwhile.
    if (code == EEXIST && std::filesystem::is_directory(folder, failure))
        return false;
    failure.assign(code, std::generic_category());
    return false;
}
}
