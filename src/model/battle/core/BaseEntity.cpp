/*
 * Builds exceptions whose text names the method, the entity and the message.
 */
#include "model/battle/core/BaseEntity.h"

namespace GameEngine
{
GameEngineException BaseEntity::GetException(std::string_view message, std::string_view method) const
{
    return {"[{0}] Fail! Entity {1} | {2}", method, *this, message};
}
}
