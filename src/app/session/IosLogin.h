#pragma once

#include "engine/async/Cancellation.h"
#include "engine/async/Task.h"
#include "utility/Enum.h"

namespace Game
{
// The sign-in service of an iPhone. It calls back on the main thread.
class IAppleSignIn
{
public:
    enum class CredentialState
    {
        Revoked,
        Authorized,
        NotFound,
        Transferred
    };

    struct Credential
    {
        // False for a stored password, which is of no use to the backend.
        bool IsAppleId = true;
        std::string User;
        std::string IdentityToken;
    };

    struct Error
    {
        std::string CodeName;
        std::string Text;
    };

    using OnCredential = std::function<void(const Credential&)>;
    using OnError = std::function<void(const Error&)>;

    virtual ~IAppleSignIn() = default;

    virtual void SetRevokedCallback(std::function<void(const std::string&)> revoked) = 0;
    virtual void GetCredentialState(const std::string& user, std::function<void(CredentialState)> answer,
                                    OnError failed) = 0;
    virtual void QuickLogin(OnCredential answer, OnError failed) = 0;
    // Asks for neither name nor e-mail address.
    virtual void LoginWithAppleId(OnCredential answer, OnError failed) = 0;
};
ENUM_NAMES(IAppleSignIn::CredentialState, Revoked, Authorized, NotFound, Transferred)

// Obtains the token with which the backend accepts an Apple ID, and restarts the game when that ID is revoked.
class IosLogin
{
public:
    struct Result
    {
        bool Succeded = false;
        // Empty on success.
        std::optional<std::string> Message;
        std::optional<std::string> AuthData;
    };

    static constexpr const char* AppleUserIdKey = "AppleUserId";

    // A phone's port provides it before the start-up, if the device supports it.
    static inline std::shared_ptr<IAppleSignIn> appleSignInManager;

    // Once in the life of the process.
    static void Init();
    // For another run of the game in the same process, which starts as the first did.
    static void Reset();
    // The quick sign-in, and failing that the full one.
    static Engine::Task<Result> AuthenticateAsync(Engine::CancellationToken token);
};
}
