// Any bytes given as a stored profile, read as the server and the client read it, against the game's own database.
// A profile is read, or refused with the binding's or the model's error. What is read writes a text that reads again to
// the very same text. profile.dict holds the member names of a profile.
#include "data-assets/GameData.h"
#include "model/meta/database/SerializationUtils.h"
#include "model/meta/profile/User.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const bool loaded = (Game::GameData::Load(), true);
    (void)loaded;
    using namespace GameEngine::SerializationUtils;

    std::shared_ptr<GameEngine::User> user;
    try
    {
        user = DeserializeObject<GameEngine::User>(std::string_view(reinterpret_cast<const char*>(data), size));
    }
    catch (const Utility::Exception&)
    {
        return 0;
    }
    if (!user)
        return 0;

    // An older form is brought up to date as it is read, so only the text written from it must stay as it is.
    const std::string written = SerializeObject(*user);
    const std::string again = SerializeObject(*DeserializeObject<GameEngine::User>(written));
    if (again != written)
        __builtin_trap();
    return 0;
}
