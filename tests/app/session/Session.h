#pragma once

#include "app/session/AndroidLogin.h"
#include "tests/app/RunningGame.h"

namespace Game
{
// The whole game, signing in and keeping its session.
using Session = RunningGame;

// Where the desktop keeps the signed-in session, under the data folder.
inline const std::string SessionFile = "sessions/own/LoginDataKey";

// The device's game service: it answers at once, and vouches for the player only when told to; otherwise the player
// cancelled. The text goes with a refusal only.
struct WillingGameAccount : IGameAccountService
{
    void Initialize(bool) override {}
    void EnableDebugLog() override {}
    void Activate() override {}
    void Authenticate(std::function<void(bool, std::string)> answer) override { answer(Succeeds, "Canceled"); }
    std::string GetIdToken() override { return "a token"; }

    bool Succeeds = false;
};
}
