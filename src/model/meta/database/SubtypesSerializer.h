#pragma once

#include "utility/json/TypeRegistry.h"

namespace GameEngine::SerializationUtils
{
// Every class that a "SubType" may name. Stored data holds these names, so none may change.
const Utility::TypeRegistry& SubtypesSerializer();
}
