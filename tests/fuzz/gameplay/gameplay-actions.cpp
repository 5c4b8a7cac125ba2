// A run of up to 30 gameplay requests, as a cheating or broken client might send them, on one player's profile in a
// real backend over a real SQLite file, with the shipped game's database. The input chooses where the player starts
// (a new guest, part way through the campaign, or rich beyond any real player), then each request's kind and its
// arguments: mostly the ids of the real content and the prices that the player was shown, sometimes unknown ids,
// other prices, 0, negative or extreme numbers, and the clock moving on or back between requests.
//
// After each request it checks what a player relies on: a refusal is a clear message and leaves the stored profile as
// it was; an accepted request is stored, and what a fresh server reads back from the file is what it keeps; no balance,
// level or count is negative or beyond its limit; one box at most is opening, the wheel always holds a draw that fits
// it, no offer's slot is bought twice, a chest hides each key or box once and only in its own levels, and every stored
// fit is one the hangar accepts; nothing won is taken back (a completed level, a first reward, a built item or its
// level, the running totals of a balance); a price charged is never above the one agreed; nothing that the server did
// not expect (it logs those as errors) happened. Half the runs are played a second time on servers that keep no
// profile between requests, with the same draws, and must store exactly the same.
#include "backend-client/model/GameplayRequests.h"
#include "data-assets/GameData.h"
#include "model/battle/ship/PlayerShipPrototype.h"
#include "model/battle/ship/WeaponPrototype.h"
#include "model/meta/database/Database.h"
#include "model/meta/database/DBConfig.h"
#include "model/meta/database/SerializationUtils.h"
#include "model/meta/inventory/AdCurrencyItem.h"
#include "model/meta/inventory/CurrencyItem.h"
#include "model/meta/inventory/CurrencyPrototype.h"
#include "model/meta/inventory/LootBoxItem.h"
#include "model/meta/inventory/LootBoxItemExtensions.h"
#include "model/meta/inventory/UpgradeableItemPrototype.h"
#include "model/meta/inventory/UpgradeableStaticItem.h"
#include "model/meta/profile/FitExtensions.h"
#include "model/meta/profile/User.h"
#include "model/meta/progress/EpisodeConfig.h"
#include "model/meta/progress/LevelProgress.h"
#include "model/meta/progress/SupportPlaceNodeConfig.h"
#include "model/meta/progress/SupportPlaceProgress.h"
#include "model/meta/progress/SupportPlaceProgressExtensions.h"
#include "model/meta/rewards/RandomRewardPlace.h"
#include "model/meta/shop/ShopGroupController.h"
#include "model/meta/shop/ShopGroupPrototype.h"
#include "model/meta/shop/ShopGroupState.h"
#include "model/meta/shop/ShopItemController.h"
#include "server/Backend.h"
#include "utility/json/Node.h"
#include "utility/Log.h"
#include "utility/pools/ClassPool.h"
#include "utility/random/Generator.h"
#include "utility/random/URNG.h"
#include "utility/Wrapping.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <limits>
#include <set>

namespace
{
using namespace GameEngine;
using namespace Server;
namespace fs = std::filesystem;
using GameEngine::SerializationUtils::DeserializeObject;
using GameEngine::SerializationUtils::SerializeObject;
using Utility::DateTime;

// Where the servers' folders are, removed however the fuzzer ends.
fs::path scratch;

// A trap ends the process without running destructors, so Setup never gets to clear its folder and
// it has to be done here. The error-code form of remove_all keeps a failed removal from throwing
// before the trap, and the message is printed first so that it is out whatever happens next.
[[noreturn]] void Fail(const std::string& what)
{
    std::fprintf(stderr, "\n*** %s\n", what.c_str());
    std::error_code ignored;
    fs::remove_all(scratch, ignored);
    __builtin_trap();
}

// The input, read from the front. Once it runs out every read gives 0.
class Reader
{
public:
    // The bytes are not copied, so they must outlive the reader. Two readers made over the same
    // bytes give the same values, which is how a run is played a second time.
    Reader(const std::uint8_t* data, std::size_t size) : _data(data), _size(size) {}

    bool Empty() const { return _at >= _size; }
    std::uint8_t Byte() { return Empty() ? 0 : _data[_at++]; }
    // Takes one byte, so no more than the first 256 of `count` choices can be reached: byte 200
    // with 30 choices gives 20. A count of 0 takes no byte and gives 0, so a caller that indexes
    // with the result must rule out an empty list itself.
    int Below(std::size_t count) { return count == 0 ? 0 : static_cast<int>(Byte() % count); }
    // Once the input has run out this is true whatever the count, since Below then gives 0. The
    // tail of a short input therefore takes the branches that are otherwise rare.
    bool OneIn(int count) { return Below(count) == 0; }
    // Takes four bytes with the highest first: 00 00 01 02 gives 258. Bytes missing at the end
    // count as 0.
    std::uint32_t Word()
    {
        std::uint32_t word = 0;
        for (int i = 0; i < 4; ++i)
            word = word << 8 | Byte();
        return word;
    }

    // Mostly the figure that the player was shown, sometimes a neighbour of it or an extreme.
    int Amount(int shown)
    {
        // Five of the sixteen values give the shown figure, seven give a neighbour or an extreme,
        // and the last four give a plain byte from 0 to 255. A spent input reads 0 and so gives
        // the shown figure.
        switch (Byte() % 16)
        {
        case 0:
        case 1:
        case 2:
        case 3:
        case 4: return shown;
        // The neighbours stay at the limits of int, because stepping over them would be undefined
        // behaviour in the fuzzer itself.
        case 5: return shown == std::numeric_limits<int>::max() ? shown : shown + 1;
        case 6: return shown == std::numeric_limits<int>::min() ? shown : shown - 1;
        case 7: return 0;
        case 8: return -1;
        case 9: return std::numeric_limits<int>::min();
        case 10: return std::numeric_limits<int>::max();
        case 11: return static_cast<int>(Word());
        default: return Byte();
        }
    }

