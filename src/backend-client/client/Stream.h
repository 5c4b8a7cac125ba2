#pragma once

#include <filesystem>
#include <istream>
#include <memory>
#include <vector>

namespace WebClient
{
using Bytes = std::vector<unsigned char>;

// Bytes to upload, or that were downloaded: in memory or in a file. Copies share one position.
struct Stream
{
    static Stream Over(std::string bytes);
    static Stream OpenFile(const std::filesystem::path& path);

    std::shared_ptr<std::istream> Input;
    std::filesystem::path File; // empty for bytes in memory
};
}
