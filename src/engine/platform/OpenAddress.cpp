#include "engine/platform/OpenAddress.h"

#include "utility/Log.h"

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
    pid_t child = 0;
    if (const int error = posix_spawnp(&child, arguments[0], nullptr, nullptr, const_cast<char**>(arguments), environ))
    {
        Utility::Log::W("Cannot open " + address + ": xdg-open: " + std::strerror(error));
        return false;
    }

    // The opener may live as long as the browser that it starts.
    std::thread([child] { waitpid(child, nullptr, 0); }).detach();
    return true;
}
}
