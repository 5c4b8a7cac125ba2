#include "backend-client/client/HttpMessages.h"

#include "backend-client/client/ClientUtils.h"
#include "backend-client/client/HeaderText.h"

namespace WebClient
{
std::string HttpRequest::Target() const
{
    std::string target = Resource.starts_with('/') ? Resource : '/' + Resource;
    for (const auto& [name, value] : PathSegments)
        FillPlaceholder(target, name, ClientUtils::UrlEncode(value));
    return Query.empty() ? target : target + '?' + EncodePairs(Query);
}

void HttpRequest::ReplaceHeader(std::string_view name, std::string value)
{
    const auto header = std::ranges::find(Headers, name, &HttpParameter::Name);
    if (header != Headers.end())
        header->Value = std::move(value);
}

std::string HttpResponse::MediaType() const
{
    const HttpParameter* header = FindHeader(Headers, "Content-Type");
    return header ? ToLower(SplitAt(header->Value, ';').first) : "";
}

bool HttpResponse::TakeHeaderLine(std::string_view line)
{
    if (line.starts_with("HTTP/"))
        Headers.clear();
    else if (auto [name, value] = SplitAt(line, ':'); !name.empty())
        Headers.push_back({std::move(name), std::move(value)});
    return Headers.size() <= MostHeaders;
}

void HttpResponse::TakeCookies()
{
    for (const auto& [name, value] : Headers)
        if (ToLower(name) == "set-cookie")
            Cookies.push_back(Cookie::Parse(value));
}

std::string EncodePairs(const std::vector<HttpParameter>& pairs)
{
    std::string text;
    for (const auto& [name, value] : pairs)
        text += (text.empty() ? "" : "&") + ClientUtils::UrlEncode(name) + '=' + ClientUtils::UrlEncode(value);
    return text;
}

const HttpParameter* FindHeader(const std::vector<HttpParameter>& headers, const std::string& name)
{
    for (const HttpParameter& header : headers)
        if (ToLower(header.Name) == ToLower(name))
            return &header;
    return nullptr;
}
}
