#pragma once

#include "model/battle/core/Ids.h"

namespace GameEngine
{
// An amount of one resource: what a piece yields.
struct ResourceValue
{
    DESCRIBED(ResourceValue);

    GameEngine::ResourceId ResourceId;
    float Amount = 0;

    bool operator==(const ResourceValue&) const = default;
    std::string ToString() const;
};
}
