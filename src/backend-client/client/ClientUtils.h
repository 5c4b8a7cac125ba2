#pragma once

#include "backend-client/client/Configuration.h"
#include "backend-client/client/Stream.h"
#include "utility/text/Format.h"

namespace WebClient
{
// Turns values into the text of paths, queries and headers, and chooses media types.
class ClientUtils
{
public:
    // A date takes the configuration's format, and a collection's elements are joined with commas.
    template <class T>
    static std::string ParameterToString(const T& value, IReadableConfiguration* configuration = nullptr)
    {
        if constexpr (std::is_same_v<T, Utility::DateTime>)
            return DateToString(value, configuration);
        else if constexpr (std::is_same_v<T, bool>)
            return value ? "true" : "false";
        else if constexpr (requires { value.has_value(); })
            return value ? ParameterToString(*value, configuration) : "";
        else if constexpr (IsCollection<T>)
            return Join(ElementsToStrings(value, configuration));
        else
            return Utility::ToText(value);
    }

    // "multi" gives a collection one pair for each element; "deepObject" names a dictionary's pairs name[key].
    template <class T>
    static TextMultimap ParameterToMultiMap(std::string_view collectionFormat, const std::string& name, const T& value)
    {
        TextMultimap pairs;
        if constexpr (requires { typename T::mapped_type; })
        {
            for (const auto& [key, entry] : value)
                pairs.Add(collectionFormat == "deepObject" ? Utility::Format("{0}[{1}]", name, key)
                                                           : Utility::ToText(key),
                          ParameterToString(entry));
        }
        else if constexpr (IsCollection<T>)
        {
            const std::vector<std::string> elements = ElementsToStrings(value, nullptr);
            pairs.Add(name, collectionFormat == "multi" ? elements : std::vector{Join(elements)});
        }
        else
            pairs.Add(name, ParameterToString(value));
        return pairs;
    }

    // Both give null for an empty list, and prefer JSON.
    static Text SelectHeaderContentType(const std::vector<std::string>& contentTypes);
    static Text SelectHeaderAccept(const std::vector<std::string>& accepts);
    static bool IsJsonMime(const Text& mime);

    static std::string UrlEncode(const Text& input);
    static std::string Base64Encode(std::string_view text);
    // From the stream's position to its end.
    static Bytes ReadAsBytes(const Stream& inputStream);
    // The part after the last slash or backslash.
    static std::string SanitizeFilename(const std::string& filename);

private:
    template <class T>
    static constexpr bool IsCollection = std::ranges::range<T> && !std::is_convertible_v<const T&, std::string_view>;

    template <class Collection>
    static std::vector<std::string> ElementsToStrings(const Collection& values, IReadableConfiguration* configuration)
    {
        std::vector<std::string> texts;
        for (const auto& value : values)
            texts.push_back(ParameterToString(value, configuration));
        return texts;
    }

    static std::string Join(const std::vector<std::string>& texts);
    static std::string DateToString(Utility::DateTime date, IReadableConfiguration* configuration);
};

// Replaces every {name} in the text.
void FillPlaceholder(std::string& text, const std::string& name, const std::string& value);

template <class Pointer>
const Pointer& RequireArgument(const Pointer& argument, const std::string& name)
{
    if (!argument)
        throw Utility::ArgumentNullException("Value cannot be null: " + name, name);
    return argument;
}
}
