/*
 * Walks the text once, taking a whole tag or one UTF-8 character at each step. OpenTags keeps a
 * stack of values for each kind of tag, and ParseText gives each character the innermost value of
 * each. Tags leave no character behind, but offsets still refer to the source text, which lets
 * WithoutTags copy the original bytes.
 */
#include "engine/text/RichText.h"

#include "utility/text/Utf8.h"

#include <charconv>

namespace Engine
{
namespace
{
constexpr float LargestLength = 4096;

std::optional<float> ParseLength(std::string_view text)
{
    float length = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), length);
    // The number must fill the text, so "12px" is refused. Written as a negation, the range test
    // also refuses NaN.
    if (error != std::errc() || end != text.data() + text.size() || !(length > 0 && length <= LargestLength))
        return std::nullopt;
    return length;
}

// The values of the open tags of one kind.
template <class T>
class Nesting
{
public:
    bool Open(const std::optional<T>& value)
    {
        // An unreadable value opens nothing, and the false result leaves the tag in the text as
        // ordinary characters.
        if (value)
            _values.push_back(*value);
        return value.has_value();
    }
    bool Close()
    {
        // A closing tag with nothing open is still swallowed as a tag.
        if (!_values.empty())
            _values.pop_back();
        return true;
    }
    std::optional<T> Current() const { return _values.empty() ? std::nullopt : std::optional(_values.back()); }

private:
    std::vector<T> _values;
};

struct OpenTags
{
    // Acts on the tag that the text starts with, and returns its length: 0 if there is none.
    std::size_t Read(std::string_view text)
    {
        // The search also stops at a second '<', so in "<b <size=9>" the first bracket is plain
        // text and the tag is found later.
        const std::size_t end = text.starts_with('<') ? text.find_first_of("<>", 1) : text.npos;
        return end != text.npos && text[end] == '>' && Apply(text.substr(1, end - 1)) ? end + 1 : 0;
    }

    bool Apply(std::string_view tag)
    {
        // Without an '=' find returns npos, and adding 1 wraps to 0, so the value is the whole
        // tag. Thus "#ff0000" keeps its '#', just as the value in "color=#ff0000" does.
        const std::string_view value = tag.substr(tag.find('=') + 1);
        if (tag.starts_with('#') || tag.starts_with("color="))
            return Colors.Open(Color::Parse(value));
        if (tag.starts_with("size="))
            return Sizes.Open(ParseLength(value));
        if (tag.starts_with("mspace="))
            return Widths.Open(ParseLength(value));
        if (tag == "/color")
            return Colors.Close();
        if (tag == "/size")
            return Sizes.Close();
        return tag == "/mspace" && Widths.Close();
    }

    Nesting<Color> Colors;
    Nesting<float> Sizes;
    Nesting<float> Widths;
};
}

std::vector<StyledCharacter> ParseText(std::string_view text, bool readTags)
{
    std::vector<StyledCharacter> characters;
    OpenTags tags;
    for (std::size_t offset = 0; offset < text.size();)
    {
        if (const std::size_t length = readTags ? tags.Read(text.substr(offset)) : 0)
        {
            offset += length;
            continue;
        }
        const Utility::Utf8Character next = Utility::DecodeUtf8(text.substr(offset));
        characters.push_back({next.Code, offset, tags.Colors.Current(), tags.Sizes.Current(), tags.Widths.Current()});
        offset += next.Length;
    }
    return characters;
}

std::string WithoutTags(std::string_view text)
{
    std::string plain;
    // Only the length is decoded again. Copying the source bytes keeps those that are not UTF-8 as
    // they were.
    for (const StyledCharacter& character : ParseText(text, true))
        plain += text.substr(character.Offset, Utility::DecodeUtf8(text.substr(character.Offset)).Length);
    return plain;
}
}
