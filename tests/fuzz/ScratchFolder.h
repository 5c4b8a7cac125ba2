#pragma once

#include <filesystem>
#include <string>

#include <stdlib.h>

namespace Fuzz
{
// A new folder of the fuzzer's own, gone again with the object. A fuzzer writes there at every input, so it lies in
// memory where the machine has /dev/shm.
struct ScratchFolder
{
    std::filesystem::path Path;

    explicit ScratchFolder(const std::string& name)
    {
        namespace fs = std::filesystem;
        const fs::path shm = "/dev/shm";
        std::string pattern = (fs::is_directory(shm) ? shm : fs::temp_directory_path()) / (name + "-XXXXXX");
        if (!mkdtemp(pattern.data()))
            __builtin_trap();
        Path = pattern;
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ~ScratchFolder()
    {
        std::error_code ignored;
        std::filesystem::remove_all(Path, ignored);
    }
};
}
