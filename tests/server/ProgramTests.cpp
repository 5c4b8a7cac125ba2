#include "tests/server/ServerProcess.h"
#include "tests/server/ShellWord.h"

#include "server/store/Store.h"
#include "utility/text/Utf8.h"

#include <gmock/gmock.h>

#include <pty.h>
#include <sys/wait.h>
#include <termios.h>

#include <csignal>
#include <mutex>
#include <ranges>
#include <thread>

namespace Server
{
namespace
{
using namespace WebClient;

TEST(ServerProgram, KilledUnderLoadItLosesNoAcknowledgedActionAndHalfAppliesNone)
{
    constexpr int Players = 4;
    const Sandbox sandbox;
    std::vector<std::string> tokens;
    std::array<std::atomic<int>, Players> acknowledged{};

    constexpr int Kills = 5;
    for (int round = 0; round < Kills; ++round)
    {
        ServerProcess server(sandbox);
        while (tokens.size() < Players)
            tokens.push_back(server.SignIn());

        std::vector<std::jthread> players;
        const int goal = acknowledged[0] + 3 + round;
        for (int i = 0; i < Players; ++i)
            players.emplace_back([&, i] {
                UserProfileApi api(server.Configuration(tokens[i]));
                while (const auto answer = api.ApiUserProfileStartSessionPost())
                    acknowledged[i] += answer->Succeeded;
            });
        while (acknowledged[0] < goal)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        server.End(SIGKILL);
    }

    const ServerProcess server(sandbox);
    Store store(sandbox.DataFolder());
    for (int i = 0; i < Players; ++i)
    {
        const auto session = UserProfileApi(server.Configuration(tokens[i])).ApiUserProfileStartSessionPost()->Data;
        const int stored = std::stoi(Utility::ParseJson(*session->Profile).Find("SessionCount")->Text);
        EXPECT_GT(stored, acknowledged[i]);
        EXPECT_LE(stored, acknowledged[i] + Kills + 1) << "a kill may only swallow the answer that was on its way";

        const auto isEnd = [](const auto& row) { return row.LogEntry()->SubType() == "TransactionEndEntry"; };
        EXPECT_EQ(std::ranges::count_if(store.Log().Find({session->Account->Id}), isEnd), stored);
    }
}

// The server hardly ever lets go of the file while many play, and create-account must still find it free in time.
TEST(ServerProgram, MakesAccountsWhileManyPlay)
{
    constexpr int Players = 32;
    const Sandbox sandbox;
    const ServerProcess server(sandbox);
    std::vector<std::string> tokens;
    while (tokens.size() < Players)
        tokens.push_back(server.SignIn());
    std::atomic<int> sessions = 0;
    std::vector<std::jthread> players;
    for (const std::string& token : tokens)
        players.emplace_back([&](const std::stop_token& stop) {
            UserProfileApi api(server.Configuration(token));
            while (!stop.stop_requested())
                sessions += api.ApiUserProfileStartSessionPost()->Succeeded;
        });
    while (sessions < Players)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));

    const int before = sessions;
    for (int account = 0; account < 5; ++account)
    {
        const std::string command = "echo open-sesame | " + ShellWord(SERVER_PROGRAM) + " --data-dir " +
                                    ShellWord(sandbox.DataFolder().string()) + " create-account --email " +
                                    std::to_string(account) + "@example.com >/dev/null";
        EXPECT_EQ(std::system(command.c_str()), 0);
    }
    EXPECT_GT(sessions, before + Players) << "the players played on meanwhile";
}

// Sign-ups that name one address at the same moment, in any case, hash their passwords side by side; one of them
// gets it, and every other player is told so.
TEST(ServerProgram, OneAddressClaimedByManyAtOnceGoesToOne)
{
    const Sandbox sandbox;
    const ServerProcess server(sandbox);
    std::vector<std::string> tokens;
    while (tokens.size() < 4)
        tokens.push_back(server.SignIn());
    std::mutex mutex;
    std::multiset<std::string> answers;
    std::atomic<int> ready = 0;
    {
        std::vector<std::jthread> players;
        for (int player = 0; player < 8; ++player)
            players.emplace_back([&, player] {
                const std::string email = player % 2 ? "Ada@Example.com" : "ada@example.com";
                const RegisterRequest form(email, "Ada " + std::to_string(player), "open-sesame");
                for (++ready; ready < 8;)
                    std::this_thread::yield();
                // Half sign up anew, half are guests who add the address to their accounts.
                const auto answer = player < 4
                                        ? AccountApi(server.Configuration()).ApiAccountRegisterPost(form)->Message
                                        : AccountApi(server.Configuration(tokens[player - 4]))
                                              .ApiAccountLinkCredentialsPost(form)
                                              ->Message;
                const std::scoped_lock lock(mutex);
                answers.insert(answer.value_or("claimed"));
            });
    }
    EXPECT_EQ(answers.count("claimed"), 1u);
    EXPECT_EQ(answers.count("That e-mail address is taken"), 7u);
}

