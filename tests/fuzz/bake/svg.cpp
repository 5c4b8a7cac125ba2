// Any text as a sprite's picture and as the shared definitions beside it, which the content's artists write: the part
// before the first NUL byte is the definitions, the rest the sprite. The baker reads the sprite's settings from its
// root element and hands it the definitions that it uses. Each step gives its answer or refuses the text with the
// reason; what is handed on is the sprite as it was with the definitions set in before its end. svg.dict holds the
// words of the format.
#include "tools/bake/Svg.h"

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const std::size_t split = input.find('\0');
    const std::string_view definitions = split == input.npos ? std::string_view() : input.substr(0, split);
    const std::string_view sprite = split == input.npos ? input : input.substr(split + 1);

    for (const std::string_view name : {"width", "data-scale", "data-repeat", "id"})
    {
        try
        {
            if (const auto value = Bake::RootAttribute(sprite, name); value && value->size() > sprite.size())
                __builtin_trap();
        }
        catch (const std::runtime_error&)
        {
        }
    }

    Bake::SharedDefinitions shared;
    try
    {
        shared = Bake::SharedDefinitions(definitions);
    }
    catch (const std::runtime_error&)
    {
    }

    std::string spliced;
    try
    {
        spliced = shared.SpliceInto(sprite);
    }
    catch (const std::runtime_error&)
    {
        return 0;
    }
    if (spliced.size() == sprite.size())
    {
        if (spliced != sprite)
            __builtin_trap();
        return 0;
    }
    const std::size_t end = sprite.rfind("</svg");
    const std::size_t added = spliced.size() - sprite.size();
    if (spliced.size() < sprite.size() || end == sprite.npos || spliced.compare(0, end, sprite.substr(0, end)) != 0 ||
        std::string_view(spliced).substr(end + added) != sprite.substr(end) ||
        !std::string_view(spliced).substr(end, added).starts_with("<defs ") ||
        !std::string_view(spliced).substr(end, added).ends_with("</defs>"))
        __builtin_trap();
    return 0;
}
