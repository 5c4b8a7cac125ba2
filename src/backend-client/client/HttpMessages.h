#pragma once

#include "backend-client/client/Cookie.h"
#include "backend-client/model/HttpMethod.h"
#include "backend-client/model/Nullable.h"

#include <vector>

// The two halves of an HTTP exchange, as the transport and the retry policies see them.
namespace WebClient
{
struct HttpParameter
{
    std::string Name;
    std::string Value;

    bool operator==(const HttpParameter&) const = default;
};

struct HttpRequest
{
    struct File
    {
        std::string Name;
        std::string FileName;
        std::string Content;
    };

    // The resource with its placeholders filled and the query appended, both escaped.
    std::string Target() const;
    // Changes the first header of that name, if there is one. A retry hook gives the request its new token this way.
    void ReplaceHeader(std::string_view name, std::string value);

    HttpMethod Method = HttpMethod::Get;
    std::string Resource;
    std::vector<HttpParameter> PathSegments;
    std::vector<HttpParameter> Query;
    std::vector<HttpParameter> Headers;
    std::vector<HttpParameter> Form;
    Text Body;
    std::string BodyContentType;
    std::vector<File> Files;
    std::vector<HttpParameter> Cookies;
};

struct HttpResponse
{
    // No server sends more. Every look-up walks the headers, so a head with thousands would hold the game up for
    // seconds; such an answer is not taken.
    static constexpr std::size_t MostHeaders = 1000;

    // In lower case and without parameters.
    std::string MediaType() const;
    // A line of the head as the wire delivers it, line break included. A status line starts the headers afresh: an
    // interim answer's headers are not the final one's. False once there are more than MostHeaders.
    bool TakeHeaderLine(std::string_view line);
    // Once the head is whole: the cookies that its Set-Cookie headers set.
    void TakeCookies();

    int StatusCode = 0; // 0 when no whole answer came
    std::string Content;
    std::vector<HttpParameter> Headers;
    std::vector<Cookie> Cookies;
    Text ErrorMessage;
};

// name=value&name=value, escaped.
std::string EncodePairs(const std::vector<HttpParameter>& pairs);
// The first header of that name in any letter case, or null.
const HttpParameter* FindHeader(const std::vector<HttpParameter>& headers, const std::string& name);
}
