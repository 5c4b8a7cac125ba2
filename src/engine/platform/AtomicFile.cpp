#include "engine/platform/AtomicFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <system_error>

namespace Engine
{
namespace
{
struct Descriptor
{
    int Number;

    ~Descriptor()
    {
        if (Number >= 0)
            close(Number);
    }
};

[[noreturn]] void Fail(std::string_view action, const std::filesystem::path& path)
{
    const int code = errno;
    throw std::system_error(code, std::generic_category(), "Cannot " + std::string(action) + " " + path.string());
}
}

std::optional<std::string> ReadFileIfPresent(const std::filesystem::path& path)
{
    // Not blocking, so that a pipe put in a file's place cannot hold the game up before it is seen for what it is.
    const Descriptor file{open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK)};
    if (file.Number < 0 && errno == ENOENT)
        return std::nullopt;
    if (file.Number < 0)
        Fail("read", path);
    // A device such as /dev/zero never ends, and a pipe may never speak: only a plain file is read.
    struct stat status{};
    if (fstat(file.Number, &status) != 0)
        Fail("read", path);
    if (S_ISDIR(status.st_mode))
    {
        errno = EISDIR;
        Fail("read", path);
    }
    if (!S_ISREG(status.st_mode))
        throw std::system_error(EINVAL, std::generic_category(),
                                "Cannot read " + path.string() + ", which is not a plain file");

    std::string text;
    char buffer[1 << 16];
    while (const ssize_t count = read(file.Number, buffer, sizeof buffer))
    {
        if (count > 0)
            text.append(buffer, count);
        else if (errno != EINTR)
            Fail("read", path);
    }
    return text;
}

void ReplaceFile(const std::filesystem::path& path, std::string_view text)
{
    const std::filesystem::path draft = path.string() + ".new";
    unlink(draft.c_str());
    const Descriptor file{open(draft.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600)};
    if (file.Number < 0)
        Fail("write", path);

    // A draft that could not be finished goes: on a full disk, what was written of it holds space that is needed.
    const auto fail = [&] {
        const int code = errno;
        unlink(draft.c_str());
        errno = code;
        Fail("write", path);
    };
    while (!text.empty())
    {
        const ssize_t count = write(file.Number, text.data(), text.size());
        if (count >= 0)
            text.remove_prefix(count);
        else if (errno != EINTR)
            fail();
    }
    if (fsync(file.Number) != 0 || rename(draft.c_str(), path.c_str()) != 0)
        fail();

    // The rename is only durable once the folder is.
    const Descriptor folder{open(std::filesystem::absolute(path).parent_path().c_str(), O_RDONLY | O_CLOEXEC)};
    fsync(folder.Number);
}

std::filesystem::path AsideName(const std::filesystem::path& path)
{
    std::filesystem::path aside = path.string() + ".damaged";
    for (int copy = 2; std::filesystem::exists(aside); ++copy)
        aside = path.string() + ".damaged-" + std::to_string(copy);
    return aside;
}

std::filesystem::path SetAside(const std::filesystem::path& path)
{
    const std::filesystem::path aside = AsideName(path);
    std::filesystem::rename(path, aside);
    return aside;
}
}
