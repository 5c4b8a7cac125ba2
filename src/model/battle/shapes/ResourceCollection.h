#pragma once

#include "model/battle/shapes/ResourceValue.h"
#include "utility/collections/OrderedMap.h"

namespace GameEngine
{
class Shape;

// Everything that one chain yielded, summed by resource, in the order in which the resources first came up.
class ResourceCollection : public Utility::OrderedMap<ResourceId, ResourceValue>
{
public:
    int MatchPathLength = 0;
    // What a path of that length multiplies the weapons' charge by.
    float DamageMult = 0;

    // Resource 0 is ignored. An amount of 0 still makes an entry.
    void Add(const ResourceValue& resourceValue);
    void AddYieldOf(const Shape& shape);
    float Total() const;
};
}
