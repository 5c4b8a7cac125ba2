// Any bytes as the data of the server's answer to a gameplay request, read as the client reads it, against the game's
// own database: the profile that replaces the player's, the rewards to show and what else the answer says. It is
// read, or refused with the binding's or the model's error. What is read writes a text that reads again to the same
// text. The member names of profile.dict serve here too.
#include "data-assets/GameData.h"
#include "model/meta/database/SerializationUtils.h"
#include "model/meta/profile/GenericGameplayData.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const bool loaded = (Game::GameData::Load(), true);
    (void)loaded;
    using namespace GameEngine::SerializationUtils;

    std::shared_ptr<GameEngine::GenericGameplayData> answer;
    try
    {
        answer = DeserializeObject<GameEngine::GenericGameplayData>(
            std::string_view(reinterpret_cast<const char*>(data), size));
    }
    catch (const Utility::Exception&)
    {
        return 0;
    }
    if (!answer)
        return 0;

    const std::string written = SerializeObject(*answer);
    if (SerializeObject(*DeserializeObject<GameEngine::GenericGameplayData>(written)) != written)
        __builtin_trap();
    return 0;
}
