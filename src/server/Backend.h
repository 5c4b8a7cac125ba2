#pragma once

#include "server/accounts/Accounts.h"
#include "server/api/Router.h"
#include "server/api/Routes.h"
#include "server/Clock.h"
#include "server/gameplay/GameData.h"
#include "server/gameplay/Profiles.h"
#include "server/store/Store.h"

namespace Server
{
struct BackendOptions
{
    std::filesystem::path DataFolder;
    std::string ApiVersion;
    std::string DefaultProfile;
    Utility::TimeSpan TokenLifetime = Utility::TimeSpan::FromHours(1);
    // See Clock.
    std::filesystem::path ClockFile;
    // May be null.
    IExternalVerifier* Verifier = nullptr;
};

// The whole server but for its sockets. It routes a request, stops the clock, checks who is calling and serves it.
// Whatever goes wrong becomes a refusal: status 200, `succeeded` false and the reason. Only a path that no route
// serves gets 404, and a bad bearer token 401, before anything has happened, because the client answers that by
// refreshing its token and sending the request again.
class Backend final : public Handler
{
public:
    // The game's database must be installed.
    explicit Backend(const BackendOptions& options);

    std::size_t BodyLimit(const Request& head) override;
    Outcome Handle(const Request& request) override;
    void DeferSaving() override { _store.DeferCommits(); }
    bool HasUnsaved() const override { return _store.HasUnsaved(); }
    std::optional<Response> Flush() override;

private:
    std::optional<Account> FindCaller(const Request& request);
    bool HasExpiredToken(const Request& request);
    Outcome Serve(const Route& route, const Request& request, Call& call);
    Outcome Guarded(const Route& route, const Account& caller, const std::function<Outcome()>& serve);
    // Has a slow answer's failures, on either thread, answered as Guarded answers them.
    void GuardSlow(const Route& route, const Account& caller, SlowResponse& slow);

    Clock _clock;
    Store _store;
    Accounts _accounts;
    Profiles _profiles;
    GameData _gameData;
    const Services _services;
    Router _router;
};
}
