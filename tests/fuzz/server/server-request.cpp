// One request to the game server, as anyone on the network may send it, through Backend::BodyLimit and Handle: the
// router, the access and token checks, the reading of the path, query and body, and the rules behind them. The backend
// is the real one, on the game's content and a real store in a temporary folder, which holds three guests who have
// started a session (the player, another player who has linked the Apple login "good:other", and an administrator) and
// an account with a password (ada@example.com, "correct horse"). A provider vouches for "good:NAME". Every input starts
// from that same store.
//
// The input is text: up to eight requests, each after a line that holds %% but the first. A request is the
// Authorization header on its first line, the method on the second, the target on the third and the body after it.
// They are sent in turn to one backend. Before it is sent, {player}, {other} and {admin} become that caller's access
// token, {playerId}, {otherId} and {adminId} the account's id, and {refresh} the player's refresh token.
//
// Every answer must be one that the client can read, with a status the protocol knows; a bad request is refused and
// never makes the server fail; nobody is served what their token does not allow; and a refused request leaves the
// store as it was before it. server-request.dict holds the protocol's paths and members.
#include "data-assets/GameData.h"
#include "engine/assets/Assets.h"
#include "model/meta/database/Database.h"
#include "model/meta/database/SerializationUtils.h"
#include "server/accounts/IExternalVerifier.h"
#include "server/Backend.h"
#include "server/store/AccountStore.h"
#include "server/store/Sqlite.h"
#include "tests/fuzz/ScratchFolder.h"
#include "utility/json/Node.h"
#include "utility/Log.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string_view>

namespace
{
namespace fs = std::filesystem;
using namespace Server;

// Requests after the first follow a line of their own that holds this.
constexpr std::string_view Separator = "\n%%\n";
constexpr std::size_t MostRequests = 8;

constexpr std::string_view ServerFailure = "The server could not do that, and nothing has changed. Try again later";

struct Caller
{
    std::string Id;
    std::string Token;
    std::string RefreshToken;
};

std::string ReadBytes(const fs::path& file)
{
    std::ifstream stream(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(stream), {}};
}

void ReplaceAll(std::string& text, std::string_view name, std::string_view value)
{
    for (std::size_t at = text.find(name); at != text.npos; at = text.find(name, at + value.size()))
        text.replace(at, name.size(), value);
}

// Strict percent-decoding: a percent sign without two hexadecimal digits stands for itself.
std::string Decode(std::string_view text)
{
    std::string decoded;
    for (std::size_t i = 0; i < text.size(); ++i)
    {
        const auto digit = [](char c) { return std::isxdigit(static_cast<unsigned char>(c)) != 0; };
        if (text[i] == '%' && i + 2 < text.size() && digit(text[i + 1]) && digit(text[i + 2]))
        {
            decoded += static_cast<char>(std::stoi(std::string(text.substr(i + 1, 2)), nullptr, 16));
            i += 2;
        }
        else
            decoded += text[i];
    }
    return decoded;
}

// All that the store holds, as one text.
std::string Dump(Connection& connection)
{
    return connection
        .FindText(R"(SELECT
            ifnull((SELECT group_concat(quote(id) || quote(user_name) || quote(email) || quote(password_hash) || roles ||
                is_verified || is_developer || is_test_ads, ';') FROM (SELECT * FROM accounts ORDER BY id)), '') || '|' ||
            ifnull((SELECT group_concat(provider || quote(subject) || quote(account), ';')
                FROM (SELECT * FROM external_logins ORDER BY provider, subject)), '') || '|' ||
            ifnull((SELECT group_concat(quote(hash) || kind || quote(account) || expires, ';')
                FROM (SELECT * FROM tokens ORDER BY hash)), '') || '|' ||
            ifnull((SELECT group_concat(quote(account) || quote(json), ';')
                FROM (SELECT * FROM profiles ORDER BY account)), '') || '|' ||
            ifnull((SELECT group_concat(quote(account) || quote(text), ';')
                FROM (SELECT * FROM tutorials ORDER BY account)), '') || '|' ||
            ifnull((SELECT group_concat(kind || quote(json), ';') FROM (SELECT * FROM uploads ORDER BY kind)), '') || '|' ||
            ifnull((SELECT group_concat(id || quote(caller) || quote(profile) || time, ';')
                FROM (SELECT * FROM log_transactions ORDER BY id)), '') || '|' ||
            ifnull((SELECT group_concat(transaction_id || ',' || position || quote(json), ';')
                FROM (SELECT * FROM log_entries ORDER BY transaction_id, position)), ''))")
        .value();
}

Utility::Node Answer(const Outcome& outcome)
{
    return Utility::ParseJson(std::get<Response>(outcome).Body);
}

// Vouches for "good:NAME" as NAME, as a provider would for a real sign-in.
class Verifier final : public IExternalVerifier
{
public:
    std::optional<std::string> Verify(WebClient::LoginProviders, const std::string& authData) override
    {
        return authData.starts_with("good:") ? std::optional(authData.substr(5)) : std::nullopt;
    }
};

class World
{
public:
    World()
    {
        Utility::Log::LOGGERS.clear();
        Engine::Assets::SetFolder("content");
        Game::GameData::Load();
        _defaultProfile = GameEngine::SerializationUtils::SerializeObject(Game::GameData::NewUser());
        _database = std::make_shared<GameEngine::Database::Objects>(*GameEngine::Database::DatabaseReadOnly());
        GameEngine::Database::Init(_database);

        std::ofstream(_folder / "clock") << "2031-05-04T12:00:00Z";
        {
            Backend backend(Options());
            Player = SignIn(backend, "/api/Account/authenticateGuest", "");
            Other = SignIn(backend, "/api/Account/authenticateGuest", "");
            Administrator = SignIn(backend, "/api/Account/authenticateGuest", "");
            Send(backend, "POST", "/api/Account/linkExternal", R"({"loginProvider":"Apple","authData":"good:other"})",
                 "Bearer " + Other.Token);
            Send(backend, "POST", "/api/Account/register",
                 R"({"email":"ada@example.com","userName":"Ada","password":"correct horse"})");
        }
        {
            Store store(Data());
            Accounts(store, {}).Edit(Administrator.Id,
                                     [](Account& account) { account.Roles.insert(WebClient::Roles::Admin); });
        }
        _pristine = ReadBytes(Data() / "server.sqlite");
        if (_pristine.empty() || fs::exists(Data() / "server.sqlite-wal"))
            std::abort();
    }

