/*
 * Names a mark after its most derived class, found at run time.
 */
#include "model/battle/shapes/Modifiers.h"

#include "model/battle/core/BaseEntity.h"

namespace GameEngine
{
std::string Modifier::ToString() const
{
    return ClassName(typeid(*this));
}
}
