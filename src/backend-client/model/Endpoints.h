/*
 * Lists the endpoints as macro tables and turns them into constants. Each table takes the name of
 * another macro and applies it to its rows, so one list can produce different code at each place
 * of use. Here it is expanded twice: first into one typed constant for each row, then into an
 * array of pointers to those constants. A new row in a group therefore needs no second edit in
 * this header. Row names share one namespace, so a name used twice, even in two groups, does not
 * compile.
 */
#pragma once

#include "backend-client/model/AccountRequests.h"
#include "backend-client/model/Answers.h"
#include "backend-client/model/DataRequests.h"
#include "backend-client/model/GameplayRequests.h"
#include "backend-client/model/GetLogsQuery.h"
#include "backend-client/model/HttpMethod.h"

// The whole protocol, one row for each endpoint. The client's operations are made from it, and the server's routes
// name its rows.
//
//     ROW(operation, method, path, answer, then a type and a name for each parameter)
//
// A parameter whose name stands in the path goes there, an optional enumeration goes into the query, and any other is
// the body. An answer of void is JSON of any shape, which only the forms with HTTP info hand on.

#define USER_PROFILE_ENDPOINTS(ROW)                                                                                    \
    ROW(ApiUserProfileBuildItemPost, Post, "/api/UserProfile/buildItem", GenericGameplayResponse,                      \
        Nullable<BuildItemCommand>, buildItemCommand)                                                                  \
    ROW(ApiUserProfileBuyShopItemPost, Post, "/api/UserProfile/buyShopItem", GenericGameplayResponse,                  \
        Nullable<BuyShopItemCommand>, buyShopItemCommand)                                                              \
    ROW(ApiUserProfileBuyShopItemV2Post, Post, "/api/UserProfile/buyShopItemV2", GenericGameplayResponse,              \
        Nullable<BuyShopItemCommand>, buyShopItemCommand)                                                              \
    ROW(ApiUserProfileCheckVersionGet, Get, "/api/UserProfile/checkVersion", VersionMetaResponse)                      \
    ROW(ApiUserProfileCompleteLevelPost, Post, "/api/UserProfile/completeLevel", GenericGameplayResponse,              \
        Nullable<CompleteLevelRequest>, completeLevelRequest)                                                          \
    ROW(ApiUserProfileGet, Get, "/api/UserProfile", StringResponse)                                                    \
    ROW(ApiUserProfileGetDoubleRewardIndexPost, Post, "/api/UserProfile/getDoubleReward/{index}",                      \
        GenericGameplayResponse, int, index)                                                                           \
    ROW(ApiUserProfileGetRandomRewardPost, Post, "/api/UserProfile/getRandomReward", GenericGameplayResponse,          \
        Nullable<GetRandomRewardRequest>, getRandomRewardRequest)                                                      \
    ROW(ApiUserProfileGetRewardFromSPPost, Post, "/api/UserProfile/getRewardFromSP", GenericGameplayResponse,          \
        Nullable<GetRewardFromSPRequest>, getRewardFromSPRequest)                                                      \
    ROW(ApiUserProfileGetTutorialDataGet, Get, "/api/UserProfile/getTutorialData", StringResponse)                     \
    ROW(ApiUserProfileLbOpenCrystalsIndexCrystalsPost, Post, "/api/UserProfile/lbOpenCrystals/{index}/{crystals}",     \
        GenericGameplayResponse, int, index, int, crystals)                                                            \
    ROW(ApiUserProfileLbOpenFreeIndexPost, Post, "/api/UserProfile/lbOpenFree/{index}", GenericGameplayResponse, int,  \
        index)                                                                                                         \
    ROW(ApiUserProfileLbStartOpenIndexPost, Post, "/api/UserProfile/lbStartOpen/{index}", GenericGameplayResponse,     \
        int, index)                                                                                                    \
    ROW(ApiUserProfileOpenSPCrystalsPost, Post, "/api/UserProfile/openSPCrystals", GenericGameplayResponse,            \
        Nullable<OpenSPCrystalsRequest>, openSPCrystalsRequest)                                                        \
    ROW(ApiUserProfileOpenSPFreePost, Post, "/api/UserProfile/openSPFree", GenericGameplayResponse,                    \
        Nullable<OpenSPFreeRequest>, openSPFreeRequest)                                                                \
    ROW(ApiUserProfileSetTutorialDataPost, Post, "/api/UserProfile/setTutorialData", Response, Text, body)             \
    ROW(ApiUserProfileStartLevelPost, Post, "/api/UserProfile/startLevel", GenericGameplayResponse,                    \
        Nullable<StartLevelRequest>, startLevelRequest)                                                                \
    ROW(ApiUserProfileStartSessionPost, Post, "/api/UserProfile/startSession", StartSessionResponseResponse)           \
    ROW(ApiUserProfileUpdateShipFitsPost, Post, "/api/UserProfile/updateShipFits", GenericGameplayResponse,            \
        Nullable<UpdateShipFitsCommand>, updateShipFitsCommand)                                                        \
    ROW(ApiUserProfileUpdateUserProfilePost, Post, "/api/UserProfile/updateUserProfile", Response,                     \
        Nullable<UpdateUserProfileCommand>, updateUserProfileCommand)                                                  \
    ROW(ApiUserProfileUpgradeItemPost, Post, "/api/UserProfile/upgradeItem", GenericGameplayResponse,                  \
        Nullable<UpgradeItemCommand>, upgradeItemCommand)                                                              \
    ROW(ApiUserProfileUserIdGet, Get, "/api/UserProfile/{userId}", StringResponse, Text, userId)                       \
    ROW(RefreshExpiredShopGroup, Post, "/api/UserProfile/refreshExpiredShopGroup/{shopGroupGuid}",                     \
        GenericGameplayResponse, Text, shopGroupGuid)                                                                  \
    ROW(UnlockShopGroup, Post, "/api/UserProfile/unlockShopGroup/{shopGroupGuid}", GenericGameplayResponse, Text,      \
        shopGroupGuid)

