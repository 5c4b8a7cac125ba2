/*
 * Pins down how the backend's records are written, read, refused, printed, compared and hashed,
 * and which route belongs to which operation. Most tests are tables: a list of cases is built
 * first and one loop then checks it, so a new rule usually means a new row. The wire tests build a
 * record, turn it into JSON and compare the exact text, so the order of members counts as well as
 * their values. The tests share no state and can run in any order.
 */
#include "backend-client/model/Endpoints.h"
#include "utility/json/Json.h"

#include <functional>

using namespace WebClient;
using testing::HasSubstr;
using testing::Not;
using testing::StrEq;
using testing::ThrowsMessage;

namespace
{
// Writes a record in the wire dialect, whose text is compact. A record's own ToJson gives indented
// text instead, as the printing test below shows, so the two must not be swapped in the expected
// strings.
template <class Record>
std::string Wire(const Record& record)
{
    return Utility::ToJson(record, {.Dialect = Utility::Dialect::Wire});
}
}

// Two kinds of empty member are told apart. Numbers, flags, enumerations and required texts vanish
// while they hold their default, but an optional text that is null is still written as null. An
// empty text is no default: StartLevelRequest("e", "", ...) keeps "levelGuid":"" in its JSON.
TEST(WireRecords, LeaveOutDefaultsButWriteOptionalTextsAsNull)
{
    // Rows built by a default constructor give {} even where a text is required, because the check
    // for null belongs to the constructors that take values. OrderByType::None is a real value and
    // is written by name, whereas an order never set leaves no trace. Nested records that are
    // unset, such as the Settings of UserAccountData, are left out, while its unset loginProviders
    // appears as null. The shipFits row shows JSON carried inside a text, so its quotes arrive
    // escaped.
    const std::pair<std::string, std::string> cases[] = {
        {Wire(StartLevelRequest("e", "l")), R"({"episodeGuid":"e","levelGuid":"l"})"},
        {Wire(StartLevelRequest("e", "", 1, 5, true)),
         R"({"episodeGuid":"e","levelGuid":"","fitIndex":1,"staminaCost":5,"canGetSpKey":true})"},
        {Wire(GetRandomRewardRequest()), "{}"},
        {Wire(BuildItemCommand()), "{}"},
        {Wire(BuyShopItemCommand()), R"({"shopBuyArgs":null})"},
        {Wire(ExternalAuthenticationRequest(LoginProviders::Apple)), R"({"loginProvider":"Apple","authData":null})"},
        {Wire(UpdateShipFitsCommand(R"(["a"])")), R"({"shipFits":"[\"a\"]"})"},
        {Wire(GetLogsQuery{.OrderByTime = OrderByType::None}),
         R"({"orderByTime":"None","userProfileId":null,"authenticatedUserId":null,"transactionId":null,)"
         R"("from":null,"to":null})"},
        {Wire(OpenSPFreeRequest()), R"({"episodeGuid":null,"supportPlaceGuid":null})"},
        {Wire(GetRewardFromSPRequest("e")), R"({"episodeGuid":"e","supportPlaceGuid":null})"},
        {Wire(OpenSPCrystalsRequest("e", "s", 150)),
         R"({"episodeGuid":"e","supportPlaceGuid":"s","clientCrystalsCost":150})"},
        {Wire(OpenSPCrystalsRequest()), R"({"episodeGuid":null,"supportPlaceGuid":null})"},
        {Wire(CompleteLevelRequest()), "{}"},
        {Wire(UpgradeItemCommand()), "{}"},
        {Wire(RefreshTokenRequest()), "{}"},
        {Wire(RegisterRequest()), "{}"},
        {Wire(UpdateDatabaseCommand()), "{}"},
        {Wire(UpdateDefaultUserProfileCommand()), "{}"},
        {Wire(UpdateUserProfileCommand()), R"({"userId":null})"},
        {Wire(AuthenticationRequest()), R"({"email":null,"password":null})"},
        {Wire(ExternalAuthenticationRequest()), R"({"authData":null})"},
        {Wire(UserAccountSettings()), "{}"},
        {Wire(UserAccountSettings(false, true)), R"({"isTestAds":true})"},
        {Wire(AuthenticationResponse()), R"({"jwToken":null,"refreshToken":null})"},
        {Wire(RefreshTokenResponse()), R"({"jwToken":null,"refreshToken":null})"},
        {Wire(Response(true)), R"({"succeeded":true,"message":null})"},
        {Wire(GenericGameplayResponse()), R"({"data":null,"message":null})"},
        {Wire(LogResponse()), R"({"data":null,"message":null})"},
        {Wire(AuthenticationResponseResponse()), R"({"message":null})"},
        {Wire(RefreshTokenResponseResponse()), R"({"message":null})"},
        {Wire(UserAccountDataResponse()), R"({"message":null})"},
        {Wire(StartSessionResponseResponse()), R"({"message":null})"},
        {Wire(StringResponse()), R"({"data":null,"message":null})"},
        {Wire(VersionMetaResponse()), R"({"message":null})"},
        {Wire(StartSessionResponse()), R"({"profile":null})"},
        {Wire(UserAccountData{.Roles = {{Roles::Basic, Roles::Admin}}}),
         R"({"id":null,"userName":null,"roles":["Basic","Admin"],"loginProviders":null})"}};
    // The strings are compared byte for byte, so reordering the members of a record breaks its row
    // even though the JSON would mean the same.
    for (const auto& [written, expected] : cases)
        EXPECT_EQ(written, expected);
}