    // Mostly one of `ids`, sometimes any of the content's ids, one that nothing has or one that is slightly off.
    std::string Id(const std::vector<std::string>& ids, const std::vector<std::string>& everything)
    {
        static const std::vector<std::string> strange = {"",
                                                         " ",
                                                         "null",
                                                         "x",
                                                         "episodes/",
                                                         "../config",
                                                         "ships/kestrel ",
                                                         "\xc3\xa9",
                                                         std::string(300, 'a'),
                                                         "config",
                                                         "currencies/coins"};
        // One byte picks both the sort of id and, for the first sort, the id: 0 to 199 takes one
        // of `ids`, 200 to 224 any content id, 225 to 244 a strange one, and 245 up damages a real
        // one. With no `ids`, the values below 200 fall through to the content's ids.
        const int choice = Byte();
        if (choice < 200 && !ids.empty())
            return ids[choice % ids.size()];
        if (choice < 225 && !everything.empty())
            return everything[Below(everything.size()) % everything.size()];
        if (choice < 245 || ids.empty())
            return strange[Below(strange.size())];
        // An odd choice adds a letter and an even one keeps the first half: "abcd" becomes "abcdx"
        // for 247 and "ab" for 246. `ids` cannot be empty here, as the line above has already
        // returned in that case.
        std::string id = ids[Below(ids.size()) % ids.size()];
        return choice % 2 ? id + "x" : id.substr(0, id.size() / 2);
    }

private:
    const std::uint8_t* _data;
    std::size_t _size;
    std::size_t _at = 0;
};

// Remembers the server's errors: a refusal is only a warning, so an error is something that nobody expected.
class ErrorSink final : public Utility::ILogger
{
public:
    void T(std::string_view, const void*) override {}
    void W(std::string_view, const void*) override {}
    // The texts pile up until Post clears them just before a request, and anything found there
    // after the answer ends the run.
    void E(std::string_view message, const void*) override { Errors += std::string(message) + "\n"; }

    std::string Errors;
};

// The ids of the shipped content, by kind.
struct Ids
{
    std::vector<std::string> Episodes, Levels, Places, Upgradeable, Ships, Weapons, Groups, ShopItems, Currencies;
    // Level and place ids belong to their episode.
    std::vector<std::pair<std::string, std::string>> EpisodeLevels, EpisodePlaces;
    // Used to put a real id of the wrong kind where another kind is expected. The ship and weapon
    // lists are not added to it on their own.
    std::vector<std::string> Everything;

    // Walks the loaded database, so GameData::Load must have run before. The lists keep the
    // database's order, and the input picks by position, so a change of content changes what a
    // saved input does.
    Ids()
    {
        for (const auto& episode : Database::Get<EpisodeConfig>())
        {
            Episodes.push_back(episode->Guid);
            for (const auto& level : episode->Levels())
            {
                Levels.push_back(level->Guid);
                EpisodeLevels.emplace_back(episode->Guid, level->Guid);
            }
            for (const auto& place : episode->SupportPlaces())
            {
                Places.push_back(place->Guid);
                EpisodePlaces.emplace_back(episode->Guid, place->Guid);
            }
        }
        for (const auto& item : Database::Get<UpgradeableItemPrototype>())
            Upgradeable.push_back(item->Guid);
        for (const auto& ship : Database::Get<PlayerShipPrototype>())
            Ships.push_back(ship->Guid);
        for (const auto& weapon : Database::Get<WeaponPrototype>())
            Weapons.push_back(weapon->Guid);
        for (const auto& group : Database::Get<ShopGroupPrototype>())
            Groups.push_back(group->Guid);
        for (const auto& item : Database::Get<ShopItemPrototype>())
            ShopItems.push_back(item->Guid);
        for (const auto& currency : Database::Get<CurrencyPrototype>())
            Currencies.push_back(currency->Guid);
        for (const auto* kind : {&Episodes, &Levels, &Places, &Upgradeable, &Groups, &ShopItems, &Currencies})
            Everything.insert(Everything.end(), kind->begin(), kind->end());
    }
};

// Makes an id fit into one segment of a request's path: a slash becomes %2F and a space %20, so an
// id cannot split the path. The loop goes over unsigned characters because isalnum is undefined
// for negative values, and because a negative one would index outside the digits.
std::string Encoded(const std::string& text)
{
    std::string encoded;
    for (const unsigned char character : text)
    {
        if (std::isalnum(character) || character == '-' || character == '_' || character == '.' || character == '~')
            encoded += static_cast<char>(character);
        else
        {
            constexpr std::string_view digits = "0123456789ABCDEF";
            encoded += {'%', digits[character >> 4], digits[character & 15]};
        }
    }
    return encoded;
}

// A server's answer taken apart by World::Send. Members that the answer lacks keep these defaults,
// so an answer without "succeeded" counts as a refusal.
struct Reply
{
    int Status = 0;
    bool Succeeded = false;
    std::string Message;
    Utility::Node Data;

    // A text at a path of member names within the data.
    std::string At(std::initializer_list<std::string_view> path) const
    {
        const Utility::Node* node = &Data;
        // Once a name is not found the pointer stays null for the rest of the path, so a missing
        // member at any depth gives an empty text instead of a crash.
        for (const std::string_view name : path)
            node = node ? node->Find(name) : nullptr;
        return node ? node->Text : "";
    }
};

// A server's data folder with its clock, and a signed-in player.
struct World
{
    fs::path Folder;
    DateTime Now;
    std::string Token;
    std::string AccountId;
    // Optional so that a server can be closed and another opened over the same folder, which is
    // how restarts, cold runs and the copying of folders work.
    std::optional<Backend> Server;

    fs::path DataFolder() const { return Folder / "data"; }
    // Lies beside the data folder and inside Folder, so that a copy of Folder takes the time along
    // with the data.
    fs::path ClockFile() const { return Folder / "clock"; }

    void SetClock(DateTime now)
    {
        // The member and the file must change together: the backend is given the file, while the
        // checks here freeze time at the member. If they differed, prices and states worked out
        // here would be for another moment than the server's.
        Now = now;
        fs::create_directories(Folder);
        if (!(std::ofstream(ClockFile()) << Now.ToIsoText()))
            Fail("The clock cannot be set");
    }

    void Start(const std::string& defaultProfile)
    {
        // The old server is closed before the new one is built, so that two never have the same
        // database file open. The span of 200 years below is twice the 100 that MoveClock lets the
        // clock run ahead.
        Server.reset();
        Server.emplace(
            BackendOptions{DataFolder(), "7", defaultProfile, Utility::TimeSpan::FromDays(365.0 * 200), ClockFile()});
    }

    Reply Send(const std::string& method, const std::string& target, const std::string& body = {})
    {
        Outcome outcome = Server->Handle({method, target, "Bearer " + Token, body});
        if (const auto* slow = std::get_if<SlowResponse>(&outcome))
        {
            // A slow answer's two halves are run here one after the other, so a request is
            // finished when Send returns. `slow` points into `outcome`, and the assignment
            // replaces what it points to, so it must not be used afterwards.
            slow->Work();
            outcome = slow->Finish();
        }
        const Response& response = std::get<Response>(outcome);
        const Utility::Node answer = Utility::ParseJson(response.Body);
        Reply reply{response.Status};
        if (const auto* succeeded = answer.Find("succeeded"))
            reply.Succeeded = succeeded->Text == "true";
        // A message that is not a text leaves the field empty, and Post treats a refusal with an
        // empty message as a failure.
        if (const auto* message = answer.Find("message"); message && message->IsText())
            reply.Message = message->Text;
        if (const auto* data = answer.Find("data"))
            reply.Data = *data;
        return reply;
    }

