/*
 * Runs the backend without a server process: Restart builds it on the sandbox's folder and clock,
 * Send hands it a request and takes the answer apart, and the sign-in helpers build on Send. The
 * constructor must call Restart before NewGuest, because a guest is made by sending requests.
 * Accounts are kept in the folder and so outlast the backend object.
 */
#include "tests/server/BackendTest.h"

#include "model/meta/database/Database.h"

namespace Server
{
using Utility::Node;

namespace
{
constexpr const char* DefaultProfile = R"({"Version":1,"ShipFits":[{"ShipGuid":"scout"}],"Inventory":{"_items":[
    {"SubType":"ShipItem","Prototype":"scout"}, {"SubType":"CurrencyItem","Prototype":"crystals","Quantity":100}]}})";
}

std::string Reply::At(std::initializer_list<std::string_view> path) const
{
    const Node* node = &Data;
    // Once a name is missing, the pointer stays null for the rest of the path.
    for (const std::string_view name : path)
        node = node ? node->Find(name) : nullptr;
    return node ? node->Text : "";
}

BackendTest::BackendTest()
{
    Restart();
    player = NewGuest();
}

void BackendTest::Restart(bool withVerifier)
{
    // Comes first, so that a stored upload can replace the sample and a database from an earlier
    // test is gone.
    GameEngine::Database::Load(ReadFile("tests/model/meta/SampleDatabase.json"));
    backend.emplace(BackendOptions{sandbox.DataFolder(), "7", DefaultProfile, Utility::TimeSpan::FromDays(10),
                                   sandbox.ClockFile(),
                                   withVerifier ? static_cast<IExternalVerifier*>(this) : nullptr});
}

Reply BackendTest::Send(const Player& caller, std::string method, std::string target, std::string body)
{
    Outcome outcome = backend->Handle({method, target, "Bearer " + caller.Token, body});
    // Slow requests come back unfinished: Work has to run before Finish can give the response.
    if (const auto* slow = std::get_if<SlowResponse>(&outcome))
    {
        slow->Work();
        outcome = slow->Finish();
    }

    const Response& response = std::get<Response>(outcome);
    const Node answer = Utility::ParseJson(response.Body);
    const Node* message = answer.Find("message");
    const Node* data = answer.Find("data");
    return {response.Status, answer.IsText() || answer.Find("succeeded"), message ? message->Text : "",
            data ? *data : Node()};
}

Reply BackendTest::Post(const Player& caller, const std::string& target, const std::string& body)
{
    return Send(caller, "POST", "/api/" + target, body);
}

Player BackendTest::PlayerOf(const Reply& signIn)
{
    EXPECT_TRUE(signIn.Succeeded) << signIn.Message;
    return {signIn.At({"account", "id"}), signIn.At({"jwToken"}), signIn.At({"refreshToken"})};
}

Player BackendTest::NewGuest()
{
    const Player guest = PlayerOf(Post({}, "Account/authenticateGuest"));
    EXPECT_EQ(Post(guest, "UserProfile/startSession").Message, "");
    return guest;
}

Player BackendTest::NewStaff(WebClient::Roles role)
{
    const Player staff = NewGuest();
    Store store(sandbox.DataFolder());
    // Written straight to the store, because a guest cannot raise itself. The token from NewGuest
    // stays in use.
    Accounts(store, {}).Edit(staff.Id, [&](Account& account) { account.Roles.insert(role); });
    return staff;
}

std::optional<std::string> BackendTest::Verify(WebClient::LoginProviders provider, const std::string& authData)
{
    if (authData == "unreachable")
        throw std::runtime_error("The provider cannot be reached");
    // "good:ada" gives "ada".
    return authData.starts_with("good:") ? std::optional(authData.substr(5)) : std::nullopt;
}
}