// The constructors check their required texts in order and stop at the first null. RegisterRequest
// shows it step by step: with nothing given it names email, with "a" it names userName, and with
// "a" and "b" it names password.
TEST(WireRecords, RefuseTheFirstRequiredTextThatIsNull)
{
    // Each construction sits in a lambda so that it runs inside the matcher and not while the
    // table is built. The braces around Text() matter: with parentheses the statement would
    // declare a function called Text, build no record and throw nothing.
    const std::pair<std::function<void()>, std::string> cases[] = {
        {[] { UpdateDatabaseCommand{Text()}; }, "databaseData is a required property for UpdateDatabaseCommand"},
        {[] { UpdateDefaultUserProfileCommand{Text()}; },
         "userProfileData is a required property for UpdateDefaultUserProfileCommand"},
        {[] { UpdateShipFitsCommand{Text()}; }, "shipFits is a required property for UpdateShipFitsCommand"},
        {[] { UpdateUserProfileCommand("id", {}); },
         "userProfileData is a required property for UpdateUserProfileCommand"},
        {[] { UpgradeItemCommand{Text()}; }, "itemGuid is a required property for UpgradeItemCommand"},
        {[] { BuildItemCommand{Text()}; }, "itemGuid is a required property for BuildItemCommand"},
        {[] { CompleteLevelRequest{Text()}; }, "gameResultType is a required property for CompleteLevelRequest"},
        {[] { RefreshTokenRequest{Text()}; }, "refreshToken is a required property for RefreshTokenRequest"},
        {[] { RegisterRequest({}, {}, {}); }, "email is a required property for RegisterRequest"},
        {[] { RegisterRequest("a", {}, {}); }, "userName is a required property for RegisterRequest"},
        {[] { RegisterRequest("a", "b", {}); }, "password is a required property for RegisterRequest"},
        {[] { StartLevelRequest({}, {}); }, "episodeGuid is a required property for StartLevelRequest"},
        {[] { StartLevelRequest("e", {}); }, "levelGuid is a required property for StartLevelRequest"}};
    // The table holds only the part of the message that differs; the ending common to the rows is
    // added here. StrEq then demands the whole text, and the matcher also demands the exception's
    // type.
    for (const auto& [make, message] : cases)
        EXPECT_THAT(make, ThrowsMessage<Utility::ArgumentNullException>(StrEq(message + " and cannot be null")));
    // Null and empty are different things here. The user's id may be null, and the profile data
    // may be empty as long as it is not null, so this call must pass where the one with null data
    // above throws.
    EXPECT_NO_THROW(UpdateUserProfileCommand({}, ""));
}

