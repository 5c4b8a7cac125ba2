#pragma once

#include "utility/Errors.h"

namespace Utility
{
// Text that cannot be read into a record, or a record that cannot be written. The message names the member's path
// and, for a content file, the file and line.
struct SerializationException : Exception
{
    using Exception::Exception;
};
}
