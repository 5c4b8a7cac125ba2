/*
 * Keeps the throw that `Require` needs out of its template.
 */
#include "utility/Errors.h"

namespace Utility
{
void ThrowNullReference(std::string_view what)
{
    throw NullReferenceException(std::string(what) + " is not set");
}
}