    // Gives the profile as the exact text that the server sent. Everything that compares profiles
    // compares these texts, so even a changed order of members counts as a difference.
    std::string Profile()
    {
        const Reply reply = Send("GET", "/api/UserProfile");
        if (!reply.Succeeded)
            Fail("The profile cannot be read: " + reply.Message);
        return reply.Data.Text;
    }

    // The profile read as the rules would read it now.
    std::shared_ptr<User> Read(const std::string& json) const
    {
        // Time stands still only until this function returns. Callers that then ask the user about
        // anything that depends on the time must freeze it again, as the methods of Run do.
        const FrozenTime frozen(Now);
        auto user = DeserializeObject<User>(json);
        if (!user)
            Fail("The stored profile is null");
        return user;
    }
};

// Where a run may start: a copy of a data folder in which the player is at some point of the game.
struct Start
{
    // Runs play in a copy of this folder and never in the folder itself, so one input cannot
    // affect the next.
    fs::path Template;
    DateTime Now;
    std::string Token;
    std::string AccountId;
};

void CopyFolder(const fs::path& from, const fs::path& to)
{
    fs::create_directories(to);
    fs::copy(from, to, fs::copy_options::recursive | fs::copy_options::overwrite_existing);
}

// Prefers the folder that Linux keeps in memory, since every run copies and writes a whole data
// folder. mkdtemp puts the unique name into `pattern` in place, and the result goes to `scratch`
// too, where Fail finds it.
fs::path ScratchFolder()
{
    const fs::path shm = "/dev/shm";
    std::string pattern = (fs::is_directory(shm) ? shm : fs::temp_directory_path()) / "ionweave-fuzz-gameplay-XXXXXX";
    if (!mkdtemp(pattern.data()))
        Fail("No scratch folder");
    return scratch = pattern;
}

// Everything that is costly and the same for all inputs. The members are initialised in the order
// in which they are declared, and that order matters: the sink listens before the data is loaded,
// and the default profile and the ids are made from the loaded data.
struct Setup
{
    // The reference stays valid because the list of loggers shares ownership of the sink.
    ErrorSink& Sink = *[] {
        auto sink = std::make_shared<ErrorSink>();
        Utility::Log::LOGGERS.push_back(sink);
        return sink.get();
    }();
    // The comma expression exists to run the load at this point of the initialisation; the value
    // itself is always true.
    const bool Loaded = (Game::GameData::Load(), true);
    const std::string DefaultProfile = SerializeObject(Game::GameData::NewUser());
    const Ids Content;
    const fs::path Scratch = ScratchFolder();
    std::vector<Start> Starts;

    Setup()
    {
        // The starts must come out the same in every process, or a saved input would not play the
        // same run again.
        Utility::Seeds::Fix(1);
        World world{Scratch / "setup"};
        // The clock file has to exist before the first server is started with its path. All later
        // times count from this fixed moment, so the real date has no influence.
        world.SetClock({2031, 5, 4, 12, 0, 0, Utility::DateTimeKind::Utc});
        world.Start(DefaultProfile);
        const Reply guest = world.Send("POST", "/api/Account/authenticateGuest");
        world.Token = guest.At({"jwToken"});
        world.AccountId = guest.At({"account", "id"});
        if (world.Token.empty() || world.AccountId.empty())
            Fail("No guest: " + guest.Message);
        if (!world.Send("POST", "/api/UserProfile/startSession").Succeeded)
            Fail("No session");

        // The first pair of starts is the guest who has just opened a session and played nothing.
        Keep(world);
        int wins = 0;
        auto episodes = Utility::ToVector(Database::Get<EpisodeConfig>());
        std::ranges::sort(episodes, {}, &EpisodeConfig::Order);
        // The episodes are played in their own order. The list of nodes is asked for once per
        // episode, before its first level is won, so it reflects the profile as it was then.
        for (const auto& episode : episodes)
            for (const auto& [guid, state] : episode->GetNodeStates(*world.Read(world.Profile())))
            {
                if (!episode->TryFind<LevelNodeConfig>(guid))
                    continue;
                Win(world, *episode, guid);
                // Pairs are kept after 3 wins, after 10 and after the last. With more than 10
                // levels that makes four calls of Keep and eight starts: the even positions hold
                // the player as they are, the odd ones the rich copy.
                if (++wins == 3 || wins == 10)
                    Keep(world);
            }
        Keep(world);
        if (std::getenv("FUZZ_VERBOSE"))
            std::fprintf(stderr, "%d wins, %zu starts, %zu levels, %zu shop items\n", wins, Starts.size(),
                         Content.Levels.size(), Content.ShopItems.size());
    }

    // Runs when the process exits normally, as the only Setup is a static of the fuzz target. Fail
    // covers the other way out.
    ~Setup() { fs::remove_all(Scratch); }

    void Win(World& world, const EpisodeConfig& episode, const std::string& level)
    {
        const auto user = world.Read(world.Profile());
        // Asks for the cost at the server's time and agrees to exactly that. The lambda keeps time
        // frozen for this one question and lets go of it before the requests are sent.
        const int cost = [&] {
            const FrozenTime frozen(world.Now);
            return episode.GetLevelStartInfo(episode.Guid, level, *user).StaminaCost;
        }();
        const WebClient::StartLevelRequest start(episode.Guid, level, 0, cost);
        const Reply started =
            world.Send("POST", "/api/UserProfile/startLevel", Utility::ToJson(start, {Utility::Dialect::Wire}));
        // Sent even if the start was refused; both answers are checked together below, so that the
        // message can show both reasons. The campaign has to be winnable from end to end, or the
        // fuzzer does not start at all.
        const Reply won = world.Send("POST", "/api/UserProfile/completeLevel",
                                     Utility::ToJson(WebClient::CompleteLevelRequest("Win"), {Utility::Dialect::Wire}));
        if (!started.Succeeded || !won.Succeeded)
            Fail("The campaign stops at " + level + ": " + started.Message + won.Message);
        world.SetClock(world.Now.AddSeconds(2 * 3600));
    }