// Each server would run the rules on what it loaded at its start, so a data folder serves one at a time.
TEST(ServerProgram, ASecondServerOnADataFolderIsRefusedUntilTheFirstHasEnded)
{
    const Sandbox sandbox;
    std::optional<ServerProcess> first{std::in_place, sandbox};
    // One that serves anyway is ended soon, rather than waited for.
    const std::string command = "timeout 20 " + ShellWord(SERVER_PROGRAM) + " --listen 127.0.0.1:0 --data-dir " +
                                ShellWord(sandbox.DataFolder().string());
    std::FILE* pipe = popen((command + " 2>/dev/null").c_str(), "r");
    char line[512] = {};
    (void)!std::fgets(line, sizeof line, pipe);
    EXPECT_EQ(WEXITSTATUS(pclose(pipe)), 1);
    EXPECT_EQ(std::string(line), "not listening: Another server is serving from " + sandbox.DataFolder().string() +
                                     "; a data folder takes one at a time\n");
    EXPECT_FALSE(first->SignIn().empty());

    EXPECT_EQ(first->End(SIGTERM), 0);
    first.reset();
    EXPECT_FALSE(ServerProcess(sandbox).SignIn().empty());
}

// A mistake on the command line is one line on standard error and a failed exit.
TEST(ServerProgram, AnswersABadCommandLineWithOneLine)
{
    const Sandbox sandbox;
    const auto run = [&](const std::string& arguments, const char* kept, const std::string& environment = "") {
        const std::string command =
            "echo open-sesame | " + environment + " " + ShellWord(SERVER_PROGRAM) + " " + arguments + kept;
        std::FILE* pipe = popen(command.c_str(), "r");
        std::string text;
        for (char buffer[256]; std::fgets(buffer, sizeof buffer, pipe);)
            text += buffer;
        return std::pair(WEXITSTATUS(pclose(pipe)), text);
    };
    const std::string here = "--data-dir " + ShellWord(sandbox.DataFolder().string()) + " ";
    const std::pair<std::string, std::string> mistakes[] = {
        {"--bogus", "The following argument was not expected: --bogus"},
        {"--token-lifetime 0", "--token-lifetime"},
        {"--tls-cert cert", "--tls-cert requires --tls-key"},
        {"--content /nowhere", "/nowhere"},
        {"--listen nowhere", "'nowhere' is not an address and port"},
        {"create-account", "--email is required"},
        {"create-account --email ada@example.com --role Pilot", "There is no role Pilot; --help lists them"},
    };
    for (const auto& [arguments, reason] : mistakes)
    {
        const auto [status, text] = run(here + arguments, " 2>&1 >/dev/null");
        EXPECT_EQ(status, 1) << arguments;
        EXPECT_THAT(text, testing::AllOf(testing::StartsWith("ionweave-server: "), testing::HasSubstr(reason)));
        EXPECT_EQ(std::ranges::count(text, '\n'), 1) << text;
    }

    // As a script gives it from a variable that is not set; the folder it works in is left alone.
    const auto [emptyStatus, emptyText] =
        run("--data-dir '' --listen 127.0.0.1:0", " 2>&1 >/dev/null", "env -C " + ShellWord(sandbox.Folder.string()));
    EXPECT_EQ(emptyStatus, 1);
    EXPECT_EQ(emptyText, "ionweave-server: --data-dir names no folder\n");
    EXPECT_FALSE(std::filesystem::exists(sandbox.Folder / "server.lock"));

    // A copy of the program away from the game's files finds no content of its own.
    const std::filesystem::path copy = sandbox.Folder / "ionweave-server";
    std::filesystem::copy_file(SERVER_PROGRAM, copy);
    const std::string away = "cd " + ShellWord(sandbox.Folder.string()) + " && " + ShellWord(copy.string()) + " " +
                             here + " 2>&1 >/dev/null";
    std::FILE* pipe = popen(away.c_str(), "r");
    std::string line;
    for (char buffer[256]; std::fgets(buffer, sizeof buffer, pipe);)
        line += buffer;
    EXPECT_EQ(WEXITSTATUS(pclose(pipe)), 1);
    EXPECT_EQ(line, "ionweave-server: The game's content is not in " + (sandbox.Folder / "content").string() +
                        "; --content names its folder\n");

    EXPECT_THAT(run("--help", " 2>&1"), testing::Pair(0, testing::HasSubstr("--data-dir")));
    EXPECT_THAT(run("create-account --help", " 2>&1"), testing::Pair(0, testing::HasSubstr("Basic, Moderator")));

    // Without a folder, the store goes among the user's data.
    const std::filesystem::path data = sandbox.Folder / "xdg";
    EXPECT_EQ(
        run("create-account --email ada@example.com", " >/dev/null", "XDG_DATA_HOME=" + ShellWord(data.string())).first,
        0);
    EXPECT_TRUE(std::filesystem::exists(data / "ionweave/server/server.sqlite"));
    // A relative one is no folder, and the home folder's place is used instead.
    const std::filesystem::path home = sandbox.Folder / "home";
    const std::string relative = "XDG_DATA_HOME=ionweave-relative HOME=" + ShellWord(home.string());
    EXPECT_EQ(run("create-account --email bob@example.com", " >/dev/null", relative).first, 0);
    EXPECT_TRUE(std::filesystem::exists(home / ".local/share/ionweave/server/server.sqlite"));
    EXPECT_FALSE(std::filesystem::exists("ionweave-relative"));
}

