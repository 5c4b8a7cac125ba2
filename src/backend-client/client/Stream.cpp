/*
 * Opens byte streams over memory or a file, each held by a shared pointer.
 */
#include "backend-client/client/Stream.h"

#include "utility/Errors.h"

#include <fstream>
#include <sstream>

namespace WebClient
{
Stream Stream::Over(std::string bytes)
{
    return {std::make_shared<std::istringstream>(std::move(bytes))};
}

Stream Stream::OpenFile(const std::filesystem::path& path)
{
    const auto file = std::make_shared<std::ifstream>(path, std::ios::binary);
    // Fails here, so that no caller receives a stream that never opened.
    if (!*file)
        throw Utility::Exception("Cannot read " + path.string());
    return {file, path};
}
}