    // The player as they are, and the same player with nearly as much of every currency as a balance can hold.
    void Keep(World& world)
    {
        const std::string profile = world.Profile();
        // The server must be closed while its folder is copied, so that the copy is not taken from
        // a database that is still in use. The profile is therefore read before.
        world.Server.reset();
        for (const bool rich : {false, true})
        {
            // Each pass of the loop adds a start, so the current count gives every copy a name of
            // its own.
            const fs::path copy = Scratch / Utility::Format("start-{0}", Starts.size());
            CopyFolder(world.Folder, copy);
            if (rich)
            {
                const auto user = world.Read(profile);
                for (const std::string& currency : Content.Currencies)
                {
                    const auto item = user->Inventory.GetValue<CurrencyItem>(currency);
                    const int held = item ? item->Quantity() : 0;
                    // Five below the limit, so that even a small reward would push the balance
                    // over it. A player with 100 coins is given 2147483542 more to reach
                    // 2147483642, and a balance already that high is left alone.
                    const int wanted = std::numeric_limits<int>::max() - 5;
                    if (held < wanted)
                        user->Inventory.AddCurrencyItem(currency, wanted - held, true, nullptr);
                }
                // Written straight into the copy's store, past the server and its rules. Only the
                // copy becomes rich; the campaign goes on from the original folder.
                Store(copy / "data").Profiles().SaveProfile(world.AccountId, SerializeObject(user));
            }
            Starts.push_back({copy, world.Now, world.Token, world.AccountId});
        }
        // Callers go on sending requests after Keep, so the server that was closed for the copying
        // has to be opened again.
        world.Start(DefaultProfile);
    }
};

// Members whose numbers may be below 0: a run of defeats counts down.
bool MayBeNegative(std::string_view member)
{
    return member == "StreakCount";
}

// Walks the whole JSON tree, so a number that is added to the profile later is covered without a
// change here. It looks at the number's text and not its value, so the width of the type does not
// matter. `path` grows on the way down to name the culprit, such as "User.A[2].B".
void RequireNoNegative(const Utility::Node& node, const std::string& path, const std::string& what)
{
    if (node.Type == Utility::Node::Kind::Number && node.Text.starts_with('-'))
        Fail(Utility::Format("{0}: {1} is {2}", what, path, node.Text));
    for (std::size_t i = 0; i < node.Items.size(); ++i)
        RequireNoNegative(node.Items[i], Utility::Format("{0}[{1}]", path, i), what);
    // An exempt member is skipped with everything beneath it, not just its own number.
    for (const auto& [name, value] : node.Members)
        if (!MayBeNegative(name))
            RequireNoNegative(value, path + "." + name, what);
}

// The pooled shuffle bags keep the order that their last draws left, across requests; they start afresh here.
void ForgetDraws()
{
    // All four are taken before any is given back. Taken and returned one at a time, the pool
    // could hand out the same bag each time and leave the others with their old order.
    std::vector<Utility::URNG*> bags;
    for (int i = 0; i < 4; ++i)
        bags.push_back(SimpleClassPool<Utility::URNG>::Get());
    // Given back in the reverse of the order in which they were taken, so that a pool that hands
    // out the last returned first ends up in the order it had.
    for (auto bag = bags.rbegin(); bag != bags.rend(); ++bag)
    {
        (*bag)->ReInit(0);
        SimpleClassPool<Utility::URNG>::Return(*bag);
    }
}

std::string NameOf(const InventoryItem& item)
{
    return item.Prototype() ? item.Prototype()->Guid : "an item without a prototype";
}

// What the player agreed to pay for a request, which Post compares with what the balance really
// lost.
struct Charged
{
    std::string Currency;
    int Agreed = 0;
};

// Plays one input once. Each request goes through Post, which checks it against the profile from
// before it; the other methods only choose what to ask for. They read the input in a fixed order,
// and since every choice depends on the bytes taken before it, an added or moved read changes what
// saved inputs do.
class Run
{
public:
    // A cold run starts a new server for every request, which then has no profile kept from the last one.
    Run(Setup& setup, Reader& input, bool cold) : _setup(setup), _in(input), _ids(setup.Content), _cold(cold) {}

    // The stored profile after each request.
    std::vector<std::string> Play()
    {
        // The first four bytes are the seed of all draws. The lowest bit of the very first byte
        // also decides whether the run is repeated cold.
        _seed = static_cast<int>(_in.Word());
        const Start& start = _setup.Starts[_in.Below(_setup.Starts.size())];
        _world.Folder = _setup.Scratch / "run";
        // The warm and the cold run use the same folder one after the other, so whatever is left
        // of an earlier run has to go before the start is copied in.
        fs::remove_all(_world.Folder);
        CopyFolder(start.Template, _world.Folder);
        _world.Now = start.Now;
        _world.Token = start.Token;
        _world.AccountId = start.AccountId;
        _earliest = start.Now;
        _world.Start(_setup.DefaultProfile);
        // The baseline for the first request: if that is refused, the profile must still read
        // exactly like this.
        _stored = _world.Profile();
        _user = _world.Read(_stored);

        // A step that begins with bytes left is always finished, with zeros for whatever is
        // missing. Stopping at the end of the input keeps short inputs short, instead of filling
        // them up to 30 steps of the first kind.
        for (int step = 0; step < 30 && !_in.Empty(); ++step)
            Act();
        // A last look at what the file holds, since the final request may not have been followed
        // by a restart.
        Restart();
        _world.Server.reset();
        fs::remove_all(_world.Folder);
        return std::move(_history);
    }

private:
    // The input picks a kind by its position: with 21 kinds, byte 41 gives 20, which is
    // WinNextLevel. A kind that is inserted, moved or added changes the meaning of every saved
    // input. Kinds must stay last, as it is the count.
    enum Kind
    {
        StartSession,
        StartLevel,
        CompleteLevel,
        UpdateShipFits,
        BuildItem,
        UpgradeItem,
        BuyShopItem,
        BuyShopItemV2,
        UnlockShopGroup,
        RefreshShopGroup,
        StartOpeningBox,
        OpenBoxFree,
        OpenBoxCrystals,
        DoubleReward,
        SpinWheel,
        OpenPlaceFree,
        OpenPlaceCrystals,
        TakePlaceReward,
        Wait,
        RestartServer,
        WinNextLevel,
        Kinds
    };