// What a player sends may be quoted, but only in whole characters that a terminal shows as text, and no password or
// token ever reaches the console.
TEST(ServerProgram, TheConsoleHoldsNoSecretAndNoTextThatATerminalWouldObey)
{
    const Sandbox sandbox;
    const auto errors = sandbox.Folder / "errors";
    ServerProcess server(sandbox, errors);
    const auto guest = AccountApi(server.Configuration()).ApiAccountAuthenticateGuestPost()->Data;
    EXPECT_FALSE(AccountApi(server.Configuration())
                     .ApiAccountAuthenticatePost(AuthenticationRequest{"ada@example.com", "open-sesame"})
                     ->Succeeded);
    const RefreshTokenResponse renewed =
        *AccountApi(server.Configuration()).ApiAccountRefreshTokenPost(RefreshTokenRequest(guest->RefreshToken))->Data;
    std::string guid = "\x1b[2J\xc2\x9b"
                       "31m\x7f\xff";
    for (int i = 0; i < 300; ++i)
        guid += "\xd0\x96";
    UserProfileApi profile(server.Configuration(guest->JwToken));
    profile.ApiUserProfileStartSessionPost();
    EXPECT_FALSE(profile.RefreshExpiredShopGroup(guid)->Succeeded);
    server.End(SIGTERM);

    const std::string logged = ReadFile(errors);
    EXPECT_THAT(logged, testing::HasSubstr("Wrong e-mail address or password"));
    EXPECT_THAT(logged, testing::HasSubstr("[2J 31m ?\xd0\x96"));
    for (const auto& secret : {Text("open-sesame"), guest->JwToken, guest->RefreshToken, renewed.JwToken})
        EXPECT_THAT(logged, testing::Not(testing::HasSubstr(secret.value()))) << *secret;
    for (std::string_view rest = logged; !rest.empty();)
    {
        const Utility::Utf8Character character = Utility::DecodeUtf8(rest);
        ASSERT_TRUE(character.WellFormed) << rest;
        ASSERT_TRUE(character.Code == U'\n' || (character.Code >= U' ' && character.Code != U'\x7f' &&
                                                (character.Code < U'\x80' || character.Code > U'\x9f')))
            << rest;
        rest.remove_prefix(character.Length);
    }
    for (const auto& line : std::views::split(logged, '\n'))
        EXPECT_LT(line.size(), 600u);
}

