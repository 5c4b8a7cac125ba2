/*
 * Turns the profile text held by an asset into a User and a User back into text, using the
 * database's serialization. The static pair works on any text, and Load applies it to the asset's
 * own field, adding the place to errors.
 */
#include "data-assets/database/UserWrapper.h"

#include "model/meta/database/SerializationUtils.h"
#include "model/meta/profile/User.h"
#include "utility/json/Fields.h"
#include "utility/json/SerializationException.h"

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

std::shared_ptr<GameEngine::User> UserWrapper::Load() const
{
    try
    {
        return LoadFromData(_userData);
    }
    catch (const Utility::SerializationException& error)
    {
        // The parser knows only the text, so the asset and the field are put in front here. Other
        // kinds of exception pass through unchanged.
        throw Utility::SerializationException(Place() + ": " + Path() + ": _userData: " + error.what());
    }
}

std::string UserWrapper::SaveToData(const GameEngine::User& user)
{
    return GameEngine::SerializationUtils::SerializeObject(user);
}
}
