// Any bytes given as an asset file under content/: they are parsed and read into the asset that the file names, with
// every class that the game registers and the game's own content around it for what the file refers to. A file of
// several assets has each of its entries loaded. A refusal must name the file and the line, and leave nothing loaded:
// also that of an asset which needs, once everything is loaded, a reference that the file left unset, and that of one
// which fails when it is activated.
// The text also goes through the document cache, which must give back the very tree that the parser built.
// Dictionary: asset-yaml.dict.
#include "app/GameTypes.h"
#include "engine/assets/Assets.h"
#include "engine/assets/DocumentCache.h"
#include "engine/assets/Yaml.h"
#include "tests/fuzz/engine/SameNode.h"
#include "utility/json/SerializationException.h"

#include <cstddef>
#include <cstdint>
#include <regex>
#include <string_view>
#include <vector>

namespace
{
using Utility::Node;

// "file.yaml:12: ..." for the file in hand or any file that it brought in.
void CheckNamesThePlace(const Utility::Exception& refusal)
{
    static const std::regex place(R"(^[^:\n]+\.yaml:[0-9]+: )");
    if (!std::regex_search(refusal.what(), place))
        __builtin_trap();
}

void CheckCacheKeepsTheTree(std::string_view text)
{
    Engine::DocumentCache cache("/nonexistent/asset-yaml-cache.bin", "fuzz");
    Node parsed;
    try
    {
        parsed = cache.Parse(text, "cached.yaml");
    }
    catch (const Utility::SerializationException& refusal)
    {
        CheckNamesThePlace(refusal);
        return;
    }
    if (!SameNode(parsed, cache.Parse(text, "cached.yaml")))
        __builtin_trap();
}

void Load(const std::string& path)
{
    try
    {
        Engine::Assets::Load(path, Engine::Asset::Schema());
    }
    catch (const Utility::Exception& refusal)
    {
        // Wrong content; or an asset that needs a reference which the file left out, once everything is loaded; or
        // one that cannot become whole when it is activated, as a database that lists a GUID twice.
        CheckNamesThePlace(refusal);
        if (!Engine::Assets::Loaded().empty())
            __builtin_trap();
    }
}
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    Game::RegisterGameTypes();

    const std::string_view text(reinterpret_cast<const char*>(data), size);
    CheckCacheKeepsTheTree(text);

    Engine::Assets::Clear();
    try
    {
        Engine::Assets::SetDocument("fuzzed", text);
    }
    catch (const Utility::SerializationException& refusal)
    {
        CheckNamesThePlace(refusal);
        return 0;
    }

    // Each entry of a file of several on its own, from an empty store; copied out, as emptying the store drops the
    // file.
    std::vector<std::string> entries;
    if (const Node* listed = Engine::Assets::Document("fuzzed").Find("assets"); listed && listed->IsObject())
        for (const Node::Member& entry : listed->Members)
            if (entry.Name.find('/') == std::string::npos) // no path leads to such an entry
                entries.push_back("fuzzed/" + entry.Name);
    if (entries.empty())
        Load("fuzzed");
    for (const std::string& entry : entries)
    {
        Engine::Assets::Clear();
        Engine::Assets::SetDocument("fuzzed", text);
        Load(entry);
    }
    return 0;
}