TEST(ServerProgram, MakesAnAdministratorOnRequestAndEndsCleanly)
{
    const Sandbox sandbox;
    const auto run = [&](const std::string& input, const std::string& arguments) {
        const std::string command = "echo " + input + " | " + ShellWord(SERVER_PROGRAM) + " --data-dir " +
                                    ShellWord(sandbox.DataFolder().string()) + " " + arguments + " >/dev/null 2>&1";
        return std::system(command.c_str());
    };
    EXPECT_NE(run("short", "create-account --email ada@example.com"), 0);
    EXPECT_NE(run("", "--listen 0.0.0.0:0"), 0);
    EXPECT_EQ(run("open-sesame", "create-account --email ada@example.com --role Admin"), 0);

    ServerProcess server(sandbox);
    const auto signIn = AccountApi(server.Configuration())
                            .ApiAccountAuthenticatePost(AuthenticationRequest{"ada@example.com", "open-sesame"});
    DataApi data(server.Configuration(signIn->Data->JwToken));
    const Text database = data.ApiDataGetDatabaseGet()->Data;
    EXPECT_EQ(data.ApiDataUpdateDatabasePost(UpdateDatabaseCommand(database))->Message, std::nullopt);
    EXPECT_EQ(server.End(SIGTERM), 0);
}

// The end of the JSON value that starts at `start`.
std::size_t EndOfValue(std::string_view json, std::size_t start)
{
    int depth = 0;
    for (std::size_t i = start; i < json.size(); ++i)
        if (json[i] == '"')
            while (json[++i] != '"')
                i += json[i] == '\\';
        else if (json[i] == '{' || json[i] == '[')
            ++depth;
        else if ((json[i] == '}' || json[i] == ']') && --depth == 0)
            return i + 1;
    return json.size();
}

// Within a text, rewards can nest only a few dozen levels deep; by their ids, an upload can put each inside the one
// before it as often as it likes. The rules go down them one call at a time.
TEST(ServerProgram, AnUploadWhoseRewardsNestTooDeepIsRefusedAndTheServerServesOn)
{
    const Sandbox sandbox;
    const std::string create = "echo open-sesame | " + ShellWord(SERVER_PROGRAM) + " --data-dir " +
                               ShellWord(sandbox.DataFolder().string()) +
                               " create-account --email ada@example.com --role Admin >/dev/null 2>&1";
    ASSERT_EQ(std::system(create.c_str()), 0);
    ServerProcess server(sandbox);
    const auto signIn = AccountApi(server.Configuration())
                            .ApiAccountAuthenticatePost(AuthenticationRequest{"ada@example.com", "open-sesame"});
    DataApi data(server.Configuration(signIn->Data->JwToken));
    std::string database = data.ApiDataGetDatabaseGet()->Data.value();

    // A first-clear reward that holds a chain of 100,000 rewards, each of them a shop item's.
    constexpr int Chain = 100000;
    std::string chain;
    for (int i = 0; i < Chain; ++i)
        chain += R"({"SubType":"ShopItemPrototype","Guid":"chain-)" + std::to_string(i) +
                 R"(","RewardConfig":{"$id":"chain-)" + std::to_string(i) +
                 R"(","Type":"Multiple","AdditionalRewardInfo":{"SubType":"MultipleRewardInfo","Rewards":[)" +
                 (i > 0 ? R"({"$ref":"chain-)" + std::to_string(i - 1) + "\"}" : "") + "]}}},";
    const std::size_t episode = database.rfind("{", database.find(R"("SubType":"EpisodeConfig")"));
    const std::size_t reward = database.find(R"("FirstClearReward":)", episode) + 19;
    ASSERT_NE(episode, std::string::npos);
    database.replace(reward, EndOfValue(database, reward) - reward,
                     R"({"$ref":"chain-)" + std::to_string(Chain - 1) + "\"}");
    database.insert(episode, chain);

    const auto refused = data.ApiDataUpdateDatabasePostWithHttpInfo(UpdateDatabaseCommand(database));
    ASSERT_EQ(refused.StatusCode, 200) << "the server has gone";
    EXPECT_THAT(refused.Data->Message.value_or(""), testing::HasSubstr("nests deeper than"));
    EXPECT_THAT(*MetaApi(server.Configuration()).InfoGet(), testing::HasSubstr("Ionweave server"));
    EXPECT_EQ(server.End(SIGTERM), 0);
}

// A small disk, which a script that runs as root of a namespace of its own mounts in the sandbox's folder.
class SmallDisk
{
public:
    explicit SmallDisk(const Sandbox& sandbox) : Folder((sandbox.Folder / "disk").string()), _sandbox(sandbox)
    {
        std::filesystem::create_directories(Folder);
    }

    // A line that makes an account in a store on the disk, silent but for its errors.
    std::string Account(const std::string& name) const
    {
        return "echo open-sesame | " + ShellWord(SERVER_PROGRAM) + " --data-dir " + Folder +
               "/data create-account --email " + name + "@example.com >/dev/null";
    }

