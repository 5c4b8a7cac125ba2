#include "backend-client/client/CustomJsonCodec.h"

#include "backend-client/client/ApiException.h"
#include "backend-client/client/ClientUtils.h"
#include "backend-client/client/HeaderText.h"

#include <cstdio>

namespace WebClient
{
namespace
{
constexpr int DecodingFailed = 500;

bool IsJson(const std::string& mediaType)
{
    constexpr std::array Types{"application/json", "text/json", "text/x-json", "text/javascript"};
    return std::ranges::count(Types, mediaType) > 0 || mediaType.ends_with("+json");
}

// The name must end the header and hold no blank. It may stand in quotes of either kind. The header is looked for
// as the server spelled it, capitals included. The last "filename=" that such a name follows is the one: the name
// itself may hold those letters.
Text OfferedFileName(const HttpParameter& header)
{
    constexpr std::string_view Key = "filename=";
    if (header.Name != "Content-Disposition")
        return std::nullopt;
    for (std::size_t position = header.Value.rfind(Key); position != std::string::npos;
         position = position == 0 ? std::string::npos : header.Value.rfind(Key, position - 1))
    {
        std::string name = header.Value.substr(position + Key.size());
        if (name.starts_with('"') || name.starts_with('\''))
            name.erase(0, 1);
        if (name.ends_with('"') || name.ends_with('\''))
            name.pop_back();
        if (!name.empty() && name.find_first_of("'\" \t\n\r\v\f") == name.npos)
            return name;
    }
    return std::nullopt;
}

// Other users write to the temporary folder too, so a file or link that is already there is never opened.
void WriteNewFile(const std::filesystem::path& path, const std::string& content)
{
    std::FILE* file = std::fopen(path.c_str(), "wbx");
    if (!file)
        throw ApiException(DecodingFailed, "Cannot create " + path.string());
    const bool written = std::fwrite(content.data(), 1, content.size(), file) == content.size();
    if (std::fclose(file) != 0 || !written)
        throw ApiException(DecodingFailed, "Cannot write " + path.string());
}
}

CustomJsonCodec::CustomJsonCodec(std::shared_ptr<IReadableConfiguration> configuration)
    : CustomJsonCodec(WireJson, std::move(configuration))
{
}

CustomJsonCodec::CustomJsonCodec(JsonSettings serializerSettings, std::shared_ptr<IReadableConfiguration> configuration)
    : _configuration(std::move(configuration)), _serializerSettings(serializerSettings)
{
}

void CustomJsonCodec::SetContentType(const std::string&)
{
    throw Utility::InvalidOperationException("Not allowed to set content type.");
}

std::string CustomJsonCodec::WriteJson(const Utility::ValueType& type, const void* value) const
{
    Utility::Writer writer(_serializerSettings);
    type.Write(value, writer);
    return writer.Take();
}

bool CustomJsonCodec::ReadJson(const HttpResponse& response, const Utility::ValueType& type, void* value) const
{
    if (const std::string mediaType = response.MediaType(); !mediaType.empty() && !IsJson(mediaType))
        throw ApiException(DecodingFailed, "The answer is " + mediaType + ", not JSON");
    try
    {
        // Some servers mark their text as UTF-8 with a byte-order mark, which is not part of the JSON.
        std::string_view content = response.Content;
        if (content.starts_with("\xEF\xBB\xBF"))
            content.remove_prefix(3);
        const Utility::Node node = Utility::ParseJson(content);
        if (node.IsNull())
            return false;
        Utility::Reader reader(_serializerSettings.Dialect);
        type.Read(value, node, reader);
        return true;
    }
    catch (const Utility::Exception& error)
    {
        throw ApiException(DecodingFailed, error.what());
    }
}

Stream CustomJsonCodec::ToStream(const HttpResponse& response) const
{
    for (const HttpParameter& header : response.Headers)
    {
        const Text offered = OfferedFileName(header);
        if (!offered)
            continue;
        const std::string name = ClientUtils::SanitizeFilename(*offered);
        if (name.empty() || name == "." || name == "..")
            throw ApiException(DecodingFailed, "The answer's file name is not allowed: " + *offered);

        const std::string path = Utility::Require(_configuration, "configuration").TempFolderPath() + name;
        WriteNewFile(path, response.Content);
        return Stream::OpenFile(path);
    }
    return Stream::Over(response.Content);
}
}
