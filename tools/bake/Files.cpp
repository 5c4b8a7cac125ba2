/*
 * Reads and writes whole files, finds files by extension and makes up temporary names. UpdateFile
 * draws on the rest: it compares through ReadFile, writes to a name from TemporaryBeside, and
 * renames that over the target.
 */
#include "tools/bake/Files.h"

#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <fstream>
#include <sstream>

namespace Bake
{
std::string ReadFile(const Path& file)
{
    const std::ifstream stream(file, std::ios::binary);
    if (!stream)
        throw std::runtime_error("cannot read " + file.string());
    std::ostringstream bytes;
    bytes << stream.rdbuf();
    return std::move(bytes).str();
}

void WriteFile(const Path& file, std::string_view bytes)
{
    std::filesystem::create_directories(file.parent_path());
    std::ofstream stream(file, std::ios::binary);
    // Flushing shows a full disk while it can still be thrown; the stream's destructor would
    // swallow the error.
    if (!stream.write(bytes.data(), std::ssize(bytes)).flush())
        throw std::runtime_error("cannot write " + file.string());
}

void UpdateFile(const Path& file, std::string_view bytes)
{
    if (std::filesystem::exists(file) && ReadFile(file) == bytes)
        return;
    const Path temporary = TemporaryBeside(file);
    WriteFile(temporary, bytes);
    std::filesystem::rename(temporary, file);
}

std::vector<Path> FilesUnder(const Path& folder, std::string_view extension)
{
    std::vector<Path> files;
    if (std::filesystem::is_directory(folder))
        for (const auto& entry : std::filesystem::recursive_directory_iterator(folder))
            if (entry.is_regular_file() && entry.path().extension() == extension)
                files.push_back(entry.path());
    // Directories are walked in no set order, so sorting makes the result repeatable.
    std::ranges::sort(files);
    return files;
}

Path TemporaryBeside(const Path& file)
{
    // The process id keeps processes apart, the counter the threads within one.
    static std::atomic<int> count;
    return file.string() + "." + std::to_string(getpid()) + "-" + std::to_string(++count) + ".tmp";
}
}
