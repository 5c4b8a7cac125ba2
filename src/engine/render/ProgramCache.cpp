/*
 * Writes a linked program's driver binary to a file and turns such a file back into a program.
 * Save and Load derive the same key from the driver's strings and both sources; it names the file
 * and is repeated in its header, where Load checks it. Load answers each kind of miss with 0, so
 * that the caller can build from source. Both need the GL context current.
 */
#include "engine/render/ProgramCache.h"

#include "engine/platform/AtomicFile.h"
#include "utility/PrivateFolders.h"
#include "utility/StableHash.h"
#include "utility/UserFolders.h"

#include <GLES3/gl3.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <vector>

namespace Engine
{
namespace
{
// Then the key of the program held, which also names the file, and the driver's format for the bytes that follow. A
// file that holds another program under this one's name would otherwise be read back and draw with it.
constexpr std::string_view Magic = "IWPROG2\n";

std::string DriverString(GLenum name)
{
    const auto* text = reinterpret_cast<const char*>(glGetString(name));
    return text ? text : "";
}
}

std::filesystem::path ProgramCache::UsersFolder()
{
    const std::filesystem::path folder = Utility::UserCacheFolder();
    return folder.empty() ? folder : folder / "programs";
}

std::uint64_t ProgramCache::KeyFor(const std::string& vertex, const std::string& fragment)
{
    std::uint64_t hash = Utility::StableHash(DriverString(GL_VENDOR));
    // The newline hashed between parts marks where one ends, so that "ab" with "c" is not the same
    // input as "a" with "bc".
    for (const std::string& part : {DriverString(GL_RENDERER), DriverString(GL_VERSION), vertex, fragment})
        hash = Utility::StableHash(part, Utility::StableHash("\n", hash));
    return hash;
}

std::filesystem::path ProgramCache::FileFor(std::uint64_t key) const
{
    char name[32];
    // Padded to 16 digits, so key 0x1f gives 000000000000001f.bin, which fits the buffer with room
    // to spare.
    std::snprintf(name, sizeof name, "%016llx.bin", static_cast<unsigned long long>(key));
    return _folder / name;
}

unsigned ProgramCache::Load(const std::string& vertex, const std::string& fragment) const
{
    if (_folder.empty())
        return 0;
    const std::uint64_t key = KeyFor(vertex, fragment);
    std::optional<std::string> bytes;
    try
    {
        bytes = ReadFileIfPresent(FileFor(key));
    }
    catch (const std::system_error&)
    {
    }
    std::uint64_t heldKey = 0;
    GLenum format = 0;
    constexpr std::size_t Header = Magic.size() + sizeof heldKey + sizeof format;
    // The header is 8 bytes of Magic, 8 of key and 4 of format. A file of 20 bytes or fewer
    // therefore holds no program, and the copies below cannot read past the end.
    if (!bytes || bytes->size() <= Header || !bytes->starts_with(Magic))
        return 0;
    std::memcpy(&heldKey, bytes->data() + Magic.size(), sizeof heldKey);
    std::memcpy(&format, bytes->data() + Magic.size() + sizeof heldKey, sizeof format);
    if (heldKey != key)
        return 0;
    const std::string_view binary = std::string_view(*bytes).substr(Header);

    const GLuint program = glCreateProgram();
    // The driver may refuse a binary, and the link status is where that shows.
    glProgramBinary(program, format, binary.data(), GLsizei(binary.size()));
    GLint linked = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &linked);
    if (linked)
        return program;
    glDeleteProgram(program);
    return 0;
}

void ProgramCache::Save(const std::string& vertex, const std::string& fragment, unsigned program) const
{
    GLint formats = 0, length = 0;
    glGetIntegerv(GL_NUM_PROGRAM_BINARY_FORMATS, &formats);
    glGetProgramiv(program, GL_PROGRAM_BINARY_LENGTH, &length);
    if (_folder.empty() || formats == 0 || length <= 0)
        return;

    std::vector<char> binary(static_cast<std::size_t>(length));
    GLenum format = 0;
    // This overwrites length with the number of bytes written, which is what goes into the file.
    glGetProgramBinary(program, length, &length, &format, binary.data());
    if (length <= 0)
        return;
    const std::uint64_t key = KeyFor(vertex, fragment);
    std::string bytes(Magic);
    bytes.append(reinterpret_cast<const char*>(&key), sizeof key);
    bytes.append(reinterpret_cast<const char*>(&format), sizeof format);
    bytes.append(binary.data(), static_cast<std::size_t>(length));

    // Failing to keep a program must not stop the drawing: the error code is dropped and a
    // std::system_error swallowed.
    std::error_code ignored;
    Utility::CreatePrivateFolders(_folder, ignored);
    try
    {
        ReplaceFile(FileFor(key), bytes);
    }
    catch (const std::system_error&)
    {
    }
}
}
