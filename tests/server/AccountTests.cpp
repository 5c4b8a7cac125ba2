/*
 * Drives a backend living in the test's own process and checks who may call which endpoint, how
 * guests, credentials and external logins lead to accounts, and how roles, uploads and broken
 * input are handled. Each test starts with a fresh fixture that holds a running backend and one
 * guest, `player`. Requests go through Post or Send, and refusals are mostly told apart by their
 * message, because a refused action still answers with status 200. Accounts and profiles live in
 * the sandbox's data folder, so a test may restart the backend, or open a Store on the same folder
 * beside it, and find the same state. Expiry is reached by moving the sandbox's clock.
 */
#include "tests/server/BackendTest.h"

#include "model/meta/database/Database.h"
#include "model/meta/database/DBConfig.h"
#include "server/store/Store.h"

#include <random>
#include <regex>

namespace Server
{
namespace
{
using Utility::ToJson;
using WebClient::Endpoint;
using WebClient::Roles;

// A count of zero or less gives an empty string. Copies are counted, not bytes: "Ж" repeated 64
// times is 64 characters but 128 bytes in UTF-8.
std::string Repeat(std::string_view text, int times)
{
    std::string repeated;
    for (int i = 0; i < times; ++i)
        repeated += text;
    return repeated;
}

class AccountTest : public BackendTest
{
protected:
    // The caller is an empty Player, so the refresh token in the body is all that identifies the
    // session. It is pasted into the JSON without escaping, so it must hold no quote or backslash.
    Reply Refresh(const Player& who)
    {
        return Post({}, "Account/refreshToken", R"({"refreshToken":")" + who.RefreshToken + "\"}");
    }

