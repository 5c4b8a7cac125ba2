#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Just enough of SVG to read a sprite's settings and hand it the shared definitions. Whether the rest is well formed
// is for the rasteriser to say.
namespace Bake
{
// An attribute of the root element. Text that has no <svg> element throws.
std::optional<std::string> RootAttribute(std::string_view svg, std::string_view name);

// The gradients, filters and symbols that all sprites may use.
class SharedDefinitions
{
public:
    SharedDefinitions() = default;
    explicit SharedDefinitions(std::string_view svg);

    // The sprite with the definitions that it uses, directly or through others, and no more: editing one of them
    // changes only the sprites that show it. A sprite's own ids come first. An id that nobody defines throws.
    std::string SpliceInto(std::string_view sprite) const;

private:
    std::vector<std::string> _elements;
    std::map<std::string, std::size_t> _elementOfId;
    std::vector<std::size_t> _styles;
};
}
