/*
 * Measures the server over HTTP and then the bare store on the same folder. MeasureServer starts a
 * backend whose default profile is a mid-game one, signs in the players and lets each play on its
 * own thread until a common deadline. MeasureBareCommits then opens the store that this left
 * behind and writes its profiles back in a loop. The order is fixed, because the second part takes
 * its accounts and its profile text from the first.
 */
#include "tools/bench/Benchmark.h"

#include "backend-client/api/Apis.h"
#include "data-assets/GameData.h"
#include "model/meta/database/Database.h"
#include "model/meta/database/DBConfig.h"
#include "model/meta/database/SerializationUtils.h"
#include "model/meta/inventory/CurrencyPrototype.h"
#include "model/meta/progress/EpisodeConfig.h"
#include "server/Backend.h"
#include "server/http/HttpServer.h"

#include <future>
#include <thread>

// Sixty-four players, each halfway through the campaign, start and lose a level as fast as the server lets them. The
// yardstick is the same store committing the same rows with no rules and no network in front of it.
namespace
{
using namespace GameEngine;
using namespace WebClient;
using Clock = std::chrono::steady_clock;
using Milliseconds = std::chrono::duration<double, std::milli>;

constexpr int Connections = 64;
constexpr int Seconds = 3;

std::string MidGameProfile()
{
    const auto user = Game::GameData::NewUser();
    for (const auto& currency : Database::Get<CurrencyPrototype>())
        user->Inventory.AddCurrencyItem(currency->Guid, 1'000'000, true, nullptr);
    for (const auto& episode : Database::Get<EpisodeConfig>())
    {
        const auto levels = Utility::ToVector(episode->Levels());
        // The half is rounded down: of 7 levels, the first 3 get progress.
        for (const auto& level : std::span(levels).first(levels.size() / 2))
            user->Levels[level->NodeGuid()] = std::make_shared<LevelProgress>(level->NodeGuid(), true, true);
    }
    return SerializationUtils::SerializeObject(user);
}

// The token goes into the shared configuration before the session starts, so that this call and
// all later ones through the same configuration carry it.
std::shared_ptr<Configuration> SignIn(const std::string& url)
{
    auto configuration = std::make_shared<Configuration>();
    configuration->BasePath = url;
    const Text token = AccountApi(configuration).ApiAccountAuthenticateGuestPost()->Data->JwToken;
    configuration->AddApiKey("Authorization", "Bearer " + token.value());
    UserProfileApi(configuration).ApiUserProfileStartSessionPost();
    return configuration;
}

// How long each successful action took.
std::vector<double> Play(UserProfileApi& api, const StartLevelRequest& level, Clock::time_point end)
{
    std::vector<double> times;
    // Start and defeat take turns whether or not the last action succeeded; a failed one is left
    // out of the times and not repeated. The deadline is checked only between actions, so the last
    // one may end after it.
    for (bool starts = true; Clock::now() < end; starts = !starts)
    {
        const auto before = Clock::now();
        const auto answer = starts ? api.ApiUserProfileStartLevelPost(level)
                                   : api.ApiUserProfileCompleteLevelPost(CompleteLevelRequest("Defeat"));
        if (answer && answer->Succeeded)
            times.push_back(Milliseconds(Clock::now() - before).count());
    }
    return times;
}

void MeasureActions(const std::string& url)
{
    const auto episode = Database::Get<EpisodeConfig>(Database::DBConfig().FirstEpisodeGuid);
    const StartLevelRequest level(episode->Guid, episode->EntryNode()->Entries.at(0), 0, 100);
    // A deque constructs each client in place and does not move it while growing. The threads
    // below hold references to these clients.
    std::deque<UserProfileApi> players;
    while (players.size() < Connections)
        players.emplace_back(SignIn(url));

    // Set after all the players have signed in, so that signing in takes nothing from the measured
    // time.
    const auto end = Clock::now() + std::chrono::seconds(Seconds);
    std::vector<std::future<std::vector<double>>> runs;
    // The async policy gives each player a thread at once. Deferred calls would run one after
    // another inside get().
    for (UserProfileApi& api : players)
        runs.push_back(std::async(std::launch::async, Play, std::ref(api), level, end));
    std::vector<double> times;
    for (auto& run : runs)
        std::ranges::copy(run.get(), std::back_inserter(times));

    std::ranges::sort(times);
    Bench::Report("server_actions_per_second", static_cast<double>(times.size()) / Seconds, "1/s");
    // Of 1000 times this takes index 990. If no action succeeded, at() throws instead of reporting
    // a figure.
    Bench::Report("server_p99_ms", times.at(times.size() * 99 / 100), "ms");
}

void MeasureBareCommits(const std::filesystem::path& folder)
{
    Server::Store store(folder);
    const std::vector<std::string> ids = store.Profiles().AccountsWithProfile();
    const std::string profile = store.Profiles().FindProfile(ids.at(0)).value();
    // Stands in for the log lines of an action: four entries of 80 characters.
    const std::vector<std::string> entries(4, std::string(80, 'x'));

    int commits = 0;
    for (const auto end = Clock::now() + std::chrono::seconds(Seconds); Clock::now() < end; ++commits)
    {
        // SQLite skips a write that would change nothing.
        const std::string& id = ids[commits % ids.size()];
        // The profile and the log entries share one transaction, so each round costs a single
        // commit.
        Server::Transaction transaction = store.Begin();
        store.Profiles().SaveProfile(id, std::to_string(commits) + profile);
        store.Log().Append(id, id, {}, entries);
        transaction.Commit();
    }
    Bench::Report("sqlite_commits_per_second", static_cast<double>(commits) / Seconds, "1/s");
}

void MeasureServer(const std::filesystem::path& folder)
{
    Server::Backend backend({.DataFolder = folder, .DefaultProfile = MidGameProfile()});
    Server::HttpServer server({}, backend);
    // Declared last, so it is destroyed first: its destructor requests the stop, the callback
    // stops the server, Run returns and the thread is joined while server and backend still exist.
    // This also holds when MeasureActions throws.
    const std::jthread serving([&](std::stop_token stop) {
        const std::stop_callback stopper(stop, [&] { server.Stop(); });
        server.Run();
    });
    MeasureActions(server.Url());
}

void Run()
{
    Game::GameData::Load();
    // Beside the program, because the temporary folder may be in memory, where a commit costs nothing.
    const auto folder = std::filesystem::read_symlink("/proc/self/exe").parent_path() / "bench-store";
    // A run that failed skips the removal at the end, and its accounts would otherwise be counted
    // among this run's.
    std::filesystem::remove_all(folder);
    MeasureServer(folder);
    MeasureBareCommits(folder);
    std::filesystem::remove_all(folder);
}

const Bench::Benchmark benchmark({"server_actions_per_second", "server_p99_ms", "sqlite_commits_per_second"}, Run);
}
