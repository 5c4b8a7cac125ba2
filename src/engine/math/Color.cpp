/*
 * Turns content and text into a Color and blends colours. ColorType sends a list through the
 * vector readers and a plain text through Parse; both meet in FromVector, and a list of three gets
 * alpha 1.
 */
#include "engine/math/Color.h"

#include "utility/json/Json.h"

#include <charconv>

namespace Engine
{
namespace
{
struct ColorType final : Utility::Converter<Color>
{
    void ReadValue(Color& value, const Utility::Node& node, Utility::Reader& reader) const override
    {
        if (node.IsList() && node.Items.size() != 3 && node.Items.size() != 4)
            reader.FailExpected(node, "a colour as a list of 3 or 4 numbers");
        if (node.Items.size() == 3)
            value = Color::FromVector({Utility::ReadValue<Vector3>(node, reader), 1});
        else if (node.IsList())
            value = Color::FromVector(Utility::ReadValue<Vector4>(node, reader));
        else if (const auto parsed = Color::Parse(node.Text))
            value = *parsed;
        else
            reader.FailExpected(node, "a colour such as '#1FD8F0', in quotes");
    }
};
}

std::optional<Color> Color::Parse(std::string_view text)
{
    if (!text.starts_with('#'))
        return std::nullopt;
    text.remove_prefix(1);
    if (text.size() != 3 && text.size() != 4 && text.size() != 6 && text.size() != 8)
        return std::nullopt;

    // One digit per channel for 3 or 4 digits, two for 6 or 8.
    const int digits = text.size() > 4 ? 2 : 1;
    // Starting at 1 leaves alpha opaque when the text has only three channels.
    Vector4 channels(1);
    for (int channel = 0; !text.empty(); ++channel, text.remove_prefix(digits))
    {
        unsigned number = 0;
        // Comparing the end pointer also catches a half-read pair: '1G' stops after the 1.
        if (std::from_chars(text.data(), text.data() + digits, number, 16).ptr != text.data() + digits)
            return std::nullopt;
        // '#F80' gives 15/15, 8/15 and 0/15, the same as '#FF8800'.
        channels[channel] = float(number) / (digits == 2 ? 255 : 15);
    }
    return FromVector(channels);
}

Color Lerp(const Color& from, const Color& to, float fraction)
{
    return Color::FromVector(glm::mix(from.ToVector(), to.ToVector(), fraction));
}
}

const Utility::ValueType& Utility::Binding<Engine::Color>::Type()
{
    return InstanceOf<Engine::ColorType>();
}
