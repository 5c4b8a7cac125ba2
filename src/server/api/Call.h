#pragma once

#include "server/Refusal.h"
#include "server/store/Account.h"
#include "utility/collections/OrderedMap.h"
#include "utility/json/Json.h"

namespace Server
{
// A request that has found its route, and whose caller has the right to it. Whatever is missing or malformed throws.
struct Call
{
    // Empty on an open route.
    Account Caller;
    // The values in the path and the query, decoded.
    Utility::OrderedMap<std::string, std::string> Parameters;
    std::string_view RawBody;

    const std::string& Text(const std::string& name) const;
    int Integer(const std::string& name) const;

    template <Utility::NamedEnum E>
    E Enum(const std::string& name) const
    {
        const auto value = Utility::ParseEnum<E>(Text(name));
        if (!value)
            throw Refusal("Unknown {0}", name);
        return *value;
    }

    template <class T>
    T Body() const
    {
        return Utility::FromJson<T>(RawBody, Utility::Dialect::Wire);
    }
};

// A text of the body that the request cannot do without.
std::string Required(const WebClient::Text& text, std::string_view name);
}
