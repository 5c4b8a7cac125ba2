/*
 * Adds up the yields of a chain's pieces by resource.
 */
#include "model/battle/shapes/ResourceCollection.h"

#include "model/battle/shapes/Shape.h"

namespace GameEngine
{
void ResourceCollection::Add(const ResourceValue& resourceValue)
{
    if (resourceValue.ResourceId == ResourceId())
        return;
    // A missing entry is made here without its id, which the next line fills in. Adding 3 and then
    // 4 of one resource leaves a single entry of 7.
    ResourceValue& sum = (*this)[resourceValue.ResourceId];
    sum.ResourceId = resourceValue.ResourceId;
    sum.Amount += resourceValue.Amount;
}

void ResourceCollection::AddYieldOf(const Shape& shape)
{
    for (const ResourceValue& value : shape.GetResources())
        Add(value);
}

float ResourceCollection::Total() const
{
    float total = 0;
    for (const auto& [id, value] : *this)
        total += value.Amount;
    return total;
}
}
