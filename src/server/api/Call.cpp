/*
 * Reads the named values of a request and throws a Refusal, with the name in it, for one that is
 * missing or malformed.
 */
#include "server/api/Call.h"

#include <charconv>

namespace Server
{
const std::string& Call::Text(const std::string& name) const
{
    const std::string* text = Parameters.Find(name);
    if (!text)
        throw Refusal("{0} is missing", name);
    return *text;
}

int Call::Integer(const std::string& name) const
{
    const std::string& text = Text(name);
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The number must fill the whole text: "12x" stops at the x, and one too big for an int sets
    // error.
    if (error != std::errc() || end != text.data() + text.size())
        throw Refusal("{0} is not a whole number", name);
    return value;
}

std::string Required(const WebClient::Text& text, std::string_view name)
{
    if (!text)
        throw Refusal("{0} is missing", name);
    return *text;
}
}
