#include "data-assets/database/UserWrapper.h"

#include "model/meta/database/SerializationUtils.h"
#include "model/meta/profile/User.h"
#include "utility/json/Fields.h"

namespace Game
{
DESCRIBE(UserWrapper)
{
    BASE(WindowedDataAsset);
    FIELD(_userData);
}

std::shared_ptr<GameEngine::User> UserWrapper::LoadFromData(std::string_view userData)
{
    return GameEngine::SerializationUtils::DeserializeObject<GameEngine::User>(userData);
}

std::string UserWrapper::SaveToData(const GameEngine::User& user)
{
    return GameEngine::SerializationUtils::SerializeObject(user);
}
}
