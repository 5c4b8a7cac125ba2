/*
 * Checks how a map graph turns a player's profile into node states and how it builds the episode's
 * configuration records. Each test starts from one small map written as YAML, or builds another,
 * then changes the nodes or the profile and compares the result with an expected text or value.
 * States come from a walk that starts at the entry and follows Next, while the main branch is
 * found on the opposite road, from the exit back through Prev. Graph, nodes, records and progress
 * are shared objects edited in place, so the order of edits and calls inside a test matters.
 */
#include "data-assets/map/MapTreeGraph.h"
#include "model/battle/enemies/Difficulty.h"
#include "model/meta/database/Database.h"
#include "model/meta/database/DBConfig.h"
#include "model/meta/profile/User.h"
#include "model/meta/progress/EpisodeConfig.h"
#include "model/meta/progress/EpisodeProgress.h"
#include "model/meta/progress/NodeConfigs.h"
#include "model/meta/progress/SupportPlaceNodeConfig.h"
#include "model/meta/progress/SupportPlaceProgress.h"
#include "model/meta/rewards/RewardConfig.h"
#include "tests/data-assets/ContentFixture.h"
#include "utility/Errors.h"

#include <sstream>

namespace MapTree
{
namespace
{
// GoogleTest builds a new fixture for each test, so the edits a test makes to the profile or to
// the nodes of Graph do not reach the next one.
class Episode : public Game::ContentFixture
{
protected:
    // Puts a finished level in the profile under the episode GUID "episode", so it counts only for
    // graphs whose AssetGuid is "episode". The record is replaced on each call: anything set on an
    // earlier one, such as MainRewardReceived, is lost.
    void Complete(const std::string& level)
    {
        const GameEngine::NodeGuid guid{"episode", level};
        User.Levels[guid] = std::make_shared<GameEngine::LevelProgress>(guid, true);
    }

    // In the table's order: each node's GUID, with a letter for visible, unlocked, completed and highlighted.
    std::string States() const
    {
        // A node the walk did not reach is absent from the table and gives no text at all, while
        // "gate: " means that the node has a state with no flag set. The tests rely on telling the
        // two apart.
        MapTreeGraph::NodeStates states;
        Graph.GetNodeStates(User, states);
        std::string text;
        for (const auto& [node, state] : states)
            text += node->GUID + ":" + (state->Visible ? "v" : "") + (state->Unlocked ? "u" : "") +
                    (state->Completed ? "c" : "") + (state->Highlighted() ? "h" : "") + " ";
        return text;
    }