    void Act()
    {
        switch (static_cast<Kind>(_in.Below(Kinds)))
        {
        case StartSession: Post("startSession"); break;
        case StartLevel: PostStartLevel(false); break;
        case CompleteLevel: PostCompleteLevel(); break;
        case UpdateShipFits: Post("updateShipFits", Wire(WebClient::UpdateShipFitsCommand(Fits()))); break;
        case BuildItem:
            Post("buildItem", Wire(WebClient::BuildItemCommand(_in.Id(_ids.Upgradeable, _ids.Everything))));
            break;
        case UpgradeItem:
            Post("upgradeItem", Wire(WebClient::UpgradeItemCommand(_in.Id(_ids.Upgradeable, _ids.Everything))));
            break;
        case BuyShopItem: Post("buyShopItem", Wire(WebClient::BuyShopItemCommand{BuyArgs()})); break;
        case BuyShopItemV2: Post("buyShopItemV2", Wire(WebClient::BuyShopItemCommand{BuyArgs()})); break;
        case UnlockShopGroup: Post("unlockShopGroup/" + Encoded(_in.Id(_ids.Groups, _ids.Everything))); break;
        case RefreshShopGroup: Post("refreshExpiredShopGroup/" + Encoded(_in.Id(_ids.Groups, _ids.Everything))); break;
        case StartOpeningBox: Post(Utility::Format("lbStartOpen/{0}", BoxIndex())); break;
        case OpenBoxFree: Post(Utility::Format("lbOpenFree/{0}", BoxIndex())); break;
        case OpenBoxCrystals: PostOpenBoxCrystals(); break;
        case DoubleReward: Post(Utility::Format("getDoubleReward/{0}", _in.Amount(DoubleLine()))); break;
        case SpinWheel: PostSpin(); break;
        case OpenPlaceFree: {
            const auto [episode, place] = Place();
            Post("openSPFree", Wire(WebClient::OpenSPFreeRequest{episode, place}));
            break;
        }
        case OpenPlaceCrystals: PostOpenPlaceCrystals(); break;
        case TakePlaceReward: {
            const auto [episode, place] = Place();
            Post("getRewardFromSP", Wire(WebClient::GetRewardFromSPRequest{episode, place}));
            break;
        }
        case Wait: MoveClock(); break;
        case RestartServer: Restart(); break;
        // Random requests seldom finish levels in a row, so this kind plays one properly: an
        // accepted start, a win and two hours on the clock. If there is no level to play or the
        // start is refused, nothing more is sent and the clock stays.
        case WinNextLevel:
            if (PostStartLevel(true))
            {
                Post("completeLevel", Wire(WebClient::CompleteLevelRequest("Win")));
                _world.SetClock(_world.Now.AddSeconds(2 * 3600));
            }
            break;
        case Kinds: break;
        }
    }

    template <class Record>
    static std::string Wire(const Record& record)
    {
        return Utility::ToJson(record, {Utility::Dialect::Wire});
    }

    // The levels that the map lets the player start.
    std::vector<std::pair<std::string, std::string>> OpenLevels() const
    {
        const FrozenTime frozen(_world.Now);
        std::vector<std::pair<std::string, std::string>> open;
        // Worked out from the profile as last stored, with the game's own rules at the server's
        // time. Nodes that are not levels are left out, since they cannot be started.
        for (const auto& episode : Database::Get<EpisodeConfig>())
            if (episode->IsEpisodeOpen(*_user))
                for (const auto& [guid, state] : episode->GetNodeStates(*_user))
                    if (episode->TryFind<LevelNodeConfig>(guid))
                        open.emplace_back(episode->Guid, guid);
        return open;
    }

    // A level that holds a key of a chest, else one that has never been won.
    std::optional<std::pair<std::string, std::string>> Worthwhile(
        const std::vector<std::pair<std::string, std::string>>& open) const
    {
        // Chests come first, since their keys are only found by winning certain levels and chance
        // would rarely hit those. The first match in content order wins. With no key to find and
        // every open level completed there is no answer, and the caller keeps its random pick.
        const FrozenTime frozen(_world.Now);
        for (const auto& [episode, place] : _ids.EpisodePlaces)
        {
            const auto state = GetStateInfo(place, episode, *_user);
            for (const auto& level : open)
                if (level.first == episode && CanGetKey(state, level.second))
                    return level;
        }
        for (const auto& level : open)
            if (!_user->IsLevelCompleted({level.first, level.second}))
                return level;
        return std::nullopt;
    }

    // False if there is no level to play.
    bool PostStartLevel(bool toWin)
    {
        std::pair<std::string, std::string> level;
        const auto open = OpenLevels();
        // Read even when the level is to be won and the choice does not matter. Of the eight
        // values, four take an open level, three any level with its own episode, and one an
        // episode and a level picked apart, which seldom belong together.
        const int choice = _in.Below(8);
        if (toWin || choice < 4)
        {
            // Without this, a list with no entries would be indexed below. Nothing is sent in this
            // case, so the history gets no entry.
            if (open.empty())
                return false;
            level = open[_in.Below(open.size())];
            if (toWin)
                level = Worthwhile(open).value_or(level);
        }
        else if (choice < 7)
            level = _ids.EpisodeLevels[_in.Below(_ids.EpisodeLevels.size())];
        else
            level = {_in.Id(_ids.Episodes, _ids.Everything), _in.Id(_ids.Levels, _ids.Everything)};

        // Stays 0 for a level that does not exist, where the player would have been shown no
        // price.
        int cost = 0;
        if (const auto episode = Database::Get<EpisodeConfig>(level.first);
            episode && episode->TryFind<LevelNodeConfig>(level.second))
        {
            const FrozenTime frozen(_world.Now);
            cost = episode->GetLevelStartInfo(level.first, level.second, *_user).StaminaCost;
        }
        // A level that is to be won is asked for with the first fit and the exact cost. These
        // reads are skipped then, so the two uses take different numbers of bytes.
        const int fit = toWin ? 0 : _in.Amount(0);
        const int agreed = toWin ? cost : _in.Amount(cost);
        // The server decides itself whether the level can yield a key.
        const bool claimsKey = !toWin && _in.OneIn(4);
        return Post("startLevel", Wire(WebClient::StartLevelRequest(level.first, level.second, fit, agreed, claimsKey)),
                    Charged{Database::DBConfig().StaminaGuid(), agreed});
    }

    void PostCompleteLevel()
    {
        // A result is as likely as it is often listed: three in eight are "Win" and two in eight
        // "Defeat". The rest are other texts, one of them differing from "Win" only in case.
        static const std::vector<std::string> results = {"Win", "Win", "Win", "Defeat", "Defeat", "win", "", "None"};
        Post("completeLevel", Wire(WebClient::CompleteLevelRequest(results[_in.Below(results.size())])));
    }