// The rows show each place where a parameter can go. In addRole both userId and role stand in the
// path, so nothing is left for a body. In setSettings userId is in the path and
// userAccountSettings is the body. In unlinkExternal the provider is an optional enumeration that
// the path does not name, so it goes into the query, although the method is Post. Changing its
// type to a plain enumeration would make it the body.
#define ACCOUNT_ENDPOINTS(ROW)                                                                                         \
    ROW(ApiAccountAddRoleUserIdRolePost, Post, "/api/Account/addRole/{userId}/{role}", UserAccountDataResponse, Text,  \
        userId, Roles, role)                                                                                           \
    ROW(ApiAccountAuthenticateExternalPost, Post, "/api/Account/authenticateExternal", AuthenticationResponseResponse, \
        Nullable<ExternalAuthenticationRequest>, externalAuthenticationRequest)                                        \
    ROW(ApiAccountAuthenticateGuestPost, Post, "/api/Account/authenticateGuest", AuthenticationResponseResponse)       \
    ROW(ApiAccountAuthenticatePost, Post, "/api/Account/authenticate", AuthenticationResponseResponse,                 \
        Nullable<AuthenticationRequest>, authenticationRequest)                                                        \
    ROW(ApiAccountIsGuestUserIdPost, Post, "/api/Account/isGuest/{userId}", UserAccountDataResponse, Text, userId)     \
    ROW(ApiAccountIsUserExistsUserIdPost, Post, "/api/Account/isUserExists/{userId}", UserAccountDataResponse, Text,   \
        userId)                                                                                                        \
    ROW(ApiAccountLinkCredentialsPost, Post, "/api/Account/linkCredentials", UserAccountDataResponse,                  \
        Nullable<RegisterRequest>, registerRequest)                                                                    \
    ROW(ApiAccountLinkExternalPost, Post, "/api/Account/linkExternal", UserAccountDataResponse,                        \
        Nullable<ExternalAuthenticationRequest>, externalAuthenticationRequest)                                        \
    ROW(ApiAccountRefreshTokenPost, Post, "/api/Account/refreshToken", RefreshTokenResponseResponse,                   \
        Nullable<RefreshTokenRequest>, refreshTokenRequest)                                                            \
    ROW(ApiAccountRegisterPost, Post, "/api/Account/register", StringResponse, Nullable<RegisterRequest>,              \
        registerRequest)                                                                                               \
    ROW(ApiAccountRemoveRoleUserIdRolePost, Post, "/api/Account/removeRole/{userId}/{role}", UserAccountDataResponse,  \
        Text, userId, Roles, role)                                                                                     \
    ROW(ApiAccountSetSettingsUserIdPost, Post, "/api/Account/setSettings/{userId}", UserAccountDataResponse, Text,     \
        userId, Nullable<UserAccountSettings>, userAccountSettings)                                                    \
    ROW(ApiAccountUnlinkExternalPost, Post, "/api/Account/unlinkExternal", UserAccountDataResponse,                    \
        std::optional<LoginProviders>, loginProvider)                                                                  \
    ROW(ApiAccountVerifyAccountUserIdPost, Post, "/api/Account/verifyAccount/{userId}", UserAccountDataResponse, Text, \
        userId)

