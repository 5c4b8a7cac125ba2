/*
 * Serves sign-in, registration, refreshing and the linking of logins to an account. Routes that
 * must hash a password or ask a provider return a SlowResponse: the request is read and checked at
 * once, the slow step works on copies away from the serving thread, and a finishing step then uses
 * the accounts. WithCredentials and WithExternalLogin hold the shared first half, and the
 * register, external sign-in and link routes each give them their own finish.
 */
#include "server/api/Routes.h"

#include "server/accounts/Accounts.h"
#include "server/accounts/IExternalVerifier.h"
#include "server/accounts/Secrets.h"
#include "server/api/Router.h"

namespace Server
{
using namespace WebClient;
using namespace WebClient::Endpoints;

namespace
{
// Runs `work` away from the serving thread, and then makes the answer from its result.
template <class Work, class Finish>
SlowResponse After(Work work, Finish finish)
{
    // Both closures hold the result, so it lives as long as either does. The second may run only
    // once the first is done: until then it would read a default value.
    const auto result = std::make_shared<decltype(work())>();
    return {[result, work] { *result = work(); }, [result, finish] { return finish(*result); }};
}

SlowResponse WithCredentials(const Call& call, std::function<Server::Response(const Credentials&)> finish)
{
    const auto request = call.Body<RegisterRequest>();
    const std::string email = Required(request.Email, "email");
    const std::string userName = Required(request.UserName, "userName");
    const std::string password = Required(request.Password, "password");
    // A malformed form is refused here, before time is spent on the hash. Whether the address or
    // name is taken is left to the finish, since that can change while the hash is being made.
    Accounts::CheckForm(email, userName, password);
    return After([=] { return Credentials{email, userName, Secrets::HashPassword(password)}; }, finish);
}

SlowResponse WithExternalLogin(const Call& call, IExternalVerifier* verifier,
                               std::function<Server::Response(const ExternalLogin&)> finish)
{
    const auto request = call.Body<ExternalAuthenticationRequest>();
    const LoginProviders provider = request.LoginProvider;
    // A missing member reads as 0, which names no provider, and an account linked to it could not be described.
    if (!Utility::ParseEnum<LoginProviders>(Utility::EnumName(provider)))
        throw Refusal("loginProvider is missing");
    if (!verifier)
        throw Refusal("This server cannot check a sign-in with {0}", provider);

    // Everything is captured by value, because this runs after the function has returned. The
    // verifier is copied as a pointer only, so the object must outlive the work.
    const auto verify = [=] { return verifier->Verify(provider, request.AuthData.value_or("")); };
    return After(verify, [=](const std::optional<std::string>& subject) {
        if (!subject)
            throw Refusal("{0} did not confirm the sign-in", provider);
        return finish({provider, *subject});
    });
}

SlowResponse SignInWithPassword(const Call& call, Accounts& accounts)
{
    const auto request = call.Body<AuthenticationRequest>();
    const auto account = accounts.FindByEmail(request.Email.value_or(""));
    // An unknown address and an account without a password both leave this empty. IsPasswordRight
    // then says no after the usual wait, and the caller gets one and the same reason.
    const auto hash = account ? account->PasswordHash : std::nullopt;

    const auto check = [=] { return Secrets::IsPasswordRight(request.Password.value_or(""), hash); };
    return After(check, [=, &accounts](bool isRight) {
        if (!isRight)
            throw Refusal("Wrong e-mail address or password");
        // isRight can be true only when there was a hash, and so an account, which is why account
        // surely holds a value here.
        return Succeed(ApiAccountAuthenticatePost, accounts.SignIn(*account));
    });
}

void AddSignInRoutes(Router& router, Accounts& accounts, IExternalVerifier* verifier)
{
    router.Add(ApiAccountAuthenticateGuestPost, Access::Open, [&](const Call&) { return accounts.SignInAsGuest(); });
    router.AddRaw(ApiAccountAuthenticatePost, Access::Open,
                  [&](const Call& call) { return SignInWithPassword(call, accounts); });
    // The verifier is captured by value, because the parameter itself is gone when a request
    // arrives; accounts refers to an object that must outlive the router's use of it.
    router.AddRaw(ApiAccountAuthenticateExternalPost, Access::Open, [&, verifier](const Call& call) {
        return WithExternalLogin(call, verifier, [&](const ExternalLogin& login) {
            return Succeed(ApiAccountAuthenticateExternalPost, accounts.SignInExternally(login));
        });
    });
    router.Add(ApiAccountRefreshTokenPost, Access::Open, [&](const Call& call) {
        return accounts.Refresh(Required(call.Body<RefreshTokenRequest>().RefreshToken, "refreshToken"));
    });
    router.AddRaw(ApiAccountRegisterPost, Access::Open, [&](const Call& call) {
        return WithCredentials(call, [&](const Credentials& credentials) {
            return Succeed(ApiAccountRegisterPost, accounts.Register(credentials).Id);
        });
    });
}

void AddLinkRoutes(Router& router, Accounts& accounts, IExternalVerifier* verifier)
{
    router.AddRaw(ApiAccountLinkCredentialsPost, Access::SignedIn, [&](const Call& call) {
        // The id is copied out of the call, since the finish runs after this handler has returned.
        return WithCredentials(call, [&, id = call.Caller.Id](const Credentials& credentials) {
            return Succeed(ApiAccountLinkCredentialsPost, Describe(accounts.LinkCredentials(id, credentials)));
        });
    });
    router.AddRaw(ApiAccountLinkExternalPost, Access::SignedIn, [&, verifier](const Call& call) {
        return WithExternalLogin(call, verifier, [&, id = call.Caller.Id](const ExternalLogin& login) {
            return Succeed(ApiAccountLinkExternalPost, Describe(accounts.LinkExternal(id, login)));
        });
    });
    router.Add(ApiAccountUnlinkExternalPost, Access::SignedIn, [&](const Call& call) {
        return Describe(accounts.UnlinkExternal(call.Caller.Id, call.Enum<LoginProviders>("loginProvider")));
    });
}
}

void AddAccountRoutes(Router& router, const Services& services)
{
    AddSignInRoutes(router, services.Accounts, services.Verifier);
    AddLinkRoutes(router, services.Accounts, services.Verifier);

    // The account's data answers both questions, and one that does not exist is a refusal.
    const auto describe = [&](const Call& call) { return Describe(services.Accounts.Get(call.Text("userId"))); };
    router.Add(ApiAccountIsGuestUserIdPost, Access::OwnerOrAdministrator, describe);
    router.Add(ApiAccountIsUserExistsUserIdPost, Access::OwnerOrAdministrator, describe);
}
}