    // The fits that the player has, changed a little, or something that is not a list of fits.
    std::string Fits()
    {
        static const std::vector<std::string> strange = {"null", "[]", "[null]", "{}", "[{}]", "\"x\"", "[1]", ""};
        if (_in.OneIn(16))
            return strange[_in.Below(strange.size())];

        // A copy, because `_user` must stay the profile as stored; the checks after the request
        // compare with it.
        std::vector<PlayerShipFitData> fits = _user->ShipFits;
        for (int change = _in.Below(4); change > 0; --change)
        {
            const int op = _in.Below(8);
            // Also the way out when there are no fits, as the changes below need one to work on.
            // The new fit names a ship and has no weapons.
            if (op == 3 || fits.empty())
            {
                fits.push_back({_in.Id(_ids.Ships, _ids.Everything), {}});
                continue;
            }
            PlayerShipFitData& fit = fits[_in.Below(fits.size())];
            switch (op)
            {
            case 0: fit.ShipGuid = _in.Id(_ids.Ships, _ids.Everything); break;
            case 1:
            case 2: {
                // Mostly one of the slots 0 to 3, though Amount may turn it into any number.
                const int slot = _in.Amount(_in.Below(4));
                const auto weapon = _in.OneIn(4) ? std::nullopt : std::optional(_in.Id(_ids.Weapons, _ids.Everything));
                // The const_cast is allowed because `fit` itself is not const. Operation 1 changes
                // the weapon of a mount that is there; operation 2, or a slot without a mount,
                // adds an entry, so a slot can end up listed twice.
                if (auto* mount = const_cast<WeaponMountFitData*>(fit.FindMount(slot)); mount && op == 1)
                    mount->WeaponGuid = weapon;
                else
                    fit.WeaponGuids.push_back({slot, weapon});
                break;
            }
            case 4: fits.erase(fits.begin() + _in.Below(fits.size())); break;
            case 5:
                if (!fit.WeaponGuids.empty())
                    fit.WeaponGuids.push_back(fit.WeaponGuids[_in.Below(fit.WeaponGuids.size())]);
                break;
            case 6: fits.insert(fits.end(), _in.OneIn(8) ? 100 : 1, fit); break;
            default: fit.ShipGuid = std::nullopt; break;
            }
        }
        // The fits travel as a JSON text inside the command, which is why the strange values above
        // can be texts that are no list at all.
        return SerializeObject(fits);
    }

    // What a slot of the shop offered, or something near it.
    std::string BuyArgs()
    {
        static const std::vector<std::string> strange = {"null", "{}", "[]", R"({"GroupGuid":5})", ""};
        if (_in.OneIn(32))
            return strange[_in.Below(strange.size())];

        ShopBuyArgs args;
        // Null when the input chose an id that no shop group has. The arguments then name no
        // group, and the fields may still be changed below.
        const auto group = Database::Get<ShopGroupPrototype>(_in.Id(_ids.Groups, _ids.Everything));
        std::vector<ShopBuyArgs> shown;
        if (group)
        {
            // The slots are asked for at the server's time, so their arguments are what the player
            // would see at this moment.
            const FrozenTime frozen(_world.Now);
            for (const auto& slot : CreateController(group, _user, true)->GetShopItems())
                shown.push_back(slot->ShopBuyArgs);
        }
        if (!shown.empty())
            args = shown[_in.Below(shown.size())];
        else
            args.GroupGuid = group ? group->Guid : "";
        // Each of the three fields has its own chance of one in four to be changed, so in 27 of 64
        // cases all are left as offered and the purchase can go through.
        if (_in.OneIn(4))
            args.ItemGuid = _in.Id(_ids.ShopItems, _ids.Everything);
        if (_in.OneIn(4))
            args.SlotIndex = _in.Amount(args.SlotIndex);
        if (_in.OneIn(4))
            args.SelectedCostIndex = _in.Amount(args.SelectedCostIndex);
        return SerializeObject(args);
    }

    // The range includes one index past the last slot: with four slots it is 0 to 4. Amount may
    // then move it further, so callers must check it before they index with it.
    int BoxIndex() { return _in.Amount(_in.Below(LBUserSlotsCount(_user->Inventory) + 1)); }

    void PostOpenBoxCrystals()
    {
        const int index = BoxIndex();
        int price = 0;
        {
            const FrozenTime frozen(_world.Now);
            const auto slots = Utility::ToVector(LBGetStates(_user->Inventory));
            // An index outside the slots is still sent, but there is no box to ask for a price, so
            // the player agrees to something around 0.
            if (index >= 0 && index < std::ssize(slots))
                CanOpenLootBoxCrystals(slots[index], price);
        }
        const int agreed = _in.Amount(price);
        Post(Utility::Format("lbOpenCrystals/{0}/{1}", index, agreed), {},
             Charged{Database::DBConfig().CrystalsGuid(), agreed});
    }

    // The first reward that can still be doubled, so that most requests hit a line that works.
    // With no report, or nothing left to double, it is 0 and the request goes out all the same.
    int DoubleLine() const
    {
        const auto& report = _user->DoubleRewardrReport;
        if (report)
            for (std::size_t i = 0; i < report->Rewards.size(); ++i)
                if (report->Rewards[i].DoubleState == DoubleState::CanDouble)
                    return static_cast<int>(i);
        return 0;
    }

    void PostSpin()
    {
        RandomRewardCost cost;
        {
            const FrozenTime frozen(_world.Now);
            // The cost is only asked for when the player has a wheel and the content describes
            // one; otherwise the request is built around the default cost.
            if (_user->RandomRewardPlaceSpan && Database::DBConfig().RandomRewardPlaceConfig)
                cost = RandomRewardPlaceSpan::GetRandomRewardCost(*_user);
        }
        WebClient::GetRandomRewardRequest request;
        // One request in three claims the opposite of what is due: a free spin that has to be
        // paid, or a paid one while a free one waits.
        request.IsPaid = _in.OneIn(3) ? !cost.IsPaid : cost.IsPaid;
        request.PaidAmount = _in.Amount(cost.PaidCost.Amount);
        request.PaidBuyCount = _in.Amount(cost.PaidBuyCount);
        std::optional<Charged> charged;
        // The balance can only be compared when a currency is known and the request offers to pay.
        if (request.IsPaid && cost.PaidCost.Currency)
            charged = Charged{cost.PaidCost.Currency->Guid, request.PaidAmount};
        Post("getRandomReward", Wire(request), charged);
    }

    std::pair<std::string, std::string> Place()
    {
        // Seven in eight are a real place with its own episode. The rest pick the two apart, so
        // they may be unknown or belong to different episodes.
        if (!_in.OneIn(8))
            return _ids.EpisodePlaces[_in.Below(_ids.EpisodePlaces.size())];
        return {_in.Id(_ids.Episodes, _ids.Everything), _in.Id(_ids.Places, _ids.Everything)};
    }

    void PostOpenPlaceCrystals()
    {
        const auto [episode, place] = Place();
        int price = 0;
        {
            const FrozenTime frozen(_world.Now);
            // The place comes before the episode here, the reverse of the pair and of the request.
            // Both are strings, so a swap would still compile.
            price = GetStateInfo(place, episode, *_user).CurrentOpenCrystalsCost;
        }
        const int agreed = _in.Amount(price);
        Post("openSPCrystals", Wire(WebClient::OpenSPCrystalsRequest{episode, place, agreed}),
             Charged{Database::DBConfig().CrystalsGuid(), agreed});
    }

