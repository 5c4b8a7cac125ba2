// Any bytes given as JSON text: they are parsed, or refused with the binding's own error. What is parsed is written
// out again as text that parses back to the same value, so that writing it once more gives the very same text.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "utility/json/Node.h"
#include "utility/json/SerializationException.h"
#include "utility/json/Writer.h"

namespace
{
std::string Written(const Utility::Node& node)
{
    Utility::Writer writer;
    writer.Write(node);
    return writer.Take();
}
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    Utility::Node node;
    try
    {
        node = Utility::ParseJson(std::string_view(reinterpret_cast<const char*>(data), size));
    }
    catch (const Utility::SerializationException&)
    {
        return 0;
    }
    const std::string written = Written(node);
    if (Written(Utility::ParseJson(written)) != written)
        __builtin_trap();
    return 0;
}