    fs::path Data() const { return _folder / "data"; }

    BackendOptions Options() const
    {
        return {Data(), "1", _defaultProfile, Utility::TimeSpan::FromHours(1), _folder / "clock", &_verifier};
    }

    // Puts the store and the installed database back as they were before any input.
    void Reset() const
    {
        for (const char* part : {"-wal", "-shm"})
            fs::remove(Data() / (std::string("server.sqlite") + part));
        std::ofstream(Data() / "server.sqlite", std::ios::binary | std::ios::trunc) << _pristine;
        if (GameEngine::Database::DatabaseReadOnly().get() != _database.get())
            GameEngine::Database::Init(_database);
    }

    static Outcome Send(Backend& backend, std::string method, std::string target, std::string body,
                        std::string authorization = {})
    {
        Outcome outcome =
            backend.Handle({std::move(method), std::move(target), std::move(authorization), std::move(body)});
        if (auto* slow = std::get_if<SlowResponse>(&outcome))
        {
            slow->Work();
            outcome = slow->Finish();
        }
        return outcome;
    }

    Caller SignIn(Backend& backend, const std::string& target, const std::string& body)
    {
        const Utility::Node answer = Answer(Send(backend, "POST", target, body));
        const Utility::Node* data = answer.Find("data");
        if (!data || !data->Find("jwToken"))
            std::abort();
        Caller caller{data->Find("account")->Find("id")->Text, data->Find("jwToken")->Text,
                      data->Find("refreshToken")->Text};
        const Utility::Node session =
            Answer(Send(backend, "POST", "/api/UserProfile/startSession", "", "Bearer " + caller.Token));
        if (!session.Find("succeeded") || session.Find("succeeded")->Text != "true")
            std::abort();
        return caller;
    }

