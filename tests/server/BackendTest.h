#pragma once

#include "server/accounts/IExternalVerifier.h"
#include "server/Backend.h"
#include "tests/server/Sandbox.h"

#include <gmock/gmock.h>

namespace Server
{
using testing::HasSubstr;

// An answer, taken apart.
struct Reply
{
    int Status = 0;
    bool Succeeded = false;
    std::string Message;
    Utility::Node Data;

    // A text at a path of member names within the data.
    std::string At(std::initializer_list<std::string_view> path) const;
};

struct Player
{
    std::string Id;
    std::string Token;
    std::string RefreshToken;
};

// The backend without its sockets, on the model's small sample game, with one guest who has started a session.
class BackendTest : public testing::Test, IExternalVerifier
{
protected:
    BackendTest();

    void Restart(bool withVerifier = true);
    Reply Send(const Player& caller, std::string method, std::string target, std::string body = {});
    Reply Post(const Player& caller, const std::string& target, const std::string& body = {});

    static Player PlayerOf(const Reply& signIn);
    Player NewGuest();
    Player NewStaff(WebClient::Roles role);

    Sandbox sandbox;
    std::optional<Backend> backend;
    Player player;

private:
    // Takes "good:NAME" for NAME, and throws for "unreachable".
    std::optional<std::string> Verify(WebClient::LoginProviders provider, const std::string& authData) override;
};
}
