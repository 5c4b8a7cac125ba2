/*
 * Lets administrators edit accounts, replace the game's database, the default profile or a
 * player's profile, migrate all profiles and read the log. The handlers unpack the request and
 * pass the work to Accounts, GameData, Profiles or the store's log. The account edits share one
 * wrapper that runs them inside Accounts::Edit and answers with the account as saved.
 */
#include "server/api/Routes.h"

#include "model/meta/database/Database.h"
#include "model/meta/database/SerializationUtils.h"
#include "server/accounts/Accounts.h"
#include "server/api/Router.h"
#include "server/gameplay/GameData.h"
#include "server/gameplay/Profiles.h"
#include "server/store/Store.h"

namespace Server
{
using namespace WebClient;
using namespace WebClient::Endpoints;

namespace
{
constexpr Access Administrator = Access::Administrator;

// The caller's own role may be given and taken away; a higher one is refused, so nobody can use
// these routes to raise an account above themselves.
Roles RoleToChange(const Call& call)
{
    const auto role = call.Enum<Roles>("role");
    if (!call.Caller.HasRoleOrHigher(role))
        throw Refusal("The role {0} is above your own", role);
    return role;
}

void AddAccountEdits(Router& router, Accounts& accounts)
{
    // The edit is a plain function pointer, so the lambdas below capture nothing and work from the
    // account and the call alone. The handler copies it, because this parameter is gone once the
    // route is added. If an edit throws, for an unknown role say, Edit saves nothing.
    const auto add = [&](const EndpointOf<UserAccountDataResponse>& endpoint, void (*edit)(Account&, const Call&)) {
        router.Add(endpoint, Administrator, [&accounts, edit](const Call& call) {
            return Describe(accounts.Edit(call.Text("userId"), [&](Account& account) { edit(account, call); }));
        });
    };

    add(ApiAccountAddRoleUserIdRolePost,
        [](Account& account, const Call& call) { account.Roles.insert(RoleToChange(call)); });
    add(ApiAccountRemoveRoleUserIdRolePost,
        [](Account& account, const Call& call) { account.Roles.erase(RoleToChange(call)); });
    add(ApiAccountSetSettingsUserIdPost,
        [](Account& account, const Call& call) { account.Settings = call.Body<UserAccountSettings>(); });
    add(ApiAccountVerifyAccountUserIdPost, [](Account& account, const Call&) { account.IsVerified = true; });
}

void AddDataRoutes(Router& router, const Services& services)
{
    router.Add(ApiDataGetDatabaseGet, Administrator, [](const Call&) { return GameEngine::Database::Save(); });
    router.Add(ApiDataUpdateDatabasePost, Administrator, [&](const Call& call) {
        services.GameData.ReplaceDatabase(Required(call.Body<UpdateDatabaseCommand>().DatabaseData, "databaseData"));
    });

    router.Add(ApiDataGetDefaultUserProfileGet, Administrator,
               [&](const Call&) { return services.GameData.DefaultProfile(); });
    router.Add(ApiDataUpdateDefaultUserProfilePost, Administrator, [&](const Call& call) {
        const auto command = call.Body<UpdateDefaultUserProfileCommand>();
        services.GameData.ReplaceDefaultProfile(Required(command.UserProfileData, "userProfileData"));
    });

    router.Add(ApiDataGetLogsPost, Administrator, [&](const Call& call) {
        // An empty body is not JSON and could not be parsed, so it stands for a query with default
        // members.
        const auto query = call.RawBody.empty() ? GetLogsQuery() : call.Body<GetLogsQuery>();
        // The members are filled by position, so their order must match that of LogFilter.
        const LogFilter filter{query.UserProfileId,
                               query.AuthenticatedUserId,
                               query.TransactionId,
                               query.From,
                               query.To,
                               query.OrderByTime == OrderByType::Descending};
        return GameEngine::SerializationUtils::SerializeObject(services.Store.Log().Find(filter));
    });
}

void AddProfileRoutes(Router& router, const Services& services)
{
    router.Add(ApiUserProfileUpdateUserProfilePost, Administrator, [&](const Call& call) {
        const auto command = call.Body<UpdateUserProfileCommand>();
        // Without a UserId the caller's own profile is replaced. Get throws for an unknown id, so
        // no profile is stored for an account that does not exist.
        const Account owner = services.Accounts.Get(command.UserId.value_or(call.Caller.Id));
        services.Profiles.Replace(call.Caller.Id, owner.Id, Required(command.UserProfileData, "userProfileData"));
    });

    router.AddRaw(ApiMigrationUpdateProfilesPost, Administrator, [&](const Call& call) {
        // One unreadable profile is enough to turn the answer into a refusal.
        if (const auto unreadable = services.Profiles.MigrateAll(call.Caller.Id); !unreadable.empty())
            throw Refusal("All were migrated but these, which cannot be read: {0}", Utility::ToJson(unreadable));
        return Succeed(EndpointOf<WebClient::Response>());
    });
}
}

void AddAdministrationRoutes(Router& router, const Services& services)
{
    AddAccountEdits(router, services.Accounts);
    AddDataRoutes(router, services);
    AddProfileRoutes(router, services);
}
}