// The printed form is for people: a class line, one indented line for each member and a closing
// brace. Members that are null print as nothing after their colon, and flags print as True or
// False.
TEST(WireRecords, PrintTheirMembersButNoSecret)
{
    EXPECT_EQ(StringResponse("x", true).ToString(),
              "class StringResponse {\n  Data: x\n  Succeeded: True\n  Message: \n}\n");
    // An order that was never set has no name to print, so its line ends after the colon just like
    // that of a null date.
    EXPECT_THAT(GetLogsQuery().ToString(), testing::EndsWith("  To: \n  OrderByTime: \n}\n"));
    EXPECT_EQ(Response(true).ToJson(), "{\n  \"succeeded\": true,\n  \"message\": null\n}");
    // Unlike the wire form, the printed form keeps members that hold their default, so
    // PaidBuyCount appears here as 0.
    EXPECT_EQ(GetRandomRewardRequest(true, 5).ToString(),
              "class GetRandomRewardRequest {\n  IsPaid: True\n  PaidAmount: 5\n  PaidBuyCount: 0\n}\n");
    // A nested record prints whole, so a blank line follows it.
    EXPECT_THAT(
        AuthenticationResponse{.Account = UserAccountData{.IsGuest = true}}.ToString(),
        testing::AllOf(testing::StartsWith("class AuthenticationResponse {\n  Account: class UserAccountData {\n"),
                       HasSubstr("  IsGuest: True\n"), HasSubstr("  Settings: \n}\n\n  JwToken: "),
                       testing::EndsWith("  Register: False\n}\n")));

    // The mask stands for a token whatever it holds, none included; an e-mail is no secret.
    EXPECT_THAT(AuthenticationResponse().ToString(), HasSubstr("  JwToken: ********\n  RefreshToken: ********\n"));
    EXPECT_EQ(AuthenticationRequest("pilot@ionweave", "secret").ToString(),
              "class AuthenticationRequest {\n  Email: pilot@ionweave\n  Password: ********\n}\n");

    // Both tokens hold the same word, so one search finds a leak of either. The session is then
    // wrapped in a response, which proves that the mask also holds for a record printed inside
    // another.
    const AuthenticationResponse session{.JwToken = "secret", .RefreshToken = "secret"};
    for (const std::string& text :
         {AuthenticationResponseResponse(session).ToString(), RefreshTokenResponse("secret", "secret").ToString(),
          AuthenticationRequest("a", "secret").ToString(), RegisterRequest("a", "b", "secret").ToString(),
          RefreshTokenRequest("secret").ToString(),
          ExternalAuthenticationRequest(LoginProviders::Apple, "secret").ToString()})
        EXPECT_THAT(text, Not(HasSubstr("secret")));
}

// A member that the answer leaves out keeps its default.
TEST(WireRecords, ReadAnAnswerWithOrWithoutItsFlag)
{
    // Reads through the wire dialect, the same one that Wire writes, so that the result can be
    // compared with a record built by hand.
    const auto read = [](const std::string& json) {
        return Utility::FromJson<StringResponse>(json, Utility::Dialect::Wire);
    };
    EXPECT_EQ(read(R"({"succeeded":true,"message":null,"data":"x"})"), StringResponse("x", true));
    EXPECT_EQ(read(R"({"message":null,"data":"x"})"), StringResponse("x", false));
}

