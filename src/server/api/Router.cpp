/*
 * Picks the route that serves a request and fills the call's parameters from its path and query.
 * AddRaw keeps the routes in the order in which Find tries them, and the first match wins. Path
 * and query are cut at their separators before anything is decoded, so an escaped slash or
 * ampersand stays inside its value.
 */
#include "server/api/Router.h"

#include <charconv>

namespace Server
{
namespace
{
// Removes the text up to the separator, and the separator, from the front of `rest`.
std::string_view TakeUntil(std::string_view& rest, char separator)
{
    const std::string_view taken = rest.substr(0, rest.find(separator));
    rest.remove_prefix(std::min(taken.size() + 1, rest.size()));
    return taken;
}

// A percent sign without two hexadecimal digits stands for itself.
std::string Decode(std::string_view text)
{
    std::string decoded;
    for (std::size_t i = 0; i < text.size(); ++i)
    {
        unsigned char byte = 0;
        const char* digits = text.data() + i + 1;
        // Both digits must parse: %41 becomes A, while %4G stops after one digit and stays as
        // written.
        const bool isEscape =
            text[i] == '%' && i + 2 < text.size() && std::from_chars(digits, digits + 2, byte, 16).ptr == digits + 2;
        decoded += isEscape ? static_cast<char>(byte) : text[i];
        if (isEscape)
            i += 2;
    }
    return decoded;
}

bool Match(std::string_view pattern, std::string_view path, Call& call)
{
    if (std::ranges::count(pattern, '/') != std::ranges::count(path, '/'))
        return false;

    while (!pattern.empty())
    {
        const std::string_view expected = TakeUntil(pattern, '/');
        const std::string_view found = TakeUntil(path, '/');
        if (expected.starts_with('{'))
            call.Parameters[std::string(expected.substr(1, expected.size() - 2))] = Decode(found);
        else if (expected != found)
            return false;
    }
    return true;
}
}

void Router::AddRaw(const WebClient::Endpoint& endpoint, Access access, std::function<Outcome(const Call&)> serve)
{
    const bool isLiteral = endpoint.Path.find('{') == endpoint.Path.npos;
    // Insertion can move the stored routes, so a pointer from Find must not be kept across it.
    _routes.insert(isLiteral ? _routes.begin() : _routes.end(), {&endpoint, access, std::move(serve)});
}

const Route* Router::Find(const Request& request, Call& call) const
{
    std::string_view query = request.Target;
    const std::string_view path = TakeUntil(query, '?');

    for (const Route& route : _routes)
    {
        const std::string_view method = route.Endpoint->Method == WebClient::HttpMethod::Get ? "GET" : "POST";
        if (method != request.Method)
            continue;
        // Most paths have no parameters, and then they are simply the same text.
        const std::string_view pattern = route.Endpoint->Path;
        // A pattern that fails at a late segment may already have stored the values of earlier
        // ones.
        call.Parameters.Clear();
        if (pattern.find('{') == pattern.npos ? pattern != path : !Match(pattern, path, call))
            continue;

        while (!query.empty())
        {
            std::string_view value = TakeUntil(query, '&');
            // A name that is already there keeps its value: the path beats the query, and the
            // first of two equal names wins. With a=b=c the value is b=c.
            if (const std::string name = Decode(TakeUntil(value, '=')); !call.Parameters.Contains(name))
                call.Parameters.Add(name, Decode(value));
        }
        return &route;
    }
    return nullptr;
}
}