    // Some machines give a namespace of one's own, but without the right to mount in it.
    bool CanBeMounted() const
    {
        return Run("mount -t tmpfs -o size=40k tmpfs " + Folder + " && umount " + Folder + " && echo mounted\n") ==
               "mounted\n";
    }

    // Gives what it wrote.
    std::string Run(const std::string& script) const
    {
        const std::filesystem::path file = _sandbox.Folder / "script.sh";
        std::ofstream(file) << script;
        std::FILE* pipe = popen(("unshare -rm sh '" + file.string() + "' 2>&1").c_str(), "r");
        if (!pipe)
            return {};
        std::string output;
        for (char buffer[512]; std::fgets(buffer, sizeof buffer, pipe);)
            output += buffer;
        pclose(pipe);
        return output;
    }

    const std::string Folder;

private:
    const Sandbox& _sandbox;
};

// A disk that fills up while the first store is made leaves no store, so that the server starts once there is room
// again. A store moved into place before it held its tables could never be opened, and was reported as damaged.
TEST(ServerProgram, ADiskThatFillsUpWhileTheStoreIsMadeLeavesNoneBehind)
{
    const Sandbox sandbox;
    const SmallDisk disk(sandbox);
    if (!disk.CanBeMounted())
        GTEST_SKIP() << "This needs a user namespace that may mount a small disk";
    // Room for a part of the store's tables, for all of them but not for their journal as well, and for both.
    std::string script;
    for (const std::string kilobytes : {"40", "80", "100", "120", "140", "200"})
        script += "mount -t tmpfs -o size=" + kilobytes + "k tmpfs " + disk.Folder + " && { " + disk.Account("ada") +
                  " 2>/dev/null; mount -o remount,size=4m " + disk.Folder + " && " + disk.Account("bob") + " && echo " +
                  kilobytes + "; umount " + disk.Folder + "; }\n";
    EXPECT_EQ(disk.Run(script), "40\n80\n100\n120\n140\n200\n") << "each size whose store could then be opened";
}

// The operator is told why the store cannot be opened, in the system's words.
TEST(ServerProgram, AFullDiskIsNamedAsTheReasonThatTheStoreCannotBeOpened)
{
    const Sandbox sandbox;
    const SmallDisk disk(sandbox);
    if (!disk.CanBeMounted())
        GTEST_SKIP() << "This needs a user namespace that may mount a small disk";
    const std::string filler = disk.Folder + "/filler";
    const std::string output =
        disk.Run("mount -t tmpfs -o size=1m tmpfs " + disk.Folder + " && " + disk.Account("ada") +
                 " && cat /dev/zero >" + filler + " 2>/dev/null; " + disk.Account("bob") + "; rm " + filler + " && " +
                 disk.Account("cyd") + " && echo made room\n");
    EXPECT_THAT(output, testing::HasSubstr(" cannot be opened (disk I/O error: No space left on device)."));
    EXPECT_THAT(output, testing::EndsWith("\nmade room\n"));
}

// Its password is typed without an echo, which the terminal gets back however the program ends.
TEST(ServerProgram, CtrlCAtThePasswordPromptGivesTheTerminalItsEchoBack)
{
    const Sandbox sandbox;
    int terminal = -1;
    const pid_t program = forkpty(&terminal, nullptr, nullptr, nullptr);
    ASSERT_GE(program, 0);
    if (program == 0)
    {
        std::signal(SIGINT, SIG_DFL);
        const std::string folder = sandbox.DataFolder().string();
        execl(SERVER_PROGRAM, SERVER_PROGRAM, "create-account", "--email", "ada@example.com", "--data-dir",
              folder.c_str(), nullptr);
        _exit(127);
    }

    std::string shown;
    for (char letter = 0; !shown.ends_with("Password: ") && read(terminal, &letter, 1) == 1;)
        shown += letter;
    termios prompt{};
    tcgetattr(terminal, &prompt);
    EXPECT_FALSE(prompt.c_lflag & ECHO) << shown;
    const char interrupt = static_cast<char>(prompt.c_cc[VINTR]);
    ASSERT_EQ(write(terminal, &interrupt, 1), 1);

    int status = 0;
    waitpid(program, &status, 0);
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGINT);
    termios after{};
    tcgetattr(terminal, &after);
    EXPECT_TRUE(after.c_lflag & ECHO);
    close(terminal);
}
}
}