// Equality and hash look at contents, so two records built separately are equal when their members
// are. The fixed hash numbers pin the formula: start at 41, then for each member that is hashed
// multiply by 59 and add the member's own hash. Null members are skipped.
TEST(WireRecords, CompareAndHashByValue)
{
    // The only thing that remains when nothing is hashed is the starting value, 41.
    EXPECT_EQ(VersionMeta().GetHashCode(), 41);
    // Three members at their defaults still count, each adding 0: 41 * 59 = 2419, 2419 * 59 =
    // 142721 and 142721 * 59 = 8420539.
    EXPECT_EQ(GetRandomRewardRequest().GetHashCode(), 8420539);
    // True adds 1 and false adds 0: 41 * 59 + 1 = 2420, then 2420 * 59 + 0 = 142780. Swapping the
    // two flags would give another number, so the order of members is part of the hash.
    EXPECT_EQ(UserAccountSettings(true, false).GetHashCode(), 142780);
    // The null texts and dates before and after the id add no factor. The last 59 comes from one
    // more member that is hashed although it is at its default.
    EXPECT_EQ(GetLogsQuery{.TransactionId = 7}.GetHashCode(), (41 * 59 + 7) * 59);

    // The account goes out as JSON and comes back as a second object with a list and settings of
    // its own, so equality can only come from comparing what they hold.
    const UserAccountData account{.Roles = {{Roles::Basic, Roles::Admin}}, .Settings = UserAccountSettings(true)};
    auto copy = Utility::FromJson<UserAccountData>(account.ToJson(), Utility::Dialect::Wire);
    EXPECT_TRUE(copy == account);
    EXPECT_EQ(copy.GetHashCode(), account.GetHashCode());
    // The same roles in another order make a different account: lists are compared place by place,
    // not as sets.
    std::ranges::reverse(*copy.Roles);
    EXPECT_FALSE(copy == account);

    // A date is compared by its instant's ticks, whatever kind of time it says it is.
    using Utility::DateTime;
    using Utility::DateTimeKind;
    // The two values differ in nothing but their kind, so a comparison that looked at the kind
    // would fail the next checks. Equal records must also give equal hashes, which is why both are
    // tested.
    const StartSessionResponse universal{.ServerTime = DateTime(2031, 5, 6, 7, 8, 9, DateTimeKind::Utc)};
    const StartSessionResponse unspecified{.ServerTime = DateTime(2031, 5, 6, 7, 8, 9, DateTimeKind::Unspecified)};
    EXPECT_TRUE(universal == unspecified);
    EXPECT_EQ(universal.GetHashCode(), unspecified.GetHashCode());
    EXPECT_TRUE(GetLogsQuery{.From = universal.ServerTime} == GetLogsQuery{.From = unspecified.ServerTime});
    // A date that is set never equals one that is not, so the comparison has to look at whether
    // there is a value before it looks at ticks.
    EXPECT_FALSE(GetLogsQuery{.From = universal.ServerTime} == GetLogsQuery());
}