    // Calls the endpoint, about the fixture's player wherever it names someone.
    Reply Try(const Player& caller, const Endpoint& endpoint, const std::string& body)
    {
        // The user id goes in first, because the second pattern matches any name in braces,
        // {userId} included, and would turn it into 0.
        std::string path = std::regex_replace(std::string(endpoint.Path), std::regex(R"(\{userId\})"), player.Id);
        // A path such as a/{index}/{price} becomes a/0/0, which suits numbers and leaves names
        // pointing at something unknown.
        path = std::regex_replace(path, std::regex(R"(\{\w+\})"), "0");
        return Send(caller, endpoint.Method == WebClient::HttpMethod::Get ? "GET" : "POST", path, body);
    }
};

// Calls each listed endpoint as five different callers, folds the five results into one string,
// and compares that with the row that the endpoint's group calls for.
TEST_F(AccountTest, EachEndpointAdmitsExactlyItsCallers)
{
    // The three patterns sort endpoints by parts of their path. A path that matches none of them
    // is expected to admit any caller with a valid access token, so an endpoint meant for fewer
    // callers must match one of the other two.
    const std::regex open("checkVersion|/info|authenticate|refreshToken|register");
    const std::regex ownersOnly(R"(UserProfile/\{userId|isGuest|isUserExists)");
    const std::regex administratorsOnly("updateUserProfile|verifyAccount|setSettings|Role|/Data/|Migration");
    const Player other = NewStaff(Roles::Moderator);
    const Player administrator = NewStaff(Roles::Admin);

    // Pins the length of the list. An added endpoint stops the test here, before the loop, until
    // its group has been considered and the number raised.
    ASSERT_EQ(std::size(WebClient::Endpoints::All), 45u);
    for (const Endpoint* endpoint : WebClient::Endpoints::All)
    {
        std::string found;
        // The order of the callers is the order of the columns below: no token, a refresh token
        // presented as an access token, a moderator, the player whom the path names, an
        // administrator.
        for (const Player& caller : {Player(), Player{.Token = player.RefreshToken}, other, player, administrator})
        {
            const Reply reply = Try(caller, *endpoint, "{}");
            // A status other than 200 is recorded as its number, a 200 that says "Not allowed" as
            // "no", and any other 200 as "yes". A call that was let in and then failed for want of
            // members in the empty body therefore still counts as admitted.
            found += reply.Status != 200 ? std::to_string(reply.Status) : reply.Message == "Not allowed" ? "no" : "yes";
            found += ' ';
        }

        const auto is = [&](const std::regex& kind) { return std::regex_search(std::string(endpoint->Path), kind); };
        // The first matching group wins. Each row ends in a blank, because the loop adds one after
        // each caller.
        EXPECT_EQ(found, is(open)                 ? "yes yes yes yes yes "
                         : is(ownersOnly)         ? "401 401 no yes yes "
                         : is(administratorsOnly) ? "401 401 no no yes "
                                                  : "401 401 yes yes yes ")
            << endpoint->Path;
    }
    // The same path answers a GET in other tests, so it is the method that makes this one unknown.
    EXPECT_EQ(Send(player, "DELETE", "/api/UserProfile").Status, 404);
    // The query names the caller and the path names somebody else. If the query could override the
    // path, the owner's check would pass and the wrong profile would be opened.
    EXPECT_EQ(Send(player, "GET", "/api/UserProfile/" + other.Id + "?userId=" + player.Id).Message, "Not allowed")
        << "the path names whom the request is about";

    // Only an administrator may send a whole database.
    const auto limit = [&](const Player& caller, const std::string& path) {
        // The request has no body here: the limit follows from the method, the target and the
        // token alone.
        return backend->BodyLimit({"POST", "/api/" + path, "Bearer " + caller.Token});
    };
    EXPECT_LT(limit(player, "Data/updateDatabase"), 1024u * 1024);
    // The caller and the path must both qualify for the large limit. A player on the upload path
    // gets what an administrator gets on an ordinary path.
    EXPECT_EQ(limit(player, "Data/updateDatabase"), limit(administrator, "UserProfile/startLevel"));
    EXPECT_GT(limit(administrator, "Data/updateDatabase"), 16u * 1024 * 1024);
    // "7" is the version that BackendTest::Restart puts into the backend's options.
    EXPECT_EQ(Send({}, "GET", "/api/UserProfile/checkVersion").At({"apiVersion"}), "7");
}

// Moves the clock past the ten days that BackendTest::Restart sets for access tokens, then a
// thousand days further, where the guest's refresh token must still work.
TEST_F(AccountTest, AGuestsTokensSurviveARestartAndTheRefreshTokenNeverExpires)
{
    // The token was issued by the backend that is replaced here, so whatever is needed to check it
    // has to outlive the backend object.
    Restart();
    // At 863,999.999 seconds the token is accepted, and the next millisecond makes it exactly ten
    // days old and refused: the end of the lifetime no longer belongs to it.
    sandbox.Wait(10 * 86400 - 0.001);
    EXPECT_TRUE(Send(player, "GET", "/api/UserProfile").Succeeded) << "good for ten days";
    sandbox.Wait(0.001);
    EXPECT_EQ(Send(player, "GET", "/api/UserProfile").Status, 401);
    sandbox.Wait(1000 * 86400);

    const Player first = PlayerOf(Refresh(player));
    // The same refresh token is used a second time. Using it does not consume it, and the access
    // token from the first use stays good beside the second one.
    const Player second = PlayerOf(Refresh(player));
    EXPECT_TRUE(Send(first, "GET", "/api/UserProfile").Succeeded);
    EXPECT_TRUE(Send(second, "GET", "/api/UserProfile").Succeeded);

    // An access token is no substitute for a refresh token. As the endpoint is open to callers
    // without a token, the refusal is in the body and the status stays 200.
    const Reply dead = Refresh({.RefreshToken = first.Token});
    EXPECT_EQ(std::pair(dead.Status, dead.Succeeded), std::pair(200, false));
}

// The steps build on each other: the link at the top creates the address and password that later
// steps sign in with, and the clock moves only at the end, after the tokens have been looked for
// in the files.
TEST_F(AccountTest, CredentialsTurnAGuestIntoAnAccountWithTheSameProfile)
{
    const std::string form = R"({"email":"ada@example.com","userName":"Ada","password":"correct horse"})";
    // Linking ends the guest state. Reply::At gives an empty text for a member that is absent,
    // while a guest's answer holds "true".
    EXPECT_EQ(Post(player, "Account/linkCredentials", form).At({"isGuest"}), "");
    // By now both the address and the name belong to the player, and it is the address that gets
    // reported.
    EXPECT_EQ(Post({}, "Account/register", form).Message, "That e-mail address is taken");
    const std::pair<std::string, std::string> forms[] = {
        {R"("email":"@bc","userName":"B","password":"12345678")", "That is not an e-mail address"},
        {R"("email":"bc@","userName":"B","password":"12345678")", "That is not an e-mail address"},
        {R"("email":"b@c","userName":"","password":"12345678")", "The user name must have 1 to 64 characters"},
        {R"("email":"b@c","userName":"B\u001f","password":"12345678")",
         "The user name must not contain control characters"},
        {R"("email":"b@c","userName":"B\u007f","password":"12345678")",
         "The user name must not contain control characters"},
        {R"("email":"b\u0085@c","userName":"B","password":"12345678")",
         "The e-mail address must not contain control characters"},
        {R"("email":"b@c","userName":"B","password":"short")", "The password must have 8 to 1024 characters"},
        {R"("email":"b@c","userName":"B","password":")" + std::string(1025, 'x') + "\"",
         "The password must have 8 to 1024 characters"},
        {R"("email":")" + std::string(252, 'b') + R"(@cd","userName":"B","password":"12345678")",
         "The e-mail address must have 3 to 254 characters"},
        // Lengths count characters, not the bytes that they take up.
        {R"("email":"c@d","userName":")" + Repeat("Ж", 64) + R"(","password":"12345678")", ""},
        {R"("email":"b@c","userName":"B","password":"密码密码")", "The password must have 8 to 1024 characters"},
        // Blanks around an address or a name would make a second of the same.
        {R"("email":"ada@example.com ","userName":"B","password":"12345678")",
         "The e-mail address must not begin or end with a blank"},
        {R"("email":"b@c","userName":" Ada","password":"12345678")",
         "The user name must not begin or end with a blank"},
    };
    for (const auto& [form, refusal] : forms)
        EXPECT_EQ(Post({}, "Account/register", "{" + form + "}").Message, refusal) << form;

