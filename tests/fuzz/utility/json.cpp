// Any bytes given as JSON text: they are parsed, or refused with the binding's own error.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "utility/json/Node.h"
#include "utility/json/SerializationException.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    try
    {
        Utility::ParseJson(std::string_view(reinterpret_cast<const char*>(data), size));
    }
    catch (const Utility::SerializationException&)
    {
    }
    return 0;
}
