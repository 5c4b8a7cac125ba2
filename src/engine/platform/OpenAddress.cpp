#include "engine/platform/OpenAddress.h"

#include "utility/Log.h"

#include <csignal>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <thread>

namespace Engine
{
bool OpenAddress(const std::string& address)
{
    constexpr const char* schemes[] = {"https://", "http://", "mailto:", "file://"};
    if (std::ranges::none_of(schemes, [&](const char* scheme) { return address.starts_with(scheme); }))
    {
        Utility::Log::W("Not an address that can be opened: " + address);
        return false;
    }

    const char* arguments[] = {"xdg-open", address.c_str(), nullptr};
    // A program may ignore broken pipes and the limit on file sizes; the opener and the browser that it starts do not.
    sigset_t defaults;
    sigemptyset(&defaults);
    sigaddset(&defaults, SIGPIPE);
    sigaddset(&defaults, SIGXFSZ);
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    posix_spawnattr_setsigdefault(&attributes, &defaults);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF);
    pid_t child = 0;
    const int error = posix_spawnp(&child, arguments[0], nullptr, &attributes, const_cast<char**>(arguments), environ);
    posix_spawnattr_destroy(&attributes);
    if (error)
    {
        Utility::Log::W("Cannot open " + address + ": xdg-open: " + std::strerror(error));
        return false;
    }

    // The opener may live as long as the browser that it starts.
    std::thread([child] { waitpid(child, nullptr, 0); }).detach();
    return true;
}
}
