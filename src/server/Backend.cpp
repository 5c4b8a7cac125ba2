#include "server/Backend.h"

#include "backend-client/model/Answers.h"
#include "server/Refusal.h"

#include "utility/Log.h"

namespace Server
{
using Utility::Format;
using Utility::Log;

namespace
{
constexpr std::size_t PlayerBodyLimit = 256 * 1024;
// Room for a whole database.
constexpr std::size_t AdministratorBodyLimit = 32 * 1024 * 1024;
constexpr char CouldNot[] = "The server could not do that, and nothing has changed. Try again later";
constexpr std::string_view BearerScheme = "Bearer ";

Response Refuse(std::string reason, int status = 200)
{
    return {status, Utility::ToJson(WebClient::Response{false, std::move(reason)}, {Utility::Dialect::Wire})};
}

// The token of an Authorization header in the one scheme that the game sends.
std::optional<std::string_view> BearerToken(const Request& request)
{
    if (!request.Authorization.starts_with(BearerScheme))
        return std::nullopt;
    return std::string_view(request.Authorization).substr(BearerScheme.size());
}

bool IsAllowed(Access access, const Call& call)
{
    if (access == Access::SignedIn || call.Caller.IsAdministrator())
        return true;
    return access == Access::OwnerOrAdministrator && call.Text("userId") == call.Caller.Id;
}
}

Backend::Backend(const BackendOptions& options)
    : _clock(options.ClockFile), _store(options.DataFolder), _accounts(_store, options.TokenLifetime),
      _profiles(_store), _gameData(_store, options.DefaultProfile),
      _services{_store, _accounts, _profiles, _gameData, options.Verifier, options.ApiVersion}
{
    AddGameplayRoutes(_router, _services);
    AddAccountRoutes(_router, _services);
    AddAdministrationRoutes(_router, _services);
}

std::size_t Backend::BodyLimit(const Request& head)
{
    Call call;
    const Route* route = _router.Find(head, call);
    if (!route || route->Access != Access::Administrator)
        return PlayerBodyLimit;

    const FrozenTime frozen(_clock.Now());
    try
    {
        const auto caller = FindCaller(head);
        return caller && caller->IsAdministrator() ? AdministratorBodyLimit : PlayerBodyLimit;
    }
    catch (const std::exception&)
    {
        // The store cannot say who calls. The request is read all the same, and its answer tells why it failed.
        return PlayerBodyLimit;
    }
}

Outcome Backend::Handle(const Request& request)
{
    Call call{.RawBody = request.Body};
    const Route* route = _router.Find(request, call);
    if (!route)
    {
        Log::W(Format("Refused {0} {1}: there is no such endpoint", request.Method, request.Path()));
        return Refuse("There is no such endpoint", 404);
    }

    Outcome outcome = Guarded(*route, call.Caller, [&] { return Serve(*route, request, call); });
    if (auto* slow = std::get_if<SlowResponse>(&outcome))
        GuardSlow(*route, call.Caller, *slow);
    return outcome;
}

void Backend::GuardSlow(const Route& route, const Account& caller, SlowResponse& slow)
{
    // What fails away from the serving thread, such as a password hash without the memory for it, is answered there
    // like any other failure: the work keeps it, and the finish raises it where it is guarded.
    const auto failure = std::make_shared<std::exception_ptr>();
    slow.Work = [work = std::move(slow.Work), failure] {
        try
        {
            work();
        }
        catch (...)
        {
            *failure = std::current_exception();
        }
    };
    slow.Finish = [this, &route, caller, finish = std::move(slow.Finish), failure] {
        return std::get<Response>(Guarded(route, caller, [&]() -> Outcome {
            if (*failure)
                std::rethrow_exception(*failure);
            return finish();
        }));
    };
}

std::optional<Response> Backend::Flush()
{
    try
    {
        _store.Flush();
        return std::nullopt;
    }
    catch (const std::exception& failure)
    {
        Log::E(failure.what());
        return Refuse(CouldNot);
    }
}

std::optional<Account> Backend::FindCaller(const Request& request)
{
    const auto token = BearerToken(request);
    return token ? _accounts.Authenticate(*token) : std::nullopt;
}

bool Backend::HasExpiredToken(const Request& request)
{
    const auto token = BearerToken(request);
    return token && _accounts.HasExpired(*token);
}

Outcome Backend::Serve(const Route& route, const Request& request, Call& call)
{
    if (route.Access == Access::Open)
        return route.Serve(call);

    auto caller = FindCaller(request);
    if (!caller)
    {
        // The game renews a token that has run out as soon as it is turned away, which happens to every player now
        // and then: only a token that was never good, or none at all, is worth the operator's notice.
        if (!HasExpiredToken(request))
            Log::W(Format("{0}: no valid token", route.Endpoint->Path));
        return Refuse("Not signed in", 401);
    }
    call.Caller = std::move(*caller);
    if (!IsAllowed(route.Access, call))
        throw Refusal("Not allowed");
    return route.Serve(call);
}

Outcome Backend::Guarded(const Route& route, const Account& caller, const std::function<Outcome()>& serve)
{
    // Read when something has gone wrong, by which time the caller is known.
    const auto source = [&]() -> std::string {
        return caller.Id.empty() ? std::string(route.Endpoint->Path)
                                 : Format("{0}, account {1}", route.Endpoint->Path, caller.Id);
    };
    const FrozenTime frozen(_clock.Now());
    try
    {
        return serve();
    }
    catch (const Absence& absence)
    {
        return Refuse(absence.what());
    }
    catch (const RefusalWithProfile& refusal)
    {
        Log::W(Format("{0}: {1}", source(), refusal.what()));
        const WebClient::GenericGameplayResponse answer(refusal.Answer, false, refusal.what());
        return Response{.Body = Utility::ToJson(answer, {Utility::Dialect::Wire})};
    }
    catch (const Utility::Exception& refusal)
    {
        Log::W(Format("{0}: {1}", source(), refusal.what()));
        return Refuse(refusal.what());
    }
    catch (const std::exception& failure)
    {
        // What the store or a library has to say is for the operator.
        Log::E(Format("{0}: {1}", source(), failure.what()));
        return Refuse(CouldNot);
    }
}
}
