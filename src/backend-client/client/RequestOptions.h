#pragma once

#include "backend-client/client/CustomJsonCodec.h"

#include <variant>

namespace WebClient
{
// A value to be sent as JSON, once the call's codec is known.
class JsonBody
{
public:
    template <class T>
    explicit JsonBody(T value)
        : _write([value = std::move(value)](const CustomJsonCodec& codec) { return codec.Serialize(value); })
    {
    }

    std::string Write(const CustomJsonCodec& codec) const { return _write(codec); }

private:
    std::function<std::string(const CustomJsonCodec&)> _write;
};

// The parts of a request that belong to one call.
struct RequestOptions
{
    Utility::OrderedMap<std::string, std::string> PathParameters;
    TextMultimap QueryParameters;
    std::optional<TextMultimap> HeaderParameters = TextMultimap();
    Utility::OrderedMap<std::string, std::string> FormParameters;
    Utility::OrderedMap<std::string, Stream> FileParameters;
    std::vector<Cookie> Cookies;
    std::variant<std::monostate, JsonBody, Stream> Data;
    // False for the call that the retry hook itself makes, which would otherwise start the hook again without end.
    bool MayRetry = true;
};
}
