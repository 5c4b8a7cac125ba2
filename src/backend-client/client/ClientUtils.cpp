#include "backend-client/client/ClientUtils.h"

#include "backend-client/client/DateText.h"
#include "backend-client/client/HeaderText.h"

namespace WebClient
{
Text ClientUtils::SelectHeaderContentType(const std::vector<std::string>& contentTypes)
{
    if (contentTypes.empty())
        return std::nullopt;
    const auto json = std::ranges::find_if(contentTypes, IsJsonMime);
    return json != contentTypes.end() ? *json : contentTypes.front();
}

Text ClientUtils::SelectHeaderAccept(const std::vector<std::string>& accepts)
{
    if (accepts.empty())
        return std::nullopt;
    return std::ranges::count(accepts, "application/json", ToLower) > 0 ? "application/json" : Join(accepts);
}

bool ClientUtils::IsJsonMime(const Text& mime)
{
    std::string type = ToLower(mime.value_or(""));
    // Blanks may stand only between the type and its parameters.
    if (const auto parameters = type.find(';'); parameters != type.npos)
    {
        type.resize(parameters);
        type.resize(type.find_last_not_of(" \t") + 1);
    }
    if (std::ranges::count(type, '/') != 1 || type.starts_with('/') || type.find_first_of(" \t") != type.npos)
        return false;
    return type == "application/json" || (type.ends_with("+json") && !type.ends_with("/+json"));
}

std::string ClientUtils::UrlEncode(const Text& input)
{
    constexpr std::string_view Unreserved = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-._~";
    std::string encoded;
    for (const char byte : *RequireArgument(input, "input"))
    {
        if (Unreserved.find(byte) != Unreserved.npos)
            encoded += byte;
        else
            encoded += Utility::Format("%{0:X2}", static_cast<unsigned char>(byte));
    }
    return encoded;
}

std::string ClientUtils::Base64Encode(std::string_view text)
{
    constexpr std::string_view Alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string encoded;
    for (std::size_t start = 0; start < text.size(); start += 3)
    {
        const std::string_view group = text.substr(start, 3);
        unsigned bits = 0;
        for (std::size_t i = 0; i < group.size(); ++i)
            bits |= static_cast<unsigned char>(group[i]) << (16 - 8 * i);
        for (std::size_t i = 0; i < 4; ++i)
            encoded += i <= group.size() ? Alphabet[(bits >> (18 - 6 * i)) & 63] : '=';
    }
    return encoded;
}

Bytes ClientUtils::ReadAsBytes(const Stream& inputStream)
{
    return {std::istreambuf_iterator<char>(*RequireArgument(inputStream.Input, "inputStream")), {}};
}

std::string ClientUtils::SanitizeFilename(const std::string& filename)
{
    return filename.substr(filename.find_last_of("/\\") + 1);
}

std::string ClientUtils::Join(const std::vector<std::string>& texts)
{
    std::string joined;
    for (std::size_t i = 0; i < texts.size(); ++i)
        joined += (i > 0 ? "," : "") + texts[i];
    return joined;
}

std::string ClientUtils::DateToString(Utility::DateTime date, IReadableConfiguration* configuration)
{
    return FormatDate(date, (configuration ? *configuration : *GlobalConfiguration::Instance()).DateTimeFormat());
}

void FillPlaceholder(std::string& text, const std::string& name, const std::string& value)
{
    const std::string placeholder = '{' + name + '}';
    for (auto at = text.find(placeholder); at != text.npos; at = text.find(placeholder, at + value.size()))
        text.replace(at, placeholder.size(), value);
}
}
