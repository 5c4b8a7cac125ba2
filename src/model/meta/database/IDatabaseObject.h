#pragma once

#include "model/meta/database/ISubtypes.h"

#include <any>

namespace GameEngine
{
// Anything that the database keeps under a GUID: a prototype, an episode or the global configuration.
class IDatabaseObject : public ISubtypes
{
public:
    DESCRIBED(IDatabaseObject);

    std::string Guid;
    // The designer asset that the object was built from, for diagnostics. It is never written.
    std::any Wrapper;
};
}
