// Any bytes as the profile that the server has stored for a player: the whole server but for its sockets serves that
// player the requests that read the profile. A profile that cannot be read is refused with a reason, and its row stays
// exactly as it was; a profile that is read is stored again in a form that reads back to the same text.
// profile.dict holds the member names of a profile.
#include "data-assets/GameData.h"
#include "model/meta/database/SerializationUtils.h"
#include "model/meta/profile/User.h"
#include "server/Backend.h"
#include "server/store/Store.h"
#include "tests/fuzz/ScratchFolder.h"
#include "utility/json/Node.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string_view>

namespace
{
using namespace Server;

struct World
{
    Fuzz::ScratchFolder Scratch{"ionweave-fuzz-profile-row"};
    std::filesystem::path Folder = Scratch.Path;
    std::optional<Backend> Server;
    std::optional<Store> Rows;
    std::string PlayerId;
    std::string Authorization;

    World()
    {
        Game::GameData::Load();
        Server.emplace(
            BackendOptions{Folder, "1", GameEngine::SerializationUtils::SerializeObject(Game::GameData::NewUser())});
        const Utility::Node guest = Answer(Send("Account/authenticateGuest"));
        PlayerId = guest.Find("data")->Find("account")->Find("id")->Text;
        Authorization = "Bearer " + guest.Find("data")->Find("jwToken")->Text;
        Rows.emplace(Folder);
    }

    Response Send(const std::string& route, std::string body = {})
    {
        Outcome outcome = Server->Handle({"POST", "/api/" + route, Authorization, std::move(body)});
        if (const auto* slow = std::get_if<SlowResponse>(&outcome))
        {
            slow->Work();
            outcome = slow->Finish();
        }
        return std::get<Response>(outcome);
    }

    static Utility::Node Answer(const Response& response)
    {
        if (response.Status != 200)
            __builtin_trap();
        return Utility::ParseJson(response.Body);
    }

    // Whether the request was served; a refusal names its reason and has left the profile untouched.
    bool Served(const std::string& route, const std::string& body, const std::string& stored)
    {
        const Utility::Node answer = Answer(Send(route, body));
        // A refusal leaves out "succeeded", as false.
        if (const Utility::Node* succeeded = answer.Find("succeeded"); succeeded && succeeded->Text == "true")
            return true;
        const Utility::Node* message = answer.Find("message");
        if (!message || message->Text.empty() || Rows->Profiles().FindProfile(PlayerId) != stored)
            __builtin_trap();
        return false;
    }
};
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static World world;
    const std::string damaged(reinterpret_cast<const char*>(data), size);
    world.Rows->Profiles().SaveProfile(world.PlayerId, damaged);

    if (!world.Served("UserProfile/startSession", {}, damaged))
        return 0;
    std::string stored = world.Rows->Profiles().FindProfile(world.PlayerId).value();
    using namespace GameEngine::SerializationUtils;
    if (SerializeObject(*DeserializeObject<GameEngine::User>(stored)) != stored)
        __builtin_trap();
    // Actions that read what a session does not touch: the boxes, and the rewards of the last level.
    for (const char* action : {"UserProfile/lbOpenFree/0", "UserProfile/getDoubleReward/0"})
        if (world.Served(action, {}, stored))
            stored = world.Rows->Profiles().FindProfile(world.PlayerId).value();
    return 0;
}