    // A profile with no progress at all: no level played and no episode record, so the tests add
    // just what they need.
    GameEngine::User User;
    // The main road is in, one, two, three, out, with side as a dead end and gate as a branch
    // after three. The name "missing" in the Next of three belongs to no node, and the walk has to
    // pass over it. From the second test made graph on, other YAML can refer to this one as
    // "sample".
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

// Follows the opening of the map level by level. The entry counts as completed from the start, so
// one is unlocked and its neighbours side and two are only visible; three, one step further, has
// no flag yet. Winning one unlocks side and two and makes three visible.
TEST_F(Episode, TheMapOpensTwoLevelsAhead)
{
    // The order is that of the walk, not of the YAML: the last name in a Next list is followed
    // first, so side comes before two and gate before out. Chest and moon are not on any road and
    // come at the end.
    EXPECT_EQ(States(), "in:uc one:vuh side:v two:v three: gate: out: chest: moon:v ");
    Complete("one");
    EXPECT_EQ(States(), "in:uc one:vuc side:vuh two:vuh three:v gate: out: chest: moon:v ");
    Complete("two");
    // Level three is the one the exit names, so the episode is not finished while three is still
    // open, although one and two are won.
    EXPECT_FALSE(Graph.IsEpisodeCompleteReal(User));
    Complete("three");
    EXPECT_EQ(States(), "in:uc one:vuc side:vuh two:vuc three:vuc gate:vuh out:uc chest: moon:v ");
    EXPECT_TRUE(Graph.IsEpisodeCompleteReal(User));
    // The two answers differ on purpose: the Real one follows from the levels played, the other
    // needs an episode record in the profile, and there is none here.
    EXPECT_FALSE(Graph.IsEpisodeComplete(User));
}

// Being on the main branch is decided once for the map and not per road, which is why the dead end
// side is marked as well.
TEST_F(Episode, EveryLevelIsOnTheMainBranchWhileTheExitLeadsBackToTheEntry)
{
    Complete("one");
    // Only one level has been completed so far, so the first record in the map is that of level
    // one.
    User.Levels.begin()->second->MainRewardReceived = true;
    const auto mainBranch = [&] {
        MapTreeGraph::NodeStates states;
        Graph.GetNodeStates(User, states);
        std::string text;
        for (const auto& [node, state] : states)
            text += node->GUID + ":" + (state->IsMainBranch ? "m" : "") + (state->MainRewardReceived ? "r" : "") + " ";
        return text;
    };
    EXPECT_EQ(mainBranch(), "in:m one:mr side:m two:m three:m gate:m out:m chest: moon: ");

    // The exit's road now ends on a decoration.
    Graph.FindNode<LevelNode>("two")->Prev = "moon";
    // The road back now runs out, three, two, moon and never meets the entry, so all four levels
    // lose the mark, while entry, gate and exit keep theirs. The received reward of one stays, as
    // it does not depend on the branch.
    EXPECT_EQ(mainBranch(), "in:m one:r side: two: three: gate:m out:m chest: moon: ");
}

// Takes a chest through its states by editing one progress record. The profile holds shared
// pointers to it, so a change made through place is seen by the next call without adding it again.
TEST_F(Episode, AChestMarksTheLevelsThatHoldItsKeysAndItsBoxes)
{
    GameEngine::Database::SetDBConfig(std::make_shared<GameEngine::DBConfig>());
    Graph.FindNode<SupportPlaceNode>("chest")->RewardInfos.emplace_back();
    // As when the database is built, which tells each node its episode.
    Graph.Unwrap();
    const auto flags = [&] {
        MapTreeGraph::NodeStates states;
        Graph.GetNodeStates(User, states);
        std::string text;
        for (const auto& [node, state] : states)
            if (state->HaveSupportPlaceKey || state->HaveSupportPlaceLB)
                text += node->GUID + ":" + (state->HaveSupportPlaceKey ? "k" : "") +
                        (state->HaveSupportPlaceLB ? "b" : "") + " ";
        return text + Utility::EnumName(states.Find(Graph.FindNode("chest"))->get()->SupportPlaceStateInfo.State);
    };
    // Without a progress record for the chest its state is Unknown and no level is marked.
    EXPECT_EQ(flags(), "Unknown");

    auto place = std::make_shared<GameEngine::SupportPlaceProgress>();
    place->SupportPlaceNodeGuid = "chest";
    place->IsOpening = true;
    place->IsKeysDistributed = true;
    // The key on one is not collected yet. The box list also names "gone", which no node has; it
    // must be passed over without an error or a mark.
    place->LevelKeys = {{"one", false}};
    place->LevelsWithLB = {"two", "gone"};
    auto episode = std::make_shared<GameEngine::EpisodeProgress>();
    episode->GUID = "episode";
    episode->SupportPlaces.Add("chest", place);
    User.Episodes.Add("episode", episode);
    // The record already says that the chest is opening and its keys are handed out, yet the chest
    // stays Locked and marks nothing until level one, which it lists, is won.
    EXPECT_EQ(flags(), "Locked");
    Complete("one");
    EXPECT_EQ(flags(), "one:k two:b CollectingKeys");

    place->LevelKeys[0].KeyCollected = true;
    // With its only key collected, level one loses the key mark and the chest is ready. The box
    // mark on two does not depend on the keys and stays.
    EXPECT_EQ(flags(), "two:b RewardReady");
    // A damaged profile may list one level a hundred thousand times: it is still asked about once.
    place->LevelsWithLB.assign(100'000, "two");
    EXPECT_EQ(flags(), "two:b RewardReady");
}

// Chests are read in list order and each writes the key flag of every level it lists, so the last one has the word.
TEST_F(Episode, OfTwoChestsThatListALevelTheLaterDecidesItsKey)
{
    GameEngine::Database::SetDBConfig(std::make_shared<GameEngine::DBConfig>());
    // The graph reuses the GUID "episode", so the level completed below counts for it too. Both
    // chests list level one, and first stands before second.
    MapTreeGraph& graph = Make<MapTreeGraph>(R"(
AssetGuid: episode
Nodes:
  - {type: EntryNode, GUID: in, Entries: [one]}
  - {type: LevelNode, GUID: one, Prev: in, Next: [out]}
  - {type: ExitNode, GUID: out, Exit: one}
  - {type: SupportPlaceNode, GUID: first, LevelNodes: [[one, 1, 1]], KeysCount: 1, RewardInfos: [{}]}
  - {type: SupportPlaceNode, GUID: second, LevelNodes: [[one, 1, 1]], KeysCount: 1, RewardInfos: [{}]}
)");
    graph.Unwrap();
    Complete("one");
    auto place = std::make_shared<GameEngine::SupportPlaceProgress>();
    place->IsOpening = true;
    place->IsKeysDistributed = true;
    place->LevelKeys = {{"one", false}};
    auto episode = std::make_shared<GameEngine::EpisodeProgress>();
    episode->GUID = "episode";
    User.Episodes.Add("episode", episode);
    // Moves the single progress record to the named chest. Clearing comes first so that just one
    // of the two chests has progress at a time.
    const auto key = [&](const char* holder) {
        episode->SupportPlaces.Clear();
        place->SupportPlaceNodeGuid = holder;
        episode->SupportPlaces.Add(holder, place);
        MapTreeGraph::NodeStates states;
        graph.GetNodeStates(User, states);
        return states.Find(graph.FindNode("one"))->get()->HaveSupportPlaceKey;
    };
    // The first chest sets the flag on level one, then the second, which has no progress, writes
    // false over it. With the record on the second chest the true value is written last and stays.
    EXPECT_FALSE(key("first"));
    EXPECT_TRUE(key("second"));
}

TEST_F(Episode, AnEpisodeCopiesItsFieldsAndOpensOnceTheOneBeforeIsComplete)
{
    // This is the second graph made in the test, after the fixture's own, and so the one that
    // "sample2" names below.
    Make<MapTreeGraph>("AssetGuid: first");
    auto& second = Make<MapTreeGraph>(R"({AssetGuid: second, MetricId: second_episode, VisualId: {Id: 881}, Order: 2,
        PrevEpisode: sample2, DifficultyConfig: {MinDelta: 3}, DifficultyModConfig: {},
        DifficultyActivationSettings: {Enabled: true, ActivationType: Never, Streak: 2}})");
    const auto config = second.Unwrap();
    // The reference to the previous episode is written as an asset name but stored as that asset's
    // GUID: sample2 becomes "first".
    EXPECT_EQ(std::tuple(config->Guid, config->MetricId, config->VisualId.Id, config->Order, config->PrevEpisode),
              std::tuple("second", "second_episode", 881, 2, "first"));
    ASSERT_TRUE(config->DifficultyConfig && config->DifficultyModConfig);
    EXPECT_EQ(config->DifficultyConfig->MinDelta, 3);
    EXPECT_EQ(config->DifficultyActivationSettings,
              (GameEngine::DifficultyActivationSettings{true, GameEngine::DifficultyConfigActivationType::Never, 2}));
    // An episode that names no predecessor has no value here, and it is open from the start even
    // for an empty profile.
    EXPECT_EQ(Graph.Unwrap()->PrevEpisode, std::nullopt);

    EXPECT_TRUE(Graph.IsEpisodeOpen(User));
    EXPECT_FALSE(second.IsEpisodeOpen(User));
    auto done = std::make_shared<GameEngine::EpisodeProgress>();
    done->GUID = "first";
    done->Completed = true;
    User.Episodes.Add("first", done);
    // Opening depends on the Completed flag in the record of the episode before, found under the
    // GUID "first". No level has been played in this test.
    EXPECT_TRUE(second.IsEpisodeOpen(User));
}

TEST_F(Episode, NodesCopyTheirFields)
{
    auto& graph = Make<MapTreeGraph>(R"(
AssetGuid: other
Nodes:
  - {type: LevelNode, GUID: one, Name: First, Position: [40, -12], Prev: in, Order: 10, MetricId: level_one,
     FirstClearReward: {Guid: currencies/coins, Amount: 5}, ClearReward: {Guid: currencies/coins, Amount: 1}}
  - {type: EpisodeLinkNode, GUID: gate, Prev: one, EpisodeLink: sample}
  - {type: SupportPlaceNode, GUID: chest, HintNode: one, KeysCount: 2, OpenTime: 60, CostIncrementMult: 1.5,
     CostCycleMax: 3, CostFixMult: 2.5, CostFixPow: 0.5, LBCount: 4, MetricId: chest_one,
     RewardInfos: [{RewardConfig: {Guid: currencies/coins}, FastOpenCrystalsCost: 7}, {}]}
)");
    Graph.AssetGuid = "episode";
    const auto config = graph.Unwrap();
    const auto& level = *config->TryFind<GameEngine::LevelNodeConfig>("one");
    // The level's YAML does not mention its episode: "other" comes from the AssetGuid of the graph
    // that holds the node.
    EXPECT_EQ(std::tuple(level.Guid, level.Name, level.EpisodeGuid, level.Prev, level.Order, level.MetricId),
              std::tuple("one", "First", "other", "in", 10, "level_one"));
    ASSERT_TRUE(level.FirstClearReward && level.ClearReward);
    EXPECT_EQ(std::tuple(level.FirstClearReward->Amount, level.ClearReward->Amount), std::tuple(5, 1));
    // A gate's link is resolved like PrevEpisode, from the asset name sample to the GUID of the
    // fixture's graph.
    EXPECT_EQ(config->TryFind<GameEngine::EpisodeLinkNodeConfig>("gate")->EpisodeLink, "episode");

    const auto& place = *config->TryFind<GameEngine::SupportPlaceNodeConfig>("chest");
    EXPECT_EQ(std::tuple(place.HintNode, place.KeysCount, place.OpenTime, place.CostIncrementMult, place.CostCycleMax,
                         place.CostFixMult, place.CostFixPow, place.LBCount, place.MetricId),
              std::tuple("one", 2, 60.0f, 1.5f, 3, 2.5f, 0.5f, 4, "chest_one"));
    // An empty entry in the list is kept and keeps its place, with a null RewardConfig, so code
    // reading these entries has to check the pointer.
    ASSERT_EQ(place.RewardInfos.size(), 2u);
    EXPECT_EQ(std::tuple(place.RewardInfos[0].RewardConfig->Guid, place.RewardInfos[0].FastOpenCrystalsCost),
              std::tuple("currencies/coins", 7));
    EXPECT_EQ(place.RewardInfos[1].RewardConfig, nullptr);
    EXPECT_TRUE(graph.FindNode("one")->UseInScroll());
    EXPECT_FALSE(Graph.FindNode("moon")->UseInScroll());
}

// The main branch is one answer for the whole map: the road back from the exit must reach the entry.
TEST_F(Episode, OnlyARoadFromTheExitBackToTheEntryHighlightsLevels)
{
    Complete("one");
    Complete("two");
    Complete("three");
    Graph.FindNode<EpisodeLinkNode>("gate")->Highlight = false;
    // With Highlight off the gate keeps visible and unlocked and loses just the h. Level side is
    // still highlighted, being unlocked, not won and on the main branch.
    EXPECT_EQ(States(), "in:uc one:vuc side:vuh two:vuc three:vuc gate:vu out:uc chest: moon:v ");

    // The gate's own Prev would lead back to the entry, but the road from the exit does not run
    // through a gate. So side loses its highlight, and the exit is neither unlocked nor completed
    // although all of the main road is won.
    Graph.FindNode<ExitNode>("out")->Exit = "gate";
    EXPECT_EQ(States(), "in:uc one:vuc side:vu two:vuc three:vuc gate:vu out: chest: moon:v ");
}

// A gate before a level counts once, however far back its own road runs; an exit that no road reaches stays out.
TEST_F(Episode, AGateCountsOnceBeforeALevelAndAnExitNoRoadReachesHasNoState)
{
    Graph.FindNode<LevelNode>("side")->Prev = "gate";
    // The gate's road leads back through three, two and one, yet side is visible exactly as it was
    // when its Prev was one.
    EXPECT_EQ(States(), "in:uc one:vuh side:v two:v three: gate: out: chest: moon:v ");

    // The exit still names three, but no Next leads to it any more. The walk therefore never gives
    // it a state, and the episode cannot count as finished even with three won.
    Graph.FindNode<LevelNode>("three")->Next = {"gate"};
    Complete("one");
    Complete("two");
    Complete("three");
    EXPECT_THAT(States(), testing::Not(testing::HasSubstr("out:")));
    EXPECT_FALSE(Graph.IsEpisodeCompleteReal(User));
}

// A node reads only the states worked out before it: a gate that the walk meets before the level it names stays shut,
// even once that level is won.
TEST_F(Episode, AGateMetBeforeTheLevelItNamesStaysShut)
{
    // Since side is walked before two, the order becomes in, one, side, gate, two, three. The
    // gate's Prev is three, which has no state yet when the gate is worked out.
    Graph.FindNode<LevelNode>("side")->Next = {"gate"};
    Graph.FindNode<LevelNode>("three")->Next = {"out"};
    for (const char* level : {"one", "side", "two", "three"})
        Complete(level);
    EXPECT_EQ(States(), "in:uc one:vuc side:vuc gate: two:vuc three:vuc out:uc chest: moon:v ");
}

// The server's word that the episode before is finished opens the next one; the levels played do not.
TEST_F(Episode, AnEpisodeOpensOnceTheServerCountsTheOneBeforeFinished)
{
    MapTreeGraph& next = Make<MapTreeGraph>("{AssetGuid: next, PrevEpisode: sample}");
    // In this test "sample" again stands for the fixture's graph, so the stored predecessor is its
    // GUID.
    EXPECT_EQ(next.GetConfig()->PrevEpisode, "episode");
    EXPECT_EQ(Graph.GetConfig()->PrevEpisode, std::nullopt);
    EXPECT_TRUE(Graph.IsEpisodeOpen(User));
    for (const char* level : {"one", "two", "three"})
        Complete(level);
    EXPECT_FALSE(next.IsEpisodeOpen(User));

    const auto progress = std::make_shared<GameEngine::EpisodeProgress>();
    progress->GUID = "episode";
    User.Episodes["episode"] = progress;
    // A record for the earlier episode is not enough by itself; its Completed flag has to be set.
    // The profile shares the record, so setting the flag afterwards takes effect at once.
    EXPECT_FALSE(next.IsEpisodeOpen(User));
    progress->Completed = true;
    EXPECT_TRUE(next.IsEpisodeOpen(User));
}

TEST_F(Episode, ABrokenGraphNeverHangs)
{
    // Makes the road back a ring, one to three to two to one, that never meets the entry. The
    // search has to end all the same, and no level is then highlighted.
    Graph.FindNode<LevelNode>("one")->Prev = "three";
    EXPECT_THAT(States(), testing::Not(testing::HasSubstr("uh")));

    Graph.FindNode<LevelNode>("three")->Next = {"one"};
    // A ring along Next is treated differently from one along Prev: working out the states fails
    // with a message instead of returning a table.
    EXPECT_NE(FailureOf([&] { States(); }), "");

    // Without an entry no level is reached, and so none needs the exit to tell the main branch.
    Graph.RemoveNode(Graph.FindNode("in"));
    EXPECT_EQ(Graph.FindNode("in"), nullptr);
    // Only the nodes that do not depend on the walk still have a state. The exit is in the list
    // but is not reached.
    EXPECT_EQ(States(), "chest: moon:v ");
    Graph.RemoveNode(Graph.FindNode("out"));
    EXPECT_EQ(States(), "chest: moon:v ");
    // With no exit in the graph the answer is a plain false, not an error.
    EXPECT_FALSE(Graph.IsEpisodeCompleteReal(User));
}

TEST_F(Episode, UnwrappingAgainKeepsTheNodesRecords)
{
    const auto level = Graph.GetConfig()->TryFind<GameEngine::LevelNodeConfig>("two");
    EXPECT_EQ(level->NodeGuid(), (GameEngine::NodeGuid{"episode", "two"}));
    EXPECT_EQ(level->Prev, "one");
    // Compares the pointers, not the contents: a second call must hand back the same record, since
    // others may still hold the one they got earlier.
    EXPECT_EQ(Graph.GetConfig()->TryFind("two"), level);
}

// The episode's table holds each node once: two nodes under one GUID, or an empty entry, make the build fail.
TEST_F(Episode, TwoNodesUnderOneGuidOrAnEmptyEntryFailTheBuild)
{
    for (const char* nodes :
         {"[{type: DecorNode, GUID: moon}, {type: LevelNode, GUID: moon}]", "[{type: DecorNode, GUID: moon}, ~]"})
    {
        SCOPED_TRACE(nodes);
        // Making the graph accepts both lists; the failure comes only when the configuration is
        // built from them. In the first list the GUID is shared by nodes of different kinds, which
        // does not excuse it.
        auto& graph = Make<MapTreeGraph>(std::string("AssetGuid: episode\nNodes: ") + nodes);
        EXPECT_NE(FailureOf([&] { graph.GetConfig(); }), "");
    }
}

TEST_F(Episode, TheRoadsAndAChestsLevelsAreTheRecordsOwnLists)
{
    // The configuration is taken once, before the edits, and not asked for again. The changes
    // below can thus reach the records only because node and record share one list.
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
    // Neither result is a finished copy. The first reads the graph's node list and the second the
    // configuration's table, each at the time it is walked.
    const auto levels = Graph.GetNodes<LevelNode>();
    const auto configured = config->Levels();
    const auto late = std::make_shared<LevelNode>();
    late->GUID = "late";
    Graph.AddNode(0, late);
    Graph.RemoveNode(Graph.FindNode("side"));
    // A place past either end is refused and changes nothing.
    for (const int place : {-1, static_cast<int>(Graph.Nodes.size()) + 1})
        EXPECT_THROW(Graph.AddNode(place, std::make_shared<LevelNode>()), Utility::ArgumentOutOfRangeException);
    // The configuration's table is changed separately from the graph's list. GetConfig is not
    // called again, so "late" does not appear among the records, nor "four" among the nodes.
    const auto four = std::make_shared<GameEngine::LevelNodeConfig>();
    config->Nodes.Add("four", four);
    config->Nodes.Remove("side");

    std::vector<std::string> listed;
    for (const LevelNode* level : levels)
        listed.push_back(level->GUID);
    EXPECT_THAT(listed, testing::ElementsAre("late", "one", "two", "three"));
    const auto level = [&](const char* guid) { return config->TryFind<GameEngine::LevelNodeConfig>(guid); };
    // Removing side leaves the order of the others as it was, and the added record comes last.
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
    // Builds again into the same records, so exit, level and gate, taken before, show the outcome:
    // the emptied Exit and Prev leave the old names in place, while the gate's Prev is cleared.
    Graph.GetConfig();
    EXPECT_EQ(exit->Exit, "three");
    EXPECT_EQ(level->Prev, "one");
    EXPECT_EQ(gate->Prev, std::nullopt);
}

// Of two entries or exits the first listed is the one the map starts from and ends at.
TEST_F(Episode, TheFirstEntryAndTheFirstExitAreTheOnesUsed)
{
    const auto& twice = Make<MapTreeGraph>(R"(
AssetGuid: episode
Nodes:
  - {type: EntryNode, GUID: in, Entries: [one]}
  - {type: EntryNode, GUID: in2, Entries: [two]}
  - {type: LevelNode, GUID: one, Prev: in, Next: [out]}
  - {type: LevelNode, GUID: two, Prev: in2, Next: [out]}
  - {type: ExitNode, GUID: out, Exit: one}
  - {type: ExitNode, GUID: out2, Exit: two}
)");
    EXPECT_EQ(twice.EntryNode()->GUID, "in");
    EXPECT_EQ(twice.ExitNode()->GUID, "out");
    MapTreeGraph::NodeStates states;
    twice.GetNodeStates(User, states);
    std::vector<std::string> reached;
    for (const auto& [node, state] : states)
        reached.push_back(node->GUID);
    // Only what the first entry leads to has a state. Level two leads to the exit, but nothing
    // reached leads to two, so it is missing together with in2 and out2.
    EXPECT_THAT(reached, testing::ElementsAre("in", "one", "out"));
}

// The designer's check writes one line for each problem it finds, and says whether it found any.
TEST_F(Episode, TheCheckReportsEachProblemOnALineOfItsOwn)
{
    // The building blocks are free of problems when joined, so each case below adds or leaves out
    // just what it is about. The trailing comma lets a further node follow.
    const std::string ends = "{type: EntryNode, GUID: in, Entries: [a]}, {type: ExitNode, GUID: out, Exit: a}, ";
    const std::string level = "{type: LevelNode, GUID: a, Prev: in, LevelConfig: levels/lane-1, Next: [out]}";
    // Left open after LevelNodes: each case supplies the list and the closing brace.
    const std::string chest = ", {type: SupportPlaceNode, GUID: s, HintNode: a, KeysCount: 2, LevelNodes: ";
    // Each case pairs a node list with one piece of text per expected line, in order. The keys are
    // compared with the number of listed levels, repeats included: with KeysCount 2, level a
    // listed twice is fine, while a listed once gives one problem. The text "ull" matches null
    // with either a small or a capital first letter.
    const std::pair<std::string, std::vector<std::string>> cases[] = {
        {ends + level, {}},
        {ends + level + chest + "[[a, 1, 1], [a, 1, 1]]}", {}},
        {level, {"entry", "exit"}},
        {ends + level + ", ~", {"ull"}},
        {ends + "{type: LevelNode, GUID: a}", {"a", "a"}},
        {"{type: EntryNode, GUID: in, Entries: [a]}, {type: ExitNode, GUID: out}, " + level, {"out"}},
        {ends + level + ", {type: EpisodeLinkNode, GUID: g}", {"g", "g", "g"}},
        {ends + level +
             ", {type: EpisodeLinkNode, GUID: g, Prev: a, EpisodeLink: episodes/shattered-lane, "
             "LinkViewTemplate: map/gates/back}",
         {}},
        {ends + level + ", {type: SupportPlaceNode, GUID: s, KeysCount: 2, LevelNodes: [[a, 1, 1]]}", {"s", "s"}},
        {ends + level + chest + "[[a, 1, 1]]}", {"s"}}};

    for (const auto& [nodes, problems] : cases)
    {
        SCOPED_TRACE(nodes);
        auto& graph = Make<MapTreeGraph>("Nodes: [" + nodes + "]");
        std::string report;
        // True means that problems were found, not that the graph is valid.
        EXPECT_EQ(graph.Validate(report), !problems.empty());
        std::vector<std::string> lines;
        std::istringstream text(report);
        for (std::string line; std::getline(text, line);)
            lines.push_back(line);
        // Stops this test on a mismatch, because the loop below uses the line number as an index
        // into problems.
        ASSERT_EQ(lines.size(), problems.size()) << report;
        for (std::size_t i = 0; i < lines.size(); ++i)
            EXPECT_THAT(lines[i], testing::HasSubstr(problems[i]));
    }
}

// A name that no node has is looked for again next time, so a node added later is found.
TEST_F(Episode, ANodeThatWasMissingIsFoundOnceItIsThere)
{
    BaseNode* node = nullptr;
    // An empty name and no name at all are simply not found, like an unknown one, and the pointer
    // passed in stays null.
    EXPECT_FALSE(Graph.TryFindNode(std::string(), node));
    EXPECT_FALSE(Graph.TryFindNode(std::nullopt, node));
    EXPECT_FALSE(Graph.TryFindNode("late", node));
    EXPECT_EQ(node, nullptr);
    const auto late = std::make_shared<DecorNode>();
    late->GUID = "late";
    // Added straight to the list and not through AddNode, so the graph is not told of the change.
    // The lookup succeeds only because the earlier miss was not remembered.
    Graph.Nodes.push_back(late);
    EXPECT_EQ(Graph.FindNode("late"), late.get());
    // Once found, a name stays with its node until the list is changed through the graph.
    late->GUID = "renamed";
    // The answer comes from the remembered name and not from the node's present GUID, so changing
    // a GUID after a lookup does not show by itself.
    EXPECT_EQ(Graph.FindNode("late"), late.get());
}
}
}
