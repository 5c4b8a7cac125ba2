/*
 * Finds the default data folder and claims a folder for one process through an exclusive flock on
 * a file inside it. The claim lasts as long as the descriptor is open, so the file itself may stay
 * behind: a new start can lock it again.
 */
#include "app/desktop/DataFolder.h"

#include "utility/Errors.h"
#include "utility/PrivateFolders.h"
#include "utility/UserFolders.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace Game
{
std::filesystem::path DataFolder::Default()
{
    if (std::filesystem::path folder = Utility::UserDataFolder(); !folder.empty())
        return folder;
    throw Utility::InvalidOperationException("There is no home folder; name a data folder with --data-dir");
}

DataFolder::DataFolder(const std::filesystem::path& folder)
{
    std::error_code failure;
    if (Utility::CreatePrivateFolders(folder, failure); failure)
        throw std::system_error(failure, "Cannot create the data folder " + folder.string());
    // A program started from the game would inherit the descriptor and prolong the claim;
    // O_CLOEXEC prevents that.
    _lock = open((folder / "lock").c_str(), O_CREAT | O_RDWR | O_CLOEXEC, S_IRUSR | S_IWUSR);
    if (_lock < 0)
        throw std::system_error(errno, std::generic_category(), "Cannot write to the data folder " + folder.string());
    // LOCK_NB fails at once instead of waiting for the other game to end.
    if (flock(_lock, LOCK_EX | LOCK_NB) != 0)
    {
        // No destructor runs after a constructor throws.
        close(_lock);
        throw Utility::InvalidOperationException("Ionweave is already running with the data folder " + folder.string());
    }
}

DataFolder::~DataFolder()
{
    close(_lock);
}
}
