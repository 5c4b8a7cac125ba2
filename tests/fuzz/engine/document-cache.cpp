// Any bytes given as the file in which parsed content files are kept between runs: whatever it holds, each file reads
// as the parser reads its text, and so it does again from what the cache then wrote.
#include "engine/assets/DocumentCache.h"
#include "engine/assets/Yaml.h"
#include "tests/fuzz/engine/SameNode.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <unistd.h>

namespace
{
// Two small content files, one of them with an alias, and an empty one.
constexpr std::pair<std::string_view, std::string_view> Files[] = {
    {"deck.yaml",
     "title: Deck\ncards: [{name: ace, value: 1}, {name: 'two', value: 2.5}]\nempty:\nsame: &s [x]\nagain: *s\n"},
    {"kit/row.yaml", "Box: [580, 104]\nchildren:\n  Name:\n    from: kit/text/strong\n    Label: {Align: Left}\n"},
    {"empty.yaml", ""},
};

// Reads every file through a cache kept in `file`, and writes the cache back.
void ReadAll(const std::filesystem::path& file)
{
    Engine::DocumentCache cache(file, "fuzz");
    for (const auto& [name, text] : Files)
        if (!SameNode(cache.Parse(text, std::string(name)), Engine::ParseYaml(text, name)))
            __builtin_trap();
    cache.Save();
}
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const struct Kept
    {
        std::filesystem::path File =
            std::filesystem::temp_directory_path() / ("ionweave-fuzz-documents-" + std::to_string(getpid()) + ".bin");
        ~Kept() { std::filesystem::remove(File); }
    } kept;
    const std::filesystem::path& file = kept.File;
    std::ofstream(file, std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char*>(data), size);
    ReadAll(file);
    ReadAll(file);
    return 0;
}
