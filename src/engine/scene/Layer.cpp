/*
 * Hands out layer numbers by name and turns the names in content into the bits of a mask.
 */
#include "engine/scene/Layer.h"

#include "utility/Errors.h"
#include "utility/json/Fields.h"

#include <algorithm>

namespace Engine
{
int LayerNamed(std::string_view name)
{
    static std::vector<std::string> names{"default"};
    if (const auto found = std::ranges::find(names, name); found != names.end())
        return static_cast<int>(found - names.begin());
    // A mask has 32 bits, and Of wraps its number, so a layer 32 would be taken for layer 0.
    if (names.size() == 32)
        throw Utility::ArgumentException("There is no room for another layer: " + std::string(name));
    names.emplace_back(name);
    return static_cast<int>(names.size()) - 1;
}

DESCRIBE(LayerMask)
{
    FIELDS(Bits);
    fields.BeforeReading([](Utility::Node& node, Utility::Reader& reader) {
        if (node.IsObject())
            return;
        std::uint32_t bits = 0;
        for (const Utility::Node& name : node.IsList() ? node.Items : std::vector{node})
        {
            if (!name.IsText())
                reader.FailExpected(name, "the name of a layer");
            try
            {
                // "all" takes no layer number. A list of "default" and the first new name gives 1
                // | 2 = 3, and an empty list gives 0, which contains no layer.
                bits |= name.Text == "all" ? ~0u : Of(LayerNamed(name.Text)).Bits;
            }
            catch (const Utility::ArgumentException& full)
            {
                reader.Fail(name, full.what());
            }
        }
        node = Utility::Node::MakeNumber(bits, node.Where);
    });
}
}
