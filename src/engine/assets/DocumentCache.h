#pragma once

#include "utility/json/Node.h"

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>

namespace Engine
{
// Content files as they were parsed, kept between runs in one file. Parsing YAML is nearly half of loading the game's
// scene, and a file whose text has not changed since it was kept reads back several times faster.
//
// A file is taken from the cache only for a text of the same size and hash as the one that it was parsed from, so a
// changed or damaged content file is parsed anew and reported as always. A cache that is missing, damaged or written by
// another version is ignored and written anew; one that cannot be written keeps nothing.
class DocumentCache
{
public:
    // Empty: nothing is kept. A cache that another build of the program wrote is not used, for its parser may have
    // read the same text otherwise; `program` names this build (by default the size and time of its file).
    explicit DocumentCache(std::filesystem::path file, std::string program = ThisProgram());

    // What tells one build of the running program from another.
    static std::string ThisProgram();

    // In the user's cache folder, under `name` and the running program's; empty where there is no home.
    static std::filesystem::path InUsersFolder(const std::string& name);
    const std::filesystem::path& File() const { return _file; }

    // What ParseYaml(text, name) gives, and throws.
    Utility::Node Parse(std::string_view text, const std::string& name);
    // Writes the file anew if something was parsed that it did not hold.
    void Save();

private:
    struct Kept
    {
        std::uint64_t Hash = 0;
        std::size_t Size = 0;
        std::string Bytes;       // the node, written as Write writes it
        std::uint64_t Check = 0; // of Bytes
    };

    void Read();
    // The node kept for that file, if it was parsed from a text of that hash and size. One that does not read back
    // whole is dropped.
    std::optional<Utility::Node> FindKept(const std::string& name, std::uint64_t hash, std::size_t size,
                                          const char* file);

    std::filesystem::path _file;
    std::string _program;
    bool _read = false;
    bool _changed = false;
    std::map<std::string, Kept, std::less<>> _kept;
};
}
