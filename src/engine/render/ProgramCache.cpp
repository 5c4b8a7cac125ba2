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
// Then the driver's format for the bytes that follow.
constexpr std::string_view Magic = "IWPROG1\n";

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

std::filesystem::path ProgramCache::FileFor(const std::string& vertex, const std::string& fragment) const
{
    std::uint64_t hash = Utility::StableHash(DriverString(GL_VENDOR));
    for (const std::string& part : {DriverString(GL_RENDERER), DriverString(GL_VERSION), vertex, fragment})
        hash = Utility::StableHash(part, Utility::StableHash("\n", hash));
    char name[32];
    std::snprintf(name, sizeof name, "%016llx.bin", static_cast<unsigned long long>(hash));
    return _folder / name;
}

unsigned ProgramCache::Load(const std::string& vertex, const std::string& fragment) const
{
    if (_folder.empty())
        return 0;
    std::optional<std::string> bytes;
    try
    {
        bytes = ReadFileIfPresent(FileFor(vertex, fragment));
    }
    catch (const std::system_error&)
    {
    }
    GLenum format = 0;
    if (!bytes || bytes->size() <= Magic.size() + sizeof format || !bytes->starts_with(Magic))
        return 0;
    std::memcpy(&format, bytes->data() + Magic.size(), sizeof format);
    const std::string_view binary = std::string_view(*bytes).substr(Magic.size() + sizeof format);

    const GLuint program = glCreateProgram();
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
    glGetProgramBinary(program, length, &length, &format, binary.data());
    if (length <= 0)
        return;
    std::string bytes(Magic);
    bytes.append(reinterpret_cast<const char*>(&format), sizeof format);
    bytes.append(binary.data(), static_cast<std::size_t>(length));

    std::error_code ignored;
    Utility::CreatePrivateFolders(_folder, ignored);
    try
    {
        ReplaceFile(FileFor(vertex, fragment), bytes);
    }
    catch (const std::system_error&)
    {
    }
}
}
