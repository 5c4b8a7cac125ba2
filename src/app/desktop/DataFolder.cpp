#include "app/desktop/DataFolder.h"

#include "utility/Errors.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace Game
{
std::filesystem::path DataFolder::Default()
{
    if (const char* data = std::getenv("XDG_DATA_HOME"); data && *data == '/')
        return std::filesystem::path(data) / "ionweave";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::filesystem::path(home) / ".local/share/ionweave";
    throw Utility::InvalidOperationException("There is no home folder; name a data folder with --data-dir");
}

DataFolder::DataFolder(const std::filesystem::path& folder)
{
    std::error_code failure;
    if (std::filesystem::create_directories(folder, failure))
        std::filesystem::permissions(folder, std::filesystem::perms::owner_all);
    if (failure)
        throw std::system_error(failure, "Cannot create the data folder " + folder.string());
    _lock = open((folder / "lock").c_str(), O_CREAT | O_RDWR | O_CLOEXEC, S_IRUSR | S_IWUSR);
    if (_lock < 0)
        throw std::system_error(errno, std::generic_category(), "Cannot write to the data folder " + folder.string());
    if (flock(_lock, LOCK_EX | LOCK_NB) != 0)
    {
        close(_lock);
        throw Utility::InvalidOperationException("Ionweave is already running with the data folder " + folder.string());
    }
}

DataFolder::~DataFolder()
{
    close(_lock);
}
}
