/*
 * Measures how hard the levels are by letting the bot fight each one many times. WalkCampaign
 * first goes through all levels in order without fighting, counting each as won, and records the
 * setup that the career has on reaching it. Play then repeats one recorded setup with consecutive
 * seeds and gathers the outcomes in a Tally, which Print turns into a row. Battles do not feed
 * back into the career, so a level's ship does not depend on how the bot fared before.
 */
#include "tools/tool/Simulate.h"

#include "data-assets/GameData.h"
#include "data-assets/levels/BattleRules.h"
#include "data-assets/levels/LevelConfigWrapper.h"
#include "data-assets/map/MapTreeGraph.h"
#include "engine/assets/Assets.h"
#include "tools/bot/Bot.h"
#include "tools/bot/Career.h"
#include "utility/GameEngineException.h"
#include "utility/random/Generator.h"
#include "utility/Wrapping.h"

#include <ostream>

namespace Tool
{
using namespace GameEngine;
using MapTree::LevelNode;
using MapTree::MapTreeGraph;
using Utility::Format;

namespace
{
// Shared by the heading and the rows, which keeps the columns aligned; a negative width aligns to
// the left.
constexpr std::string_view Row = "{0,-9} {1,5} {2,6} {3,8}  {4,-16} {5,5} {6,6}  {7}\n";
// The boxes hold the same for every --seed, so that a level is always measured with the same ship.
constexpr int LootSeed = 1;

template <class T>
std::vector<T*> InOrder(std::vector<T*> items)
{
    // Stable, so that items with the same Order keep the order they came in.
    std::ranges::stable_sort(items, {}, [](const T* item) { return item->Order; });
    return items;
}

std::vector<MapTreeGraph*> Episodes()
{
    std::vector<MapTreeGraph*> episodes;
    for (Engine::Asset* asset : Engine::Assets::Loaded())
        if (auto* episode = dynamic_cast<MapTreeGraph*>(asset))
            episodes.push_back(episode);
    return InOrder(std::move(episodes));
}

// One level as a player first meets it.
struct Stage
{
    std::string Name;
    Bot::BattleSetup Setup;
    std::string Fit;
};

std::vector<Stage> WalkCampaign()
{
    Utility::Seeds::Fix(LootSeed);
    Bot::Career career(Game::GameData::NewUser());
    std::vector<Stage> stages;
    for (MapTreeGraph* episode : Episodes())
        for (const LevelNode* level : InOrder(Utility::ToVector(episode->GetNodes<LevelNode>())))
        {
            // Taken before the win below is counted, so the setup does not yet include what this
            // level gives.
            Bot::BattleSetup setup = career.NextBattle();
            setup.Common = Game::GameData::Rules().GetConfig();
            setup.Episode = episode->GetConfig();
            setup.Level = level->LevelConfig->GetConfig();
            stages.push_back({level->GUID, setup, career.DescribeFit()});
            career.Win(*setup.Episode->TryFind<LevelNodeConfig>(level->GUID));
        }
    return stages;
}

struct Tally
{
    int Wins = 0;
    // Neither won nor lost: a task may have become impossible.
    int Stuck = 0;
    int Moves = 0;
    float Seconds = 0;
    // Over the wins.
    float HullLeft = 0;
    // Depends on the outcomes and on their order: digests 5 and 7 give 5 * 31 + 7 = 162, the other
    // way round 222. It wraps on overflow, which is well defined for an unsigned number.
    std::uint64_t Digest = 0;

    void Add(const Bot::Outcome& outcome)
    {
        if (outcome.Result == GameResultType::Win)
        {
            ++Wins;
            HullLeft += outcome.HullLeft;
        }
        Stuck += outcome.TimedOut;
        Moves += outcome.Moves;
        Seconds += outcome.Seconds;
        Digest = Digest * 31 + outcome.Digest;
    }
};

Tally Play(const Bot::BattleSetup& setup, const std::string& name, const SimulateOptions& options)
{
    Tally tally;
    for (int run = 0; run < options.Runs; ++run)
    {
        // Seed 1 with 20 runs covers 1 to 20. Near the largest int the sum wraps round instead of
        // overflowing.
        const int seed = Utility::Wrapping::Add(options.Seed, run);
        try
        {
            tally.Add(Bot::PlayBattle(setup, {seed, options.Random ? Bot::Skill::Random : Bot::Skill::Good}));
        }
        catch (const std::exception& error)
        {
            // With the name and the seed in the message, the one battle can be repeated through
            // --level, --seed and --runs 1.
            throw GameEngineException("{0}, seed {1}: {2}", name, seed, error.what());
        }
    }
    return tally;
}

void Print(std::ostream& out, const std::string& name, const Tally& tally, int runs, const std::string& fit)
{
    const auto percent = [](float share) { return Format("{0:F0}%", 100 * share); };
    out << Format(Row, name, percent(float(tally.Wins) / runs), Format("{0:F1}", float(tally.Moves) / runs),
                  Format("{0:F0}", tally.Seconds / runs), Format("{0:x16}", tally.Digest),
                  tally.Wins ? percent(tally.HullLeft / tally.Wins) : "-", tally.Stuck, fit);
}
}

void Simulate(const SimulateOptions& options, std::ostream& out)
{
    Game::GameData::Load();
    std::vector<Stage> stages = WalkCampaign();
    // Filtered only after the whole walk, because a level's ship comes from the levels before it.
    if (!options.Level.empty())
        std::erase_if(stages, [&](const Stage& stage) { return stage.Name != options.Level; });
    if (stages.empty())
        throw Utility::ArgumentException("There is no level '" + options.Level + "'");

    // Makes failures that reach this hook throw, so that Play can add the level and the seed to
    // them. It has to be set before the first battle.
    GameEngineException::ThrowAsCrytical = [](const GameEngineException& failure) { throw failure; };

    out << Format(Row, "level", "wins", "moves", "seconds", "digest", "hull", "stuck", "fit");
    for (const Stage& stage : stages)
    {
        const Tally tally = Play(stage.Setup, stage.Name, options);
        Print(out, stage.Name, tally, options.Runs, stage.Fit);
        // Checked after printing, so the row of the failing level is still seen; the levels after
        // it are not played.
        if (options.RequireWins && tally.Wins == 0)
            throw GameEngineException("The bot never won {0}", stage.Name);
    }
}
}
