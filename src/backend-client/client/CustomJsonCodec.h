#pragma once

#include "backend-client/client/Configuration.h"
#include "backend-client/client/HttpMessages.h"
#include "backend-client/client/Stream.h"
#include "backend-client/model/AbstractOpenAPISchema.h"
#include "utility/json/TypeOf.h"

namespace WebClient
{
using JsonSettings = Utility::WriteOptions;
inline constexpr JsonSettings WireJson{.Dialect = Utility::Dialect::Wire};

// Writes a request's body and reads an answer's.
class CustomJsonCodec
{
public:
    explicit CustomJsonCodec(std::shared_ptr<IReadableConfiguration> configuration);
    CustomJsonCodec(JsonSettings serializerSettings, std::shared_ptr<IReadableConfiguration> configuration);

    std::string ContentType() const { return std::string(_contentType); }
    [[noreturn]] void SetContentType(const std::string& contentType);

    template <class T>
    std::string Serialize(const T& value) const
    {
        if constexpr (std::derived_from<T, AbstractOpenAPISchema>)
            return value.ToJson();
        else if constexpr (std::is_null_pointer_v<T>)
            return "null";
        else
            return WriteJson(Utility::TypeOf<T>(), &value);
    }

    // Bytes and text are the body as it came. A Stream is a file in the temporary folder if the answer names one.
    // Anything else is read as JSON, and a body that is not throws ApiException.
    template <class T>
    Nullable<T> Deserialize(const HttpResponse& response) const
    {
        if constexpr (Utility::OneOf<T, Bytes, std::string>)
            return T(response.Content.begin(), response.Content.end());
        else if constexpr (std::is_same_v<T, Stream>)
            return ToStream(response);
        else if constexpr (std::derived_from<T, AbstractOpenAPISchema>)
            return T::FromJson(response.Content);
        else
        {
            const auto value = std::make_shared<T>();
            return ReadJson(response, Utility::TypeOf<T>(), value.get()) ? value : nullptr;
        }
    }

private:
    std::string WriteJson(const Utility::ValueType& type, const void* value) const;
    // False for JSON null.
    bool ReadJson(const HttpResponse& response, const Utility::ValueType& type, void* value) const;
    Stream ToStream(const HttpResponse& response) const;

    // Every codec writes JSON and says so; nobody may change that.
    static constexpr std::string_view _contentType = "application/json";

    std::shared_ptr<IReadableConfiguration> _configuration;
    JsonSettings _serializerSettings;
};
}