    void MoveClock()
    {
        static const std::vector<double> steps = {1,          10,          60,    600,         3600,
                                                  2 * 3600,   8 * 3600,    86400, 86400 + 500, 7 * 86400,
                                                  30 * 86400, 400 * 86400, -1,    -3600,       -86400};
        // One choice more than there are steps: 0 to 14 take a step from the list, and 15 reads a
        // whole word of seconds. That can be about 136 years, which the clamp below cuts to 100.
        const std::size_t choice = _in.Below(steps.size() + 1);
        const double seconds = choice < steps.size() ? steps[choice] : static_cast<double>(_in.Word());
        // The access token was issued at the start, and lasts for a lifetime.
        const DateTime now =
            std::clamp(_world.Now.AddSeconds(seconds), _earliest, _earliest.AddSeconds(100 * 365 * 86400.0));
        if (Verbose())
            std::fprintf(stderr, "%s\n", now.ToIsoText().c_str());
        _world.SetClock(now);
    }

    void Restart()
    {
        if (Verbose())
            std::fprintf(stderr, "restart\n");
        _world.Start(_setup.DefaultProfile);
        // Holds even when the clock has moved since the last request, so merely reading a profile
        // must not change what is stored.
        if (const std::string stored = _world.Profile(); stored != _stored)
            Fail("A restarted server reads another profile than the one that it answered with");
    }

    // The amount at the server's present time, or 0 if the player has none. Post measures the old
    // and the new profile with it at the same moment, so whatever the passing of time adds to a
    // balance is in both and does not blur the price.
    int Held(const User& user, const std::string& currency) const
    {
        const FrozenTime frozen(_world.Now);
        const auto item = user.Inventory.GetValue<CurrencyItem>(currency);
        return item ? item->Quantity() : 0;
    }

    bool Post(const std::string& action, const std::string& body = {}, std::optional<Charged> charged = {})
    {
        if (_cold)
            _world.Start(_setup.DefaultProfile);
        // The same draws for the same request, however many servers were started before it.
        ForgetDraws();
        // The seed depends on the request's place in the run: with seed 7 the third request draws
        // from 9. It counts the history and not the steps, so waits and restarts do not shift it.
        // The addition wraps because the seed can be any int.
        Utility::Seeds::Fix(Utility::Wrapping::Add(_seed, static_cast<int>(_history.size())));
        _setup.Sink.Errors.clear();
        const Reply reply = _world.Send("POST", "/api/UserProfile/" + action, body);
        if (Verbose())
            std::fprintf(stderr, "%s %s -> %s\n", action.c_str(), body.c_str(),
                         reply.Succeeded ? "done" : reply.Message.c_str());
        const std::string what = action + " " + body;
        if (!_setup.Sink.Errors.empty())
            Fail(what + ": the server logged " + _setup.Sink.Errors);
        // A refusal is a normal answer with status 200 that says so in its body; any other status
        // means that the request never got that far.
        if (reply.Status != 200)
            Fail(Utility::Format("{0}: status {1}, {2}", what, reply.Status, reply.Message));

        const std::string stored = _world.Profile();
        // Refused requests are recorded as well, so the entries of a warm and a cold run stay in
        // step and the seeds with them.
        _history.push_back(stored);
        if (!reply.Succeeded)
        {
            if (reply.Message.empty())
                Fail(what + ": refused without a reason");
            if (stored != _stored)
                Fail(what + ": refused (" + reply.Message + "), but the stored profile changed");
            return false;
        }

        // A session's answer is another record, which holds the profile as a member.
        if (action != "startSession" && !reply.Data.Text.starts_with(R"({"User":)" + stored))
            Fail(what + ": the answer holds another profile than the one stored");
        const auto user = _world.Read(stored);
        // Catches anything that is lost or altered between the text and the object. The checks
        // that follow look at the object, so they would prove little if it did not stand for the
        // text.
        if (SerializeObject(user) != stored)
            Fail(what + ": the stored profile reads back as another");
        RequireNoNegative(Utility::ParseJson(stored), "User", what);
        RequireSound(*user, what);
        // Needs the profile from before the request, so `_user` may only be replaced after this
        // and after the price has been compared.
        RequireNothingTakenBack(*_user, *user, what);
        if (charged)
        {
            // The net loss, which is negative when the player gained. From 100 to 80 is 20, which
            // is fine if 20 was agreed. An agreed amount below 0 counts as 0, so nothing at all
            // may be taken then.
            const int paid = Held(*_user, charged->Currency) - Held(*user, charged->Currency);
            if (paid > std::max(charged->Agreed, 0))
                Fail(Utility::Format("{0}: {1} {2} taken, {3} agreed", what, paid, charged->Currency, charged->Agreed));
        }
        _stored = stored;
        _user = user;
        return true;
    }

