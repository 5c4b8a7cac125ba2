#pragma once

#include "engine/async/Cancellation.h"
#include "engine/async/Task.h"

namespace Game
{
// The game-account service of an Android phone. It calls back on the main thread.
class IGameAccountService
{
public:
    virtual ~IGameAccountService() = default;

    virtual void Initialize(bool requestIdToken) = 0;
    virtual void EnableDebugLog() = 0;
    virtual void Activate() = 0;
    // May always prompt the player. `status` is the name of the outcome.
    virtual void Authenticate(std::function<void(bool success, std::string status)> answer) = 0;
    virtual std::string GetIdToken() = 0;
};

// Obtains the token with which the backend accepts the phone's game account.
class AndroidLogin
{
public:
    struct Result
    {
        bool Succeded = false;
        std::optional<std::string> IdToken;
        std::string Message;
    };

    // A phone's port provides it before the start-up.
    static inline std::shared_ptr<IGameAccountService> Service;

    // Once in the life of the process.
    static void Init();
    // For another run of the game in the same process, which starts as the first did.
    static void Reset();
    static Engine::Task<Result> AuthenticateAsync(Engine::CancellationToken token);
};
}