// The backend's routes, as the protocol names them. The server takes its routes from the same rows, so only this list
// would notice a slip in one.
TEST(Endpoints, EveryOperationHasItsMethodAndPath)
{
    // Keys are operation names and values are the method and path joined by a space. Names in
    // braces are places to be filled in for a call, and they are compared as plain text here. A
    // new endpoint needs a row, or the comparison at the end fails.
    const std::map<std::string_view, std::string_view> routes = {
        {"ApiUserProfileGet", "GET /api/UserProfile"},
        {"ApiUserProfileUserIdGet", "GET /api/UserProfile/{userId}"},
        {"ApiUserProfileStartSessionPost", "POST /api/UserProfile/startSession"},
        {"ApiUserProfileCheckVersionGet", "GET /api/UserProfile/checkVersion"},
        {"ApiUserProfileUpdateUserProfilePost", "POST /api/UserProfile/updateUserProfile"},
        {"ApiUserProfileGetTutorialDataGet", "GET /api/UserProfile/getTutorialData"},
        {"ApiUserProfileSetTutorialDataPost", "POST /api/UserProfile/setTutorialData"},
        {"ApiUserProfileStartLevelPost", "POST /api/UserProfile/startLevel"},
        {"ApiUserProfileCompleteLevelPost", "POST /api/UserProfile/completeLevel"},
        {"ApiUserProfileUpdateShipFitsPost", "POST /api/UserProfile/updateShipFits"},
        {"ApiUserProfileBuildItemPost", "POST /api/UserProfile/buildItem"},
        {"ApiUserProfileUpgradeItemPost", "POST /api/UserProfile/upgradeItem"},
        {"ApiUserProfileBuyShopItemPost", "POST /api/UserProfile/buyShopItem"},
        {"ApiUserProfileBuyShopItemV2Post", "POST /api/UserProfile/buyShopItemV2"},
        {"UnlockShopGroup", "POST /api/UserProfile/unlockShopGroup/{shopGroupGuid}"},
        {"RefreshExpiredShopGroup", "POST /api/UserProfile/refreshExpiredShopGroup/{shopGroupGuid}"},
        {"ApiUserProfileLbStartOpenIndexPost", "POST /api/UserProfile/lbStartOpen/{index}"},
        {"ApiUserProfileLbOpenFreeIndexPost", "POST /api/UserProfile/lbOpenFree/{index}"},
        {"ApiUserProfileLbOpenCrystalsIndexCrystalsPost", "POST /api/UserProfile/lbOpenCrystals/{index}/{crystals}"},
        {"ApiUserProfileOpenSPFreePost", "POST /api/UserProfile/openSPFree"},
        {"ApiUserProfileOpenSPCrystalsPost", "POST /api/UserProfile/openSPCrystals"},
        {"ApiUserProfileGetRewardFromSPPost", "POST /api/UserProfile/getRewardFromSP"},
        {"ApiUserProfileGetDoubleRewardIndexPost", "POST /api/UserProfile/getDoubleReward/{index}"},
        {"ApiUserProfileGetRandomRewardPost", "POST /api/UserProfile/getRandomReward"},
        {"ApiAccountAddRoleUserIdRolePost", "POST /api/Account/addRole/{userId}/{role}"},
        {"ApiAccountAuthenticateExternalPost", "POST /api/Account/authenticateExternal"},
        {"ApiAccountAuthenticateGuestPost", "POST /api/Account/authenticateGuest"},
        {"ApiAccountAuthenticatePost", "POST /api/Account/authenticate"},
        {"ApiAccountIsGuestUserIdPost", "POST /api/Account/isGuest/{userId}"},
        {"ApiAccountIsUserExistsUserIdPost", "POST /api/Account/isUserExists/{userId}"},
        {"ApiAccountLinkCredentialsPost", "POST /api/Account/linkCredentials"},
        {"ApiAccountLinkExternalPost", "POST /api/Account/linkExternal"},
        {"ApiAccountRefreshTokenPost", "POST /api/Account/refreshToken"},
        {"ApiAccountRegisterPost", "POST /api/Account/register"},
        {"ApiAccountRemoveRoleUserIdRolePost", "POST /api/Account/removeRole/{userId}/{role}"},
        {"ApiAccountSetSettingsUserIdPost", "POST /api/Account/setSettings/{userId}"},
        {"ApiAccountUnlinkExternalPost", "POST /api/Account/unlinkExternal"},
        {"ApiAccountVerifyAccountUserIdPost", "POST /api/Account/verifyAccount/{userId}"},
        {"ApiDataGetDatabaseGet", "GET /api/Data/getDatabase"},
        {"ApiDataGetDefaultUserProfileGet", "GET /api/Data/getDefaultUserProfile"},
        {"ApiDataGetLogsPost", "POST /api/Data/getLogs"},
        {"ApiDataUpdateDatabasePost", "POST /api/Data/updateDatabase"},
        {"ApiDataUpdateDefaultUserProfilePost", "POST /api/Data/updateDefaultUserProfile"},
        {"InfoGet", "GET /info"},
        {"ApiMigrationUpdateProfilesPost", "POST /api/Migration/updateProfiles"},
    };
    // The paths are owned strings because they are put together in the loop; the keys can stay
    // views of the endpoints' names.
    std::map<std::string_view, std::string> built;
    // A method other than GET or POST becomes "? ", which no row above contains, so it shows up as
    // a difference instead of passing unnoticed.
    for (const Endpoint* endpoint : Endpoints::All)
        built[endpoint->Name] = (endpoint->Method == HttpMethod::Get    ? "GET "
                                 : endpoint->Method == HttpMethod::Post ? "POST "
                                                                        : "? ") +
                                std::string(endpoint->Path);
    // Comparing whole maps catches a wrong route, an absent one and an extra one in a single
    // check. The expected rows are copied into the other map type first, since only maps of the
    // same type can be compared.
    EXPECT_EQ(built, (std::map<std::string_view, std::string>(routes.begin(), routes.end())));
}