    // Checks one profile by itself, whatever request led to it. The rules are asked at the
    // server's time, as states such as an opening box depend on it.
    void RequireSound(const User& user, const std::string& what) const
    {
        const FrozenTime frozen(_world.Now);
        for (const auto& currency : user.Inventory.CurrencyItems())
            if (currency->Quantity() < 0)
                Fail(Utility::Format("{0}: {1} of {2}", what, currency->Quantity(), NameOf(*currency)));
        // An item whose prototype is not in the content has no known highest level, so only a
        // negative level is wrong for it.
        for (const auto& item : user.Inventory.GetItems<UpgradeableStaticItem>())
            if (const auto prototype = item->GetPrototype<UpgradeableItemPrototype>();
                item->Level < 0 || (prototype && item->Level > prototype->MaxLevel()))
                Fail(Utility::Format("{0}: {1} at level {2}", what, NameOf(*item), item->Level));
        const int slots = LBUserSlotsCount(user.Inventory);
        int boxes = 0;
        // The list holds null for an empty slot, so its length is not the number of boxes.
        for (const auto& box : user.Inventory.LootBoxes())
            boxes += box != nullptr;
        if (user.Inventory.LBBoughtSlots() < 0 || boxes > slots)
            Fail(Utility::Format("{0}: {1} boxes in {2} slots", what, boxes, slots));
        // A box started later than the clock now says counts as opening again; only a clock set back does that.
        int opening = 0;
        for (const LBSlotStateInfo& slot : Utility::ToVector(LBGetStates(user.Inventory)))
            opening += slot.State == LBSlotState::Opening && slot.LootBoxItem->OpenStartTime <= _world.Now;
        if (opening > 1)
            Fail(Utility::Format("{0}: {1} boxes opening at once", what, opening));
        for (const auto& allowance : user.Inventory.GetItems<AdCurrencyItem>())
            if (allowance->Quantity() > allowance->MaxValue())
                Fail(Utility::Format("{0}: {1} of {2} allowed for {3}", what, allowance->Quantity(),
                                     allowance->MaxValue(), NameOf(*allowance)));
        // Every stored profile needs a valid draw, so the shipped content has to describe a wheel;
        // there is no check for null here.
        const auto& wheel = *Database::DBConfig().RandomRewardPlaceConfig;
        if (!user.RandomRewardPlaceSpan || !user.RandomRewardPlaceSpan->IsValid(wheel))
            Fail(what + ": no draw on the wheel that fits it");
        // A set drops repeats, so it is smaller than the list exactly when something is in it
        // twice: 3, 5, 3 leaves two of three. The bought slots below are checked in the same way.
        if (std::set<int> drawn(user.RandomRewardPlaceSpan->RewardsIndexes.begin(),
                                user.RandomRewardPlaceSpan->RewardsIndexes.end());
            drawn.size() != user.RandomRewardPlaceSpan->RewardsIndexes.size())
            Fail(what + ": a reward drawn twice on the wheel");
        for (const auto& group : user.Inventory.GetItems<TimedShopGroupState>())
            if (std::set<int> bought(group->BoughtItems.begin(), group->BoughtItems.end());
                bought.size() != group->BoughtItems.size())
                Fail(what + ": a slot of " + NameOf(*group) + " bought twice");
        for (const auto& [episodeGuid, episode] : user.Episodes)
        {
            const auto config = Database::Get<EpisodeConfig>(episodeGuid);
            for (const auto& [placeGuid, place] : episode->SupportPlaces)
            {
                const auto node = config ? config->TryFind<SupportPlaceNodeConfig>(placeGuid) : nullptr;
                // Progress on a place that the content does not have cannot be checked, since its
                // levels are not known.
                if (!node)
                    continue;
                std::set<std::string> levels;
                for (const auto& level : node->LevelNodes)
                    levels.insert(level.LevelNode);
                std::set<std::string> keys, boxes;
                // insert reports false for a level that is already there, so a single condition
                // finds both a level that is not the chest's own and one that hides two keys.
                for (const LevelKey& key : place->LevelKeys)
                    if (!levels.contains(key.LevelNodeGuid) || !keys.insert(key.LevelNodeGuid).second)
                        Fail(what + ": a key of " + placeGuid + " hidden twice or outside its levels");
                if (std::ssize(place->LevelKeys) > node->KeysCount)
                    Fail(what + ": more keys of " + placeGuid + " than it hides");
                for (const std::string& level : place->LevelsWithLB)
                    if (!levels.contains(level) || !boxes.insert(level).second)
                        Fail(what + ": a box of " + placeGuid + " hidden twice or outside its levels");
            }
        }
        // The server's own rule for fits is applied to what was stored, so a bad fit is found
        // whichever request let it in.
        for (std::size_t i = 0; i < user.ShipFits.size(); ++i)
            if (std::string error; !ValidateFit(user.ShipFits[i], user, error))
                Fail(Utility::Format("{0}: fit {1} is stored invalid: {2}", what, i, error));
    }

    // What the player has won stays won: levels completed and their first rewards, what was built and its level, and
    // the running totals of every balance.
    static void RequireNothingTakenBack(const User& before, const User& after, const std::string& what)
    {
        // Each flag may go from false to true but never back. A level that is gone from the
        // profile counts as false, so it may only vanish if it had neither flag.
        for (const auto& [guid, level] : before.Levels)
        {
            const auto* found = after.Levels.Find(guid);
            const LevelProgress* now = found ? found->get() : nullptr;
            if ((level->Completed && !(now && now->Completed)) ||
                (level->MainRewardReceived && !(now && now->MainRewardReceived)))
                Fail(what + ": a level lost its completion or its first reward");
        }
        for (const auto& item : before.Inventory.GetItems<UpgradeableStaticItem>())
        {
            const auto now = after.Inventory.GetValue<UpgradeableStaticItem>(item->Key());
            if (!now || now->Level < item->Level)
                Fail(Utility::Format("{0}: {1} lost or lowered from level {2}", what, NameOf(*item), item->Level));
        }
        // The balance itself may fall, but the sums of all that was ever gained and spent only
        // grow. A currency that has vanished fails too, and that test comes first because the
        // others would read through a null pointer.
        for (const auto& currency : before.Inventory.CurrencyItems())
            if (const auto now = after.Inventory.GetValue<CurrencyItem>(currency->Key());
                !now || now->TotalAcquired < currency->TotalAcquired || now->TotalConsumed < currency->TotalConsumed)
                Fail(Utility::Format("{0}: the totals of {1} went back", what, NameOf(*currency)));
    }

    static bool Verbose()
    {
        static const bool verbose = std::getenv("FUZZ_VERBOSE") != nullptr;
        return verbose;
    }

    Setup& _setup;
    Reader& _in;
    const Ids& _ids;
    const bool _cold;
    int _seed = 0;
    // One entry for each request sent, refused ones included. Its size is also the number that
    // goes into the next request's seed.
    std::vector<std::string> _history;
    World _world;
    DateTime _earliest;
    // The last accepted profile as text, and below it the same profile as an object. They are
    // replaced together, and only when every check has passed.
    std::string _stored;
    std::shared_ptr<User> _user;
};
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // Built on the first input and kept for the life of the process, as it plays the whole
    // campaign.
    static Setup setup;
    Reader input(data, size);
    const auto warm = Run(setup, input, false).Play();

    // Half the inputs are played again from cold, and must store the same: a kept profile is only a shortcut.
    if (size > 0 && data[0] % 2 == 1)
    {
        // Starts again from the first byte, so that the second run makes the same choices.
        Reader again(data, size);
        const auto cold = Run(setup, again, true).Play();
        // Goes to the end of the longer history: a request that only one run made is compared with
        // an empty text and so fails.
        for (std::size_t request = 0; request < std::max(warm.size(), cold.size()); ++request)
        {
            const std::string kept = request < warm.size() ? warm[request] : "";
            const std::string read = request < cold.size() ? cold[request] : "";
            if (kept == read)
                continue;
            // The place of the first difference, or the length of the shorter text if it is the
            // beginning of the longer one. It lies within both, so neither substr below can throw.
            // A difference at 1000 prints 800 to 1199 of each.
            const auto at = static_cast<std::size_t>(std::ranges::mismatch(kept, read).in1 - kept.begin());
            const std::size_t from = at < 200 ? 0 : at - 200;
            Fail(Utility::Format("Request {0} stores another profile when no profile was kept:\n{1}\n{2}", request,
                                 kept.substr(from, 400), read.substr(from, 400)));
        }
    }
    return 0;
}
