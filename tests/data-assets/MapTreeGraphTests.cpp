#include "data-assets/map/MapTreeGraph.h"
#include "model/meta/profile/User.h"
#include "model/meta/progress/NodeConfigs.h"
#include "tests/data-assets/ContentFixture.h"

namespace MapTree
{
namespace
{
class Episode : public Game::ContentFixture
{
protected:
    void Complete(const std::string& level)
    {
        const GameEngine::NodeGuid guid{"episode", level};
        User.Levels[guid] = std::make_shared<GameEngine::LevelProgress>(guid, true);
    }

    // In the table's order: each node's GUID, with a letter for visible, unlocked, completed and highlighted.
    std::string States() const
    {
        MapTreeGraph::NodeStates states;
        Graph.GetNodeStates(User, states);
        std::string text;
        for (const auto& [node, state] : states)
            text += node->GUID + ":" + (state->Visible ? "v" : "") + (state->Unlocked ? "u" : "") +
                    (state->Completed ? "c" : "") + (state->Highlighted() ? "h" : "") + " ";
        return text;
    }

    GameEngine::User User;
    MapTreeGraph& Graph = Make<MapTreeGraph>(R"(
AssetGuid: episode
Nodes:
  - {type: SupportPlaceNode, GUID: chest, LevelNodes: [[one, 1, 1]]}
  - {type: DecorNode, GUID: moon}
  - {type: EntryNode, GUID: in, Entries: [one]}
  - {type: LevelNode, GUID: one, Prev: in, Next: [two, side]}
  - {type: LevelNode, GUID: side, Prev: one}
  - {type: LevelNode, GUID: two, Prev: one, Next: [three]}
  - {type: LevelNode, GUID: three, Prev: two, Next: [out, gate, missing]}
  - {type: EpisodeLinkNode, GUID: gate, Prev: three, Highlight: true}
  - {type: ExitNode, GUID: out, Exit: three}
)");
};

TEST_F(Episode, TheMapOpensTwoLevelsAhead)
{
    EXPECT_EQ(States(), "in:uc one:vuh side:v two:v three: gate: out: chest: moon:v ");
    Complete("one");
    EXPECT_EQ(States(), "in:uc one:vuc side:vuh two:vuh three:v gate: out: chest: moon:v ");
    Complete("two");
    EXPECT_FALSE(Graph.IsEpisodeCompleteReal(User));
    Complete("three");
    EXPECT_EQ(States(), "in:uc one:vuc side:vuh two:vuc three:vuc gate:vuh out:uc chest: moon:v ");
    EXPECT_TRUE(Graph.IsEpisodeCompleteReal(User));
    EXPECT_FALSE(Graph.IsEpisodeComplete(User));
}

// The main branch is one answer for the whole map: the road back from the exit must reach the entry.
TEST_F(Episode, OnlyARoadFromTheExitBackToTheEntryHighlightsLevels)
{
    Complete("one");
    Complete("two");
    Complete("three");
    Graph.FindNode<EpisodeLinkNode>("gate")->Highlight = false;
    EXPECT_EQ(States(), "in:uc one:vuc side:vuh two:vuc three:vuc gate:vu out:uc chest: moon:v ");

    Graph.FindNode<ExitNode>("out")->Exit = "gate";
    EXPECT_EQ(States(), "in:uc one:vuc side:vu two:vuc three:vuc gate:vu out: chest: moon:v ");
}

// The server's word that the episode before is finished opens the next one; the levels played do not.
TEST_F(Episode, AnEpisodeOpensOnceTheServerCountsTheOneBeforeFinished)
{
    MapTreeGraph& next = Make<MapTreeGraph>("{AssetGuid: next, PrevEpisode: sample}");
    EXPECT_EQ(next.GetConfig()->PrevEpisode, "episode");
    EXPECT_EQ(Graph.GetConfig()->PrevEpisode, std::nullopt);
    EXPECT_TRUE(Graph.IsEpisodeOpen(User));
    for (const char* level : {"one", "two", "three"})
        Complete(level);
    EXPECT_FALSE(next.IsEpisodeOpen(User));

    const auto progress = std::make_shared<GameEngine::EpisodeProgress>();
    progress->GUID = "episode";
    User.Episodes["episode"] = progress;
    EXPECT_FALSE(next.IsEpisodeOpen(User));
    progress->Completed = true;
    EXPECT_TRUE(next.IsEpisodeOpen(User));
}

TEST_F(Episode, ABrokenGraphNeverHangs)
{
    Graph.FindNode<LevelNode>("one")->Prev = "three";
    EXPECT_THAT(States(), testing::Not(testing::HasSubstr("uh")));

    Graph.FindNode<LevelNode>("three")->Next = {"one"};
    EXPECT_NE(FailureOf([&] { States(); }), "");

    // Without an entry no level is reached, and so none needs the exit to tell the main branch.
    Graph.RemoveNode(Graph.FindNode("in"));
    EXPECT_EQ(Graph.FindNode("in"), nullptr);
    EXPECT_EQ(States(), "chest: moon:v ");
    Graph.RemoveNode(Graph.FindNode("out"));
    EXPECT_EQ(States(), "chest: moon:v ");
    EXPECT_FALSE(Graph.IsEpisodeCompleteReal(User));
}

TEST_F(Episode, UnwrappingAgainKeepsTheNodesRecords)
{
    const auto level = Graph.GetConfig()->TryFind<GameEngine::LevelNodeConfig>("two");
    EXPECT_EQ(level->NodeGuid(), (GameEngine::NodeGuid{"episode", "two"}));
    EXPECT_EQ(level->Prev, "one");
    EXPECT_EQ(Graph.GetConfig()->TryFind("two"), level);
}

TEST_F(Episode, TheRoadsAndAChestsLevelsAreTheRecordsOwnLists)
{
    const auto config = Graph.GetConfig();
    const auto entry = config->TryFind<GameEngine::EntryNodeConfig>("in");
    const auto level = config->TryFind<GameEngine::LevelNodeConfig>("one");
    const auto chest = config->TryFind<GameEngine::SupportPlaceNodeConfig>("chest");

    Graph.FindNode<EntryNode>("in")->Entries.push_back("side");
    Graph.FindNode<LevelNode>("one")->Next.pop_back();
    Graph.FindNode<SupportPlaceNode>("chest")->LevelNodes[0].Weight = 3;
    EXPECT_THAT(entry->Entries, testing::ElementsAre("one", "side"));
    EXPECT_THAT(level->Next, testing::ElementsAre("two"));
    EXPECT_EQ(chest->LevelNodes.at(0).Weight, 3);
    EXPECT_EQ(chest->LevelNodes.at(0).LevelNode, "one");
}

// The nodes of a kind are read from the list as they are walked: what comes and goes after they were taken shows.
TEST_F(Episode, NodesOfAKindTakenEarlierShowLaterChanges)
{
    const auto config = Graph.GetConfig();
    const auto levels = Graph.GetNodes<LevelNode>();
    const auto configured = config->Levels();
    const auto late = std::make_shared<LevelNode>();
    late->GUID = "late";
    Graph.AddNode(0, late);
    Graph.RemoveNode(Graph.FindNode("side"));
    const auto four = std::make_shared<GameEngine::LevelNodeConfig>();
    config->Nodes.Add("four", four);
    config->Nodes.Remove("side");

    std::vector<std::string> listed;
    for (const LevelNode* level : levels)
        listed.push_back(level->GUID);
    EXPECT_THAT(listed, testing::ElementsAre("late", "one", "two", "three"));
    const auto level = [&](const char* guid) { return config->TryFind<GameEngine::LevelNodeConfig>(guid); };
    EXPECT_THAT(Utility::ToVector(configured), testing::ElementsAre(level("one"), level("two"), level("three"), four));
}

// An exit or a level without a name for its neighbour keeps the one that it had; a gate always takes its own.
TEST_F(Episode, UnwrappingAgainKeepsAnEmptiedExitAndPrevButNotAGatesPrev)
{
    const auto config = Graph.GetConfig();
    const auto exit = config->TryFind<GameEngine::ExitNodeConfig>("out");
    const auto level = config->TryFind<GameEngine::LevelNodeConfig>("two");
    const auto gate = config->TryFind<GameEngine::EpisodeLinkNodeConfig>("gate");
    EXPECT_EQ(gate->EpisodeLink, std::nullopt);

    Graph.FindNode<ExitNode>("out")->Exit.reset();
    Graph.FindNode<LevelNode>("two")->Prev.reset();
    Graph.FindNode<EpisodeLinkNode>("gate")->Prev.reset();
    Graph.GetConfig();
    EXPECT_EQ(exit->Exit, "three");
    EXPECT_EQ(level->Prev, "one");
    EXPECT_EQ(gate->Prev, std::nullopt);
}
}
}
