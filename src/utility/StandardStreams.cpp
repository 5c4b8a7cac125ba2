#include "utility/StandardStreams.h"

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace Utility
{
void OpenMissingStandardStreams()
{
    for (const int stream : {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO})
    {
        if (fcntl(stream, F_GETFD) >= 0 || errno != EBADF)
            continue;
        // The lowest free number, which is this one: the streams before it are open by now.
        const int opened = open("/dev/null", stream == STDIN_FILENO ? O_RDONLY : O_WRONLY);
        if (opened > stream)
        {
            dup2(opened, stream);
            close(opened);
        }
    }
}
}
