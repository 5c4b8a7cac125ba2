// Any bytes as one level's file (its board, waves, tasks and settings), read over the rest of the game's content as the
// game reads it. Wrong content must be refused with an error that says where (file:line); a level that is read must
// pass or fail the load-time checks without a crash; and a level that passes them must carry a battle for a while,
// with the bot making random moves.
//
// Reading the whole content for every input would cost too much, so it is read once, and each input is read as a
// level of its own beside the real ones, in an episode of its own with the difficulty of the real level's: what they
// refer to is the real content, and the checks look at what they brought. A level that is read stays loaded, so the
// next one takes a new name. The store keeps all that, which is no leak: run it with -detect_leaks=0, or the leak
// check's scans of a growing heap soon take most of the time.
#include "data-assets/checks/ContentChecks.h"
#include "data-assets/checks/ContentReport.h"
#include "data-assets/GameData.h"
#include "data-assets/levels/BattleRules.h"
#include "data-assets/levels/LevelConfigWrapper.h"
#include "data-assets/map/MapTreeGraph.h"
#include "engine/assets/Assets.h"
#include "tests/fuzz/data-assets/RealContent.h"
#include "tools/bot/Bot.h"
#include "tools/bot/Career.h"
#include "utility/json/SerializationException.h"

#include <cstddef>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <string_view>

namespace
{
using namespace Game;

struct Content
{
    std::unique_ptr<Bot::Career> Career;
    std::shared_ptr<GameEngine::CoreConfig> Rules;
    // The head of the level's episode (its difficulty, among others), for an episode of this one level.
    std::string Episode;
    int Read = 0;

    Content()
    {
        Fuzz::ReadRealContent();
        Career = std::make_unique<Bot::Career>(GameData::NewUser());
        Rules = GameData::Rules().GetConfig();
        std::ifstream file(Engine::Assets::Folder() / "episodes/hive-drift.yaml");
        Episode.assign(std::istreambuf_iterator<char>(file), {});
        Episode.resize(Episode.find("\nNodes:") + 1);
    }
};

Content& Real()
{
    static Content content;
    return content;
}
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    Content& content = Real();
    const std::string path = "levels/fuzzed-" + std::to_string(content.Read);
    const std::size_t before = Engine::Assets::Loaded().size();
    LevelConfigWrapper* level = nullptr;
    try
    {
        level = &Engine::Assets::LoadText<LevelConfigWrapper>(
            path, std::string_view(reinterpret_cast<const char*>(data), size));
    }
    catch (const Utility::SerializationException& refusal)
    {
        Fuzz::RequireWhere(refusal, path);
        return 0;
    }
    ++content.Read;

    // The episode that leads to it, whose checks look at the level's difficulty.
    const std::string nodes = "Nodes:\n"
                              "  - {type: EntryNode, GUID: entry, Entries: [hive-3]}\n"
                              "  - {type: LevelNode, GUID: hive-3, Prev: entry, Next: [exit], LevelConfig: " +
                              path +
                              "}\n"
                              "  - {type: ExitNode, GUID: exit, Exit: hive-3}\n";
    auto& map = Engine::Assets::LoadText<MapTree::MapTreeGraph>(path + "-episode", content.Episode + nodes);
    // The parsed texts are kept for files that are never read again; empty ones in their place save the memory.
    for (const std::string& file : {path, path + "-episode"})
        Engine::Assets::SetDocument(file, "{}");

    ContentReport report(before);
    CheckSafety(report);
    if (!report.Problems().empty())
        return 0;
    // What validate runs on content that is safe.
    CheckBattleConventions(report);
    CheckMetaConventions(report);

    // A fresh copy of the player, whom a battle may change.
    Bot::BattleSetup setup = content.Career->NextBattle();
    setup.Common = content.Rules;
    setup.Episode = map.GetConfig();
    setup.Level = level->GetConfig();
    Bot::PlayBattle(setup, {.Seed = static_cast<int>(size), .Skill = Bot::Skill::Random, .TimeLimit = 12});
    return 0;
}
