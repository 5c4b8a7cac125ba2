/*
 * Reads lists of numbers into glm vectors, with one converter template for the three sizes.
 */
#include "engine/math/Vector.h"

#include "utility/json/Json.h"

namespace Utility
{
namespace
{
template <glm::length_t Size>
struct VectorType final : Converter<glm::vec<Size, float>>
{
    void ReadValue(glm::vec<Size, float>& value, const Node& node, Reader& reader) const override
    {
        const std::size_t count = node.Items.size();
        if (!node.IsList() || (count != Size && !(Size == 3 && count == 2)))
            reader.FailExpected(node, "a list of " + std::to_string(Size) + " numbers");
        // Runs over the numbers given, not over Size, so a missing z is left untouched.
        for (std::size_t index = 0; index < count; ++index)
            reader.ReadElement(index, TypeOf<float>(), &value[index], node.Items[index]);
    }
};
}

template <glm::length_t Size>
const ValueType& Binding<glm::vec<Size, float>>::Type()
{
    return InstanceOf<VectorType<Size>>();
}

// Type is defined in this file alone, so other files can link only to the sizes instantiated here.
template struct Binding<Engine::Vector2>;
template struct Binding<Engine::Vector3>;
template struct Binding<Engine::Vector4>;
}