    // The first body has a known address with a wrong password, the second an unknown address and
    // no password at all. Both get the same message, so the answer does not reveal which addresses
    // exist.
    for (const char* wrong : {R"({"email":"ada@example.com","password":"wrong"})", R"({"email":"' OR 1=1 --"})"})
        EXPECT_EQ(Post({}, "Account/authenticate", wrong).Message, "Wrong e-mail address or password");
    // The address was linked in lower case and is given here in upper case, so case must not
    // matter when it is looked up. The equal id shows that signing in leads back to the guest's
    // own account.
    const Player ada =
        PlayerOf(Post({}, "Account/authenticate", R"({"email":"ADA@example.com","password":"correct horse"})"));
    EXPECT_EQ(ada.Id, player.Id);
    // Signing in forgives the blank that registering refuses above. Since no stored address can
    // begin or end with a blank, dropping it here cannot lead to a different account.
    EXPECT_EQ(
        PlayerOf(Post({}, "Account/authenticate", R"({"email":" ada@example.com ","password":"correct horse"})")).Id,
        player.Id)
        << "a blank that a keyboard adds is not part of the address";

    // Looks at the files while the backend is still running. The iterator stays at the top level
    // of the folder and does not descend.
    for (const auto& file : std::filesystem::directory_iterator(sandbox.DataFolder()))
    {
        // Octal 0600 lets the owner read and write and gives the group and others nothing.
        EXPECT_EQ(file.status().permissions(), static_cast<std::filesystem::perms>(0600)) << file;
        const std::string stored = ReadFile(file);
        for (const std::string& secret : {std::string("correct horse"), ada.Token, ada.RefreshToken})
            EXPECT_EQ(stored.find(secret), stored.npos) << file;
    }

    // Each renewal gives the refresh token another ninety days, and it ends at exactly that age.
    sandbox.Wait(90 * 86400 - 0.001);
    // The renewal comes a millisecond before the end and starts the ninety days again. The next
    // wait is exactly ninety days from here, after which the same token is refused.
    EXPECT_TRUE(Refresh(ada).Succeeded);
    sandbox.Wait(90 * 86400);
    EXPECT_FALSE(Refresh(ada).Succeeded) << "with a password to fall back on, a session may end";
}

// The fixture itself is the verifier: BackendTest::Verify vouches for "good:NAME", gives nothing
// for other texts and throws for "unreachable". The same subject is refused, linked, used,
// unlinked and finally tried on a backend that has no verifier.
TEST_F(AccountTest, ExternalLoginsCountOnlyWhenTheProviderVouchesForThem)
{
    const auto login = [](const std::string& data) {
        return R"({"loginProvider":"Apple","authData":")" + data + "\"}";
    };
    // The text lacks the "good:" prefix, so Verify returns nothing and no link may be made.
    EXPECT_FALSE(Post(player, "Account/linkExternal", login("forged")).Succeeded);
    // Two providers joined are no provider, not the one whose number their bits make.
    EXPECT_THAT(
        Post(player, "Account/linkExternal", R"({"loginProvider":"GooglePlayGames, Apple","authData":"good:ada"})")
            .Message,
        testing::HasSubstr("loginProvider: expected one of GooglePlayGames, Apple, Facebook"));
    // Verify throws here. The exception has to end as an ordinary answer with a general message,
    // and its own text does not reach the player.
    const Reply unreachable = Post(player, "Account/linkExternal", login("unreachable"));
    EXPECT_EQ(std::tuple(unreachable.Status, unreachable.Succeeded, unreachable.Message),
              std::tuple(200, false, "The server could not do that, and nothing has changed. Try again later"));
    // The failed attempts must have left nothing behind that blocks a proper link. Once it is
    // made, a second guest cannot claim the same subject, and signing in with it finds the first
    // player.
    EXPECT_TRUE(Post(player, "Account/linkExternal", login("good:ada")).Succeeded);
    EXPECT_FALSE(Post(NewGuest(), "Account/linkExternal", login("good:ada")).Succeeded);
    EXPECT_EQ(PlayerOf(Post({}, "Account/authenticateExternal", login("good:ada"))).Id, player.Id);

    // The link was the only login that this account had, so removing it makes the account a guest
    // again. The subject then belongs to nobody, and signing in with it answers with `register`
    // instead of finding the player.
    EXPECT_EQ(Post(player, "Account/unlinkExternal?loginProvider=Apple").At({"isGuest"}), "true");
    EXPECT_EQ(Post({}, "Account/authenticateExternal", login("good:ada")).At({"register"}), "true");
    // The login data is good, but without a provider the request is refused by the name of the
    // missing member; no provider is assumed.
    for (const char* endpoint : {"Account/authenticateExternal", "Account/linkExternal"})
        EXPECT_EQ(Post(player, endpoint, R"({"authData":"good:bob"})").Message, "loginProvider is missing");

    // Without a verifier nobody can vouch for a login, so even data that Verify would accept is
    // refused.
    Restart(false);
    EXPECT_FALSE(Post({}, "Account/authenticateExternal", login("good:ada")).Succeeded);
}

// Uses two guests, so that a name or subject can be tried both by the account that holds it and by
// another one. Each refusal has its own message, which shows which rule stopped the request.
TEST_F(AccountTest, AnAccountTakesEachKindOfLoginOnceAndANameOnlyOnce)
{
    EXPECT_EQ(Post({}, "Account/authenticateGuest").At({"register"}), "true");
    const Player other = NewGuest();
    // An owner may ask isGuest about itself, and the answer also gives the name that the server
    // chose for the guest.
    const std::string otherName = Post(other, "Account/isGuest/" + other.Id).At({"userName"});
    const auto form = [](const std::string& email, const std::string& userName) {
        return R"({"email":")" + email + R"(","userName":")" + userName + R"(","password":"correct horse"})";
    };

    const std::string guestName = Post(player, "Account/isGuest/" + player.Id).At({"userName"});
    std::string shouted = otherName;
    // std::toupper is defined only for values that fit an unsigned char, hence the parameter's
    // type. The result differs from the other guest's name at most in case, and still counts as
    // taken below.
    std::ranges::transform(shouted, shouted.begin(), [](unsigned char letter) { return std::toupper(letter); });
    EXPECT_EQ(Post(player, "Account/linkCredentials", form("ada@example.com", otherName)).Message,
              "That user name is taken");
    EXPECT_EQ(Post({}, "Account/register", form("bob@example.com", shouted)).Message, "That user name is taken");
    // This name is in use too, but by the very account that asks, so the check for taken names has
    // to leave that account out.
    EXPECT_EQ(Post(player, "Account/linkCredentials", form("ada@example.com", guestName)).At({"userName"}), guestName)
        << "a guest may keep its name";
    // Neither the address nor the name is in use, so the refusal can only come from the
    // credentials that the account already has.
    EXPECT_EQ(Post(player, "Account/linkCredentials", form("eve@example.com", "Eve")).Message,
              "The account already has an e-mail address and a password");

    const auto login = [](const std::string& subject) {
        return R"({"loginProvider":"Apple","authData":"good:)" + subject + R"("})";
    };
    EXPECT_TRUE(Post(player, "Account/linkExternal", login("ada")).Succeeded);
    // The subject is a new one, but the account already has an Apple login, and it takes one for
    // each provider.
    EXPECT_EQ(Post(player, "Account/linkExternal", login("ada-again")).Message,
              "The account is already linked to Apple");
    EXPECT_EQ(Post(other, "Account/linkExternal", login("ada")).Message,
              "That Apple account belongs to another player");
    // The refused link just before must not have attached anything to the other player, so there
    // is nothing to remove.
    EXPECT_EQ(Post(other, "Account/unlinkExternal?loginProvider=Apple").Message, "The account is not linked to Apple");
}

// Tries roles above the caller's own, which must fail, then roles at the caller's own level, which
// may be both given and taken.
TEST_F(AccountTest, NobodyHandsOutOrTakesAwayARoleAboveTheirOwn)
{
    const Player administrator = NewStaff(Roles::Admin);
    const Player chief = NewStaff(Roles::SuperAdmin);
    EXPECT_FALSE(Post(administrator, "Account/addRole/" + administrator.Id + "/SuperAdmin").Succeeded);
    EXPECT_FALSE(Post(administrator, "Account/removeRole/" + chief.Id + "/SuperAdmin").Succeeded);

    // An administrator may make another administrator, and the new one may at once take that role
    // from its maker.
    EXPECT_TRUE(Post(administrator, "Account/addRole/" + player.Id + "/Admin").Succeeded);
    EXPECT_TRUE(Post(player, "Account/removeRole/" + administrator.Id + "/Admin").Succeeded);
    // The token is the one that worked a moment ago. Losing the role takes effect on the next
    // request, without a new sign-in.
    EXPECT_EQ(Post(administrator, "Data/getLogs").Message, "Not allowed");

    // Nor to or about somebody who does not exist.
    const std::pair<std::string, std::string> aboutNobody[] = {
        {"Account/addRole/nobody/Basic", ""},
        {"Account/isUserExists/nobody", ""},
        {"UserProfile/updateUserProfile", WebClient::UpdateUserProfileCommand{"nobody", "{}"}.ToJson()}};
    for (const auto& [target, body] : aboutNobody)
        EXPECT_EQ(Post(chief, target, body).Message, "There is no such account") << target;
    // The profile update above must not have created a row for an account that does not exist.
    EXPECT_EQ(Store(sandbox.DataFolder()).Profiles().FindProfile("nobody"), std::nullopt);
}

// Goes through refused uploads first and checks that nothing changed, then accepted ones that must
// work at once and after a restart, and last a bad upload written past the checks, which the next
// start must refuse.
TEST_F(AccountTest, AnUploadIsCheckedBeforeItReplacesAnythingAndThenOutlivesARestart)
{
    const Player administrator = NewStaff(Roles::Admin);
    // ToJson quotes the text, so even something that is no JSON, such as "[", arrives inside a
    // valid body and is judged as an upload instead of as a broken request.
    const auto upload = [&](const std::string& target, const std::string& member, const std::string& text) {
        return Post(administrator, target, "{" + ToJson(member) + ":" + ToJson(text) + "}").Succeeded;
    };
    const auto download = [&] { return Send(administrator, "GET", "/api/Data/getDatabase").Data.Text; };
    const std::string shipped = download();

    // A condition that contains itself. The text starts with a comma and ends with a bracket,
    // because it is appended to the shipped array after its last character has been cut off.
    const std::string loop = R"(,{"$id":"loop","SubType":"MultiConditionPrototype","Conditions":[{"$ref":"loop"}]}])";
    // Twenty conditions, each asking the one before it twice, come to a million questions.
    std::string costly = shipped.substr(0, shipped.size() - 1) +
                         R"(,{"$id":"ask0","SubType":"SessionCountConditionPrototype","Guid":"ask0"})";
    // ask1 refers to ask0 twice, ask2 to ask1 twice, and so on. Followed to the bottom, ask20
    // reaches ask0 2^20 = 1,048,576 times, though the text grows by only twenty-one short entries.
    for (int i = 1; i <= 20; ++i)
        costly +=
            Utility::Format(R"(,{{"$id":"ask{0}","SubType":"MultiConditionPrototype","Guid":"ask{0}",)"
                            R"("BoolComprasion":"AllTrue","Conditions":[{{"$ref":"ask{1}"}},{{"$ref":"ask{1}"}}]}})",
                            i, i - 1);
    costly += "]";
    // Thirty-two conditions, each holding the one before it once, go a level deeper than a condition may.
    std::string deep = shipped.substr(0, shipped.size() - 1) +
                       R"(,{"$id":"nest0","SubType":"SessionCountConditionPrototype","Guid":"nest0"})";
    // nest32 has a single path down to nest0, so it costs few questions, unlike `costly`. Depth is
    // what gets it refused.
    for (int i = 1; i <= 32; ++i)
        deep += Utility::Format(R"(,{{"$id":"nest{0}","SubType":"MultiConditionPrototype","Guid":"nest{0}",)"
                                R"("BoolComprasion":"AllTrue","Conditions":[{{"$ref":"nest{1}"}}]}})",
                                i, i - 1);
    deep += "]";
    const auto slots = [&](const char* count) {
        return std::regex_replace(shipped, std::regex(R"("BaseLootBoxSlots":2)"),
                                  R"("BaseLootBoxSlots":)" + std::string(count));
    };
    // Coins that no entry of the database holds.
    const std::string coinless =
        std::regex_replace(shipped, std::regex(R"("CoinsCurrency":\{[^}]*\})"),
                           R"("CoinsCurrency":{"SubType":"CurrencyPrototype","Guid":"ghost"})");
    // If the sample were spelled differently, the pattern would find nothing and the variant would
    // be the good database. This stops the test with a clear cause instead of a puzzling
    // acceptance further down.
    ASSERT_NE(coinless, shipped);
    // A box that holds nothing of the database, which could never be opened.
    const std::string hollow =
        std::regex_replace(shipped, std::regex(R"("Type":"Currency","Guid":"coins","Amount":11)"),
                           R"("Type":"Lootbox","Guid":"box","Amount":11)");
    ASSERT_NE(hollow, shipped);
    // Six boxes, for a player who can have five slots.
    const std::string crowded = std::regex_replace(
        shipped,
        std::regex(R"("Type":"Currency","Guid":"coins","Amount":11,"AllowOverflow":false,"AdditionalRewardInfo":null)"),
        R"("Type":"Random","Amount":6,"AdditionalRewardInfo":{"SubType":"RandomRewardInfo","Rewards":[{"Probability":1,)"
        R"("Value":{"Type":"Lootbox","Guid":"box","AdditionalRewardInfo":{"SubType":"LootBoxRewardInfo","LootBoxRewardGuid":"loot"}}}]})");
    ASSERT_NE(crowded, shipped);
    // A depot whose boxes draw their content from no level, or from a node that is no level.
    const auto drawingFrom = [&](const char* entry) {
        // The optional ".0" lets the pattern match whether a weight is written as 1 or as 1.0.
        return std::regex_replace(shipped, std::regex(R"("LevelNode":"a","Weight":1(\.0)?,"LBWeight":1(\.0)?)"), entry);
    };
    // Here the level stays listed but with a box weight of 0; in `rocky` the box weight moves to
    // "rock".
    const std::string unweighted = drawingFrom(R"("LevelNode":"a","Weight":1,"LBWeight":0)");
    const std::string rocky = drawingFrom(R"("LevelNode":"a","Weight":1},{"LevelNode":"rock","LBWeight":1)");
    // `rocky` is made with the same pattern, so this check shows that both replacements found
    // their place.
    ASSERT_NE(unweighted, shipped);
    for (const std::string& bad : {std::string("["), std::string("[]"), std::string(R"([{"SubType":"DBConfig"}])"),
                                   shipped.substr(0, shipped.size() - 1) + loop, costly, deep, slots("2147483647"),
                                   slots("-1"), coinless, hollow, crowded, unweighted, rocky})
        EXPECT_FALSE(upload("Data/updateDatabase", "databaseData", bad));
    // After all those refusals the database must come back exactly as it was downloaded at the
    // start.
    EXPECT_EQ(download(), shipped);
    for (const char* target : {"Data/updateDefaultUserProfile", "UserProfile/updateUserProfile"})
        for (const char* bad : {"null", R"({"Version":2})", R"({"Inventory":{"_lootBoxesBoughtSlots":2000000000}})",
                                R"({"Inventory":{"_lootBoxesBoughtSlots":-1}})",
                                R"({"Inventory":{"_lootBoxes":[{"SubType":"LootBoxItem","Prototype":"box"}]}})"})
            EXPECT_FALSE(upload(target, "userProfileData", bad)) << bad;

    const auto roomier = std::regex_replace(shipped, std::regex(R"("BaseLootBoxSlots":2)"), R"("BaseLootBoxSlots":6)");
    EXPECT_TRUE(upload("Data/updateDatabase", "databaseData", roomier));
    EXPECT_TRUE(upload("Data/updateDefaultUserProfile", "userProfileData", R"({"SessionCount":40})"));
    // NewGuest starts a session, which adds one to the 40 of the uploaded default profile.
    EXPECT_THAT(Send(NewGuest(), "GET", "/api/UserProfile").Data.Text, HasSubstr(R"("SessionCount":41)"));
    EXPECT_TRUE(Post(administrator, "Migration/updateProfiles").Succeeded);

    const std::string replacement = R"({"SessionCount":7})";
    const auto replace = WebClient::UpdateUserProfileCommand{player.Id, replacement}.ToJson();
    EXPECT_TRUE(Post(administrator, "UserProfile/updateUserProfile", replace).Succeeded);
    // Reading a profile starts no session, so the count is still the 7 that was uploaded and not
    // 8.
    EXPECT_THAT(Send(player, "GET", "/api/UserProfile").Data.Text, HasSubstr(R"("SessionCount":7)"));
    // Asks for entries about the player that were caused by the administrator. An empty list,
    // "[]", would mean that the replacement was not logged under the one who made it.
    const WebClient::GetLogsQuery byAdministrator{.UserProfileId = player.Id, .AuthenticatedUserId = administrator.Id};
    EXPECT_NE(Post(administrator, "Data/getLogs", byAdministrator.ToJson()).Data.Text, "[]");
    Restart();
    // Restart first loads the sample, which has 2 slots, so a 6 can come only from the stored
    // upload being put in place of it.
    EXPECT_EQ(GameEngine::Database::DBConfig().BaseLootBoxSlots, 6);
    EXPECT_THAT(Send(NewGuest(), "GET", "/api/UserProfile").Data.Text, HasSubstr(R"("SessionCount":41)"));

    // One that an earlier server took in, and this one refuses, keeps it from starting, and says how to do without.
    backend.reset();
    // SaveUpload writes straight to the store and so passes by the checks that refused the same
    // text at the endpoint.
    Store(sandbox.DataFolder()).Profiles().SaveUpload(Upload::Database, costly);
    // ask16 already stands for 2^16 = 65,536 questions. The exception leaves `backend` empty, so
    // no request may be sent after this.
    EXPECT_THAT([&] { Restart(); }, testing::ThrowsMessage<std::runtime_error>(
                                        testing::AllOf(HasSubstr("Condition ask16"), HasSubstr("uploads table"))));
}

// A profile that cannot be read, whatever wrote it, stays as it is and is named; the others are migrated all the same.
TEST_F(AccountTest, AMigrationNamesTheProfilesThatItCannotRead)
{
    const Player administrator = NewStaff(Roles::Admin);
    const Player other = NewGuest();
    // One text is no JSON, one is JSON but no profile, and one has a version above the 1 that
    // migrated profiles carry.
    for (const std::string& unreadable : {"[", "null", R"({"Version":99})"})
    {
        {
            // The inner block closes this store before the migration is asked for. Both profiles
            // are rewritten beside the running backend, so the migration has to work from what the
            // store holds.
            Store store(sandbox.DataFolder());
            store.Profiles().SaveProfile(player.Id, unreadable);
            store.Profiles().SaveProfile(other.Id, R"({"SessionCount":3})");
        }
        const Reply reply = Post(administrator, "Migration/updateProfiles");
        // A single unreadable profile makes the whole reply a failure, although the other one has
        // been migrated and saved.
        EXPECT_FALSE(reply.Succeeded) << unreadable;
        EXPECT_THAT(reply.Message, HasSubstr(player.Id)) << unreadable;
        EXPECT_THAT(reply.Message, testing::Not(HasSubstr(other.Id))) << unreadable;
        Store store(sandbox.DataFolder());
        EXPECT_EQ(store.Profiles().FindProfile(player.Id), unreadable);
        // Migrating adds the version in front and keeps the count at 3; it does not start a
        // session.
        EXPECT_THAT(store.Profiles().FindProfile(other.Id).value_or(""),
                    testing::AllOf(testing::StartsWith(R"({"Version":1,)"), HasSubstr(R"("SessionCount":3,)")));
    }
}

// Damages one well-formed body at random places and sends it everywhere. A refusal is as welcome
// as a success, as long as it is a proper answer and the player's profile stays as it was.
TEST_F(AccountTest, GarbledBodiesAreAnsweredOnEveryEndpoint)
{
    // Every member that any endpoint reads, but for the password: hashing thousands would take minutes.
    const std::string model =
        R"({"episodeGuid":"first","levelGuid":"a","fitIndex":0,"staminaCost":9,"gameResultType":"Win",)"
        R"("itemGuid":"torch","supportPlaceGuid":"depot","isPaid":true,"paidAmount":10,"loginProvider":"Apple",)"
        R"("shipFits":"[{\"ShipGuid\":\"scout\",\"WeaponGuids\":[{\"SlotIndex\":1}]}]","refreshToken":"x",)"
        R"("shopBuyArgs":"{\"GroupGuid\":\"shelf\",\"ItemGuid\":\"purse\",\"SlotIndex\":0,\"SelectedCostIndex\":0}",)"
        R"("userProfileData":"{\"ShipFits\":[{}],\"Levels\":[{\"GUID\":\"a\"}],\"SessionCount\":1}",)"
        R"("databaseData":"[{}]","from":"2031-05-04T12:00:00Z","transactionId":1})";
    // The pieces cover limits of numbers, brackets and quotes that unbalance the text, and a byte
    // that never occurs in UTF-8. The empty one merely deletes, and with a length of 0 it leaves
    // the body whole.
    const std::string splices[] = {"", "null", "-1", "2147483647", "9e99", "[", "{", "\"", "\\", "\xFF", "0", "a"};
    const Player administrator = NewStaff(Roles::Admin);
    const std::string before = Send(player, "GET", "/api/UserProfile").Data.Text;

    // The fixed seed yields the same bodies on each run, so a failure can be repeated.
    std::mt19937 random(1);
    for (const Endpoint* endpoint : WebClient::Endpoints::All)
    {
        // The list holds pointers to the named endpoints, so comparing addresses is enough.
        const int rounds = endpoint == &WebClient::Endpoints::ApiAccountAuthenticatePost ? 2 : 15;
        for (int round = 0; round < rounds && !endpoint->Path.starts_with("/api/Migration"); ++round)
        {
            std::string body = model;
            // The position is below the size, as std::string::replace requires, and a length that
            // runs past the end is cut short. Length 0 inserts, while 1 and 2 overwrite: position
            // 0, length 1 and "[" turn the opening brace into a bracket.
            const std::size_t position = random() % body.size();
            const std::size_t length = random() % 3;
            body.replace(position, length, splices[random() % std::size(splices)]);
            EXPECT_EQ(Try(administrator, *endpoint, body).Status, 200) << endpoint->Path << ' ' << body;
        }
    }
    EXPECT_EQ(Send(player, "GET", "/api/UserProfile").Data.Text, before);
}
}
}