    Caller Player;
    Caller Other;
    Caller Administrator;

private:
    const Fuzz::ScratchFolder _scratch{"ionweave-fuzz-server"};
    const fs::path _folder = _scratch.Path;
    mutable Verifier _verifier;
    std::string _defaultProfile;
    std::shared_ptr<GameEngine::Database::Objects> _database;
    std::string _pristine;
};

World& TheWorld()
{
    static World world;
    return world;
}

struct Input
{
    std::string Authorization;
    std::string Method;
    std::string Target;
    std::string Body;
};

Input Read(std::string_view bytes, const World& world)
{
    Input input;
    for (std::string* part : {&input.Authorization, &input.Method, &input.Target})
    {
        const std::size_t end = std::min(bytes.find('\n'), bytes.size());
        *part = bytes.substr(0, end);
        bytes.remove_prefix(std::min(end + 1, bytes.size()));
    }
    input.Body = bytes;
    for (std::string* part : {&input.Authorization, &input.Target, &input.Body})
    {
        ReplaceAll(*part, "{playerId}", world.Player.Id);
        ReplaceAll(*part, "{otherId}", world.Other.Id);
        ReplaceAll(*part, "{adminId}", world.Administrator.Id);
        ReplaceAll(*part, "{player}", world.Player.Token);
        ReplaceAll(*part, "{other}", world.Other.Token);
        ReplaceAll(*part, "{admin}", world.Administrator.Token);
        ReplaceAll(*part, "{refresh}", world.Player.RefreshToken);
    }
    return input;
}

void Require(bool condition)
{
    if (!condition)
        __builtin_trap();
}

bool IsOpen(std::string_view method, std::string_view path)
{
    static const std::pair<std::string_view, std::string_view> Open[] = {{"GET", "/api/UserProfile/checkVersion"},
                                                                         {"GET", "/info"},
                                                                         {"POST", "/api/Account/authenticateGuest"},
                                                                         {"POST", "/api/Account/authenticate"},
                                                                         {"POST", "/api/Account/authenticateExternal"},
                                                                         {"POST", "/api/Account/refreshToken"},
                                                                         {"POST", "/api/Account/register"}};
    return std::ranges::find(Open, std::pair(method, path)) != std::end(Open);
}

bool IsForAdministrators(std::string_view path)
{
    static const std::string_view Prefixes[] = {"/api/Account/addRole/",
                                                "/api/Account/removeRole/",
                                                "/api/Account/setSettings/",
                                                "/api/Account/verifyAccount/",
                                                "/api/Data/",
                                                "/api/UserProfile/updateUserProfile",
                                                "/api/Migration/"};
    return std::ranges::any_of(Prefixes, [&](std::string_view prefix) { return path.starts_with(prefix); });
}

// The account that an owner's route names, if the path is one.
std::optional<std::string> OwnerNamed(std::string_view method, std::string_view path)
{
    for (const std::string_view prefix : {"/api/Account/isGuest/", "/api/Account/isUserExists/"})
        if (method == "POST" && path.starts_with(prefix))
            return Decode(path.substr(prefix.size()));
    constexpr std::string_view Profile = "/api/UserProfile/";
    if (method == "GET" && path.starts_with(Profile) && path.find('/', Profile.size()) == path.npos &&
        path != "/api/UserProfile/checkVersion" && path != "/api/UserProfile/getTutorialData")
        return Decode(path.substr(Profile.size()));
    return std::nullopt;
}

// Checks one answer to one request.
void Check(const Input& input, const Caller* caller, bool isAdministrator, const Response& response,
           bool hasStoreChanged)
{
    const std::string_view path = std::string_view(input.Target).substr(0, input.Target.find('?'));
    const Utility::Node answer = Utility::ParseJson(response.Body);
    Require(response.Status == 200 || response.Status == 401 || response.Status == 404);
    Require(response.Status != 401 || caller == nullptr);

    bool isServed = false;
    if (answer.IsText())
        isServed = response.Status == 200 && input.Method == "GET" && path == "/info";
    else
    {
        Require(answer.IsObject());
        const Utility::Node* succeeded = answer.Find("succeeded");
        // The wire leaves out a member that holds its default, so a refusal has none.
        Require(!succeeded || (succeeded->Type == Utility::Node::Kind::Boolean && succeeded->Text == "true"));
        isServed = succeeded != nullptr;
        Require(!isServed || response.Status == 200);
        if (!isServed)
        {
            const Utility::Node* message = answer.Find("message");
            Require(message && message->IsText() && !message->Text.empty());
            Require(message->Text != ServerFailure);
        }
    }

    if (!isServed)
        Require(!hasStoreChanged);
    else if (!caller)
        Require(IsOpen(input.Method, path));
    else if (!isAdministrator)
    {
        Require(!IsForAdministrators(path));
        if (const auto owner = OwnerNamed(input.Method, path))
            Require(*owner == caller->Id);
    }
}
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    World& world = TheWorld();
    std::vector<Input> inputs;
    std::string_view bytes(reinterpret_cast<const char*>(data), size);
    while (inputs.size() < MostRequests)
    {
        const std::size_t end = std::min(bytes.find(Separator), bytes.size());
        inputs.push_back(Read(bytes.substr(0, end), world));
        if (end == bytes.size())
            break;
        bytes.remove_prefix(end + Separator.size());
    }

    world.Reset();
    Backend backend(world.Options());
    Connection watcher(world.Data() / "server.sqlite");
    std::string stored = Dump(watcher);
    for (const Input& input : inputs)
    {
        // The connection refuses a body over the limit before the handler sees it.
        if (input.Body.size() > backend.BodyLimit({input.Method, input.Target, input.Authorization, {}}))
            continue;
        // A role that an earlier request gave or took counts.
        const Caller* caller = nullptr;
        for (const Caller* known : {&world.Player, &world.Other, &world.Administrator})
            if (input.Authorization == "Bearer " + known->Token)
                caller = known;
        const bool isAdministrator = caller && AccountStore(watcher).Find(caller->Id).value().IsAdministrator();

        const Outcome outcome = World::Send(backend, input.Method, input.Target, input.Body, input.Authorization);
        std::string now = Dump(watcher);
        Check(input, caller, isAdministrator, std::get<Response>(outcome), now != stored);
        stored = std::move(now);
    }
    return 0;
}
