#include "backend-client/client/Cookie.h"

#include "backend-client/client/HeaderText.h"
#include "utility/text/Format.h"

#include <curl/curl.h>

namespace WebClient
{
using Utility::DateTime;
using Utility::ParseInteger;

namespace
{
DateTime ParseHttpDate(const std::string& text)
{
    // -1 is what curl says of a text that is no date (and of the last second of 1969, taken as none). Any other date
    // before 1970 still ends the cookie.
    const std::time_t seconds = curl_getdate(text.c_str(), nullptr);
    const auto since = [](DateTime date) { return (date - DateTime::UnixEpoch()).TotalSeconds(); };
    const bool valid = seconds != -1 && seconds >= since(DateTime::MinValue()) && seconds < since(DateTime::MaxValue());
    return valid ? DateTime::UnixEpoch().AddSeconds(seconds) : DateTime();
}
}

Cookie Cookie::Parse(std::string_view header)
{
    Cookie cookie;
    auto [pair, rest] = SplitAt(header, ';');
    std::tie(cookie.Name, cookie.Value) = SplitAt(pair, '=');

    std::optional<int> maxAge;
    while (!rest.empty())
    {
        std::tie(pair, rest) = SplitAt(rest, ';');
        const auto [spelling, value] = SplitAt(pair, '=');
        const std::string attribute = ToLower(spelling);
        if (attribute == "path")
            cookie.Path = value;
        else if (attribute == "domain")
            cookie.Domain = value;
        else if (attribute == "comment")
            cookie.Comment = value;
        else if (attribute == "commenturl")
            cookie.CommentUri = value;
        else if (attribute == "port")
            cookie.Port = value;
        else if (attribute == "version")
            cookie.Version = ParseInteger(value).value_or(0);
        else if (attribute == "expires")
            cookie.Expires = ParseHttpDate(value);
        else if (attribute == "max-age")
            maxAge = ParseInteger(value);
        cookie.Discard |= attribute == "discard";
        cookie.HttpOnly |= attribute == "httponly";
        cookie.Secure |= attribute == "secure";
    }

    if (maxAge)
        cookie.Expires = DateTime::UtcNow().AddSeconds(*maxAge);
    cookie.Expired = cookie.Expires != DateTime() && cookie.Expires <= DateTime::UtcNow();
    return cookie;
}
}
