// Any bytes given as a template or scene file under content/: its tree of objects is built as the game builds a
// template before its first copy, with every class that the game registers and the game's own content for what it
// starts from and refers to. Nothing enters the scene, so nothing draws or wakes. A refusal must name the file and the
// line, and leave nothing loaded. Dictionary: scene-yaml.dict.
#include "app/GameTypes.h"
#include "engine/assets/Assets.h"
#include "engine/assets/Template.h"
#include "utility/json/SerializationException.h"

#include <cstddef>
#include <cstdint>
#include <regex>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    Game::RegisterGameTypes();
    // Forgets the templates built before, and the assets that they loaded.
    Engine::Assets::Clear();
    try
    {
        Engine::Assets::SetDocument("fuzzed", std::string_view(reinterpret_cast<const char*>(data), size));
        Engine::Template<>("fuzzed").Prototype();
    }
    // Wrong content, or an asset in it that cannot become whole when it is activated.
    catch (const Utility::Exception& refusal)
    {
        static const std::regex place(R"(^[^:\n]+\.yaml:[0-9]+: )");
        if (!std::regex_search(refusal.what(), place) || !Engine::Assets::Loaded().empty())
            __builtin_trap();
    }
    return 0;
}