// The type of a parameter decides where it goes, not its name: getLogsQuery is a record and so
// travels as the body of a Post, in spite of the word query. The updates answer with a plain
// Response, which has an outcome but no data.
#define DATA_ENDPOINTS(ROW)                                                                                            \
    ROW(ApiDataGetDatabaseGet, Get, "/api/Data/getDatabase", StringResponse)                                           \
    ROW(ApiDataGetDefaultUserProfileGet, Get, "/api/Data/getDefaultUserProfile", StringResponse)                       \
    ROW(ApiDataGetLogsPost, Post, "/api/Data/getLogs", LogResponse, Nullable<GetLogsQuery>, getLogsQuery)              \
    ROW(ApiDataUpdateDatabasePost, Post, "/api/Data/updateDatabase", Response, Nullable<UpdateDatabaseCommand>,        \
        updateDatabaseCommand)                                                                                         \
    ROW(ApiDataUpdateDefaultUserProfilePost, Post, "/api/Data/updateDefaultUserProfile", Response,                     \
        Nullable<UpdateDefaultUserProfileCommand>, updateDefaultUserProfileCommand)

// The answer is a bare string and not one of the answer records, so it has no Succeeded or Message
// to look at.
#define META_ENDPOINTS(ROW) ROW(InfoGet, Get, "/info", std::string)

// An answer of void works in the table because EndpointOf uses the type only as an alias. A member
// or a value of the answer type there would stop this row from compiling.
#define MIGRATION_ENDPOINTS(ROW) ROW(ApiMigrationUpdateProfilesPost, Post, "/api/Migration/updateProfiles", void)

// Joins the groups with nothing between the rows, so the macro passed in must end each row itself,
// with a semicolon for declarations or a comma for a list. The order here is also the order of the
// array of all endpoints. A group that is not named here gets neither constants nor places in that
// array.
#define ALL_ENDPOINTS(ROW)                                                                                             \
    USER_PROFILE_ENDPOINTS(ROW) ACCOUNT_ENDPOINTS(ROW) DATA_ENDPOINTS(ROW) META_ENDPOINTS(ROW) MIGRATION_ENDPOINTS(ROW)

namespace WebClient
{
// The part of a row that does not depend on its answer. Being no template, it lets one array point
// to rows with different answers, but the answer type cannot be recovered through such a pointer.
// It must stay an aggregate, because the constants are filled by braces in the order of these
// fields.
struct Endpoint
{
    // The operation's name as the row spells it, turned into text by the macro. It views a string
    // literal, which lives as long as the program.
    std::string_view Name;
    HttpMethod Method;
    // The path as a template, with its placeholders still in braces, as in
    // /api/Account/isGuest/{userId}. The word in braces has to match the parameter's name in the
    // row: if only one of the two were renamed, the parameter would no longer stand in the path
    // and would count as the body.
    std::string_view Path;
};

// A row together with the record that answers it.
template <class T>
struct EndpointOf : Endpoint
{
    using Answer = T;
};

namespace Endpoints
{
// Makes InfoGet, for example, an EndpointOf<std::string> holding "InfoGet", HttpMethod::Get and
// "/info". The outer braces are for EndpointOf and the inner ones for its base. The method in a
// row must be an enumerator of HttpMethod, since it is placed after that name. The parameters fall
// into the dots and are ignored. A type in a row may not contain a bare comma, as std::map<int,
// int> does, because the preprocessor would split it into two arguments.
#define DEFINE_ENDPOINT(Name, Method, Path, Answer, ...)                                                               \
    inline constexpr EndpointOf<Answer> Name{{#Name, HttpMethod::Method, Path}};
// Has to come before the array below, which takes the addresses of these constants. Because they
// are inline, a constant has the same address in every source file, so a pointer from the array
// can be compared with the address of a named row.
ALL_ENDPOINTS(DEFINE_ENDPOINT)
#undef DEFINE_ENDPOINT

#define LIST_ENDPOINT(Name, ...) &Name,
inline constexpr const Endpoint* All[] = {ALL_ENDPOINTS(LIST_ENDPOINT)};
#undef LIST_ENDPOINT
}
}
