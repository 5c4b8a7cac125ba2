#pragma once

#include <any>
#include <string>

namespace WebClient
{
// The base for a body or an answer that is one of several records, and so writes and reads its own JSON. A derived
// class also offers a static FromJson(text).
class AbstractOpenAPISchema
{
public:
    virtual ~AbstractOpenAPISchema() = default;

    virtual std::any ActualInstance() const = 0;
    virtual void SetActualInstance(std::any value) = 0;
    virtual std::string ToJson() const = 0;

    bool IsNullable = false;
    std::string SchemaType;
};
}
