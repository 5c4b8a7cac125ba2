#include "model/battle/core/DeterministicRandom.h"
#include "model/battle/enemies/Level.h"
#include "model/battle/scripting/TaskConfig.h"
#include "model/battle/scripting/TaskFilterConfig.h"
#include "model/battle/shapes/ResourceCollection.h"
#include "model/battle/shapes/ShapeGeneratorRule.h"
#include "model/battle/shapes/ShapeGeneratorRuleConfig.h"
#include "tests/model/battle/BoardTest.h"

namespace GameEngine
{
namespace
{
using enum MatchingChainState;
using Chains = BoardTest;

const Bot::Path BottomRow{{0, 0}, {2, 0}};

TEST_F(Chains, AnnounceTheirStatesInOrder)
{
    Start({"gby", "rrr"});
    Play(BottomRow);

    EXPECT_EQ(Picture(), (Rows{"ppp", "gby"}));
    const std::vector states{
        Begin,           CountMatching, DestroyMatchStart,     DestroyMatchEnd,     FallShapesStart, FallShapesEnd,
        FallShapesStart, FallShapesEnd, ProcessResourcesStart, ProcessResourcesEnd, Complete};
    ASSERT_EQ(chain.size(), states.size());
    for (int index = 0; index < std::ssize(states); ++index)
    {
        EXPECT_EQ(chain[index].State, states[index]);
        EXPECT_EQ(chain[index].ChainQueueIndex, index);
        EXPECT_EQ(chain[index].HaveChanges, index != 7);
    }

    // Crates that come in above the holes cannot fall into them, and still make a fall that changed the board: the
    // next fall finds nothing to do.
    Start({"rrX", "rXX"});
    board().AddShapeToGenerator(setup.Pieces.at('#'));
    board().AddShapeToGenerator(setup.Pieces.at('#'));
    chain.clear();
    Play({{0, 0}, {0, 1}, {1, 1}});
    EXPECT_EQ(Picture(), (Rows{"##X", ".XX"}));
    ASSERT_GT(chain.size(), 8u);
    for (int index = 4; index <= 8; ++index)
        EXPECT_EQ(std::pair(chain[index].State, chain[index].HaveChanges), std::pair(states[index], index != 7));
}

TEST_F(Chains, PiecesFallSlideAndStack)
{
    Start({"gXb", "yry", "rbr"});
    Play({{0, 0}, {1, 1}, {2, 0}});
    EXPECT_EQ(Picture(), (Rows{"pXp", "gpb", "yby"})) << "the cell under the block is filled from the right";
    EXPECT_EQ(At({1, 1}).StartArgs.SpawnOffset, 0);
    EXPECT_EQ(At({2, 2}).StartArgs.SpawnOffset, 1);
    EXPECT_EQ(At({2, 2}).StartArgs.Index, 4);

    Start({"XXX", "rrr"});
    Play(BottomRow);
    EXPECT_EQ(Picture(), (Rows{"XXX", "..."}));

    setup.Lay({"grg", "rbr"});
    setup.PutWall({1, 1}, {1, 2});
    Start();
    Play({{0, 0}, {1, 1}, {2, 0}});
    EXPECT_EQ(Picture(), (Rows{"ppp", "gbg"})) << "a wall on the board's edge does not keep refills out";

    Start({"gXb", "XrX", "rXr"});
    Play({{0, 0}, {1, 1}, {2, 0}});
    EXPECT_EQ(Picture(), (Rows{"pXp", "XpX", "gXb"})) << "a search that has drifted right looks up and left first";
}

TEST_F(Chains, CargoIsPulledDownFirstAndLeavesAtTheBottom)
{
    setup.Pieces['v']->ResourceValue = {ResourceId(5), 10};
    Start({"gbyv", "rrrX"});
    float total = 0;
    core().EventBus->Subscribe<Board::ResourceEvent>([&](IEventSender*, const auto& args) { total = args.Total; });
    Play(BottomRow);
    EXPECT_EQ(Picture(), (Rows{"pppp", "gbyX"}));
    EXPECT_EQ(total, 13);

    // Pulled down sideways into the first hole, it leaves in the fall that it ended, and a second fall fills its
    // cell. Each piece's events carry the state of the chain they belong to.
    Start({"gbg", "yvb", "rrr"});
    core().EventBus->Subscribe<Board::ResourceEvent>([&](IEventSender*, const auto& args) { total = args.Total; });
    std::vector<int> destroyedAt;
    for (const int2 pos : {int2(0, 0), int2(1, 1)})
        At(pos).Event.Subscribe(this, [&](Shape&, const Shape::ShapeEventArgs& args) {
            if (dynamic_cast<const Shape::ShapeDestroyedEventArgs*>(&args))
                destroyedAt.push_back(args.Index);
        });
    Play(BottomRow);
    EXPECT_EQ(Picture(), (Rows{"ppp", "gpg", "ybb"}));
    EXPECT_EQ(total, 13);
    EXPECT_EQ(destroyedAt, (std::vector{2, 5})) << "matched, then at the end of the first fall";
    const std::pair<int2, std::pair<int, int>> refills[] = {{{1, 1}, {4, 0}}, {{1, 2}, {4, 1}}, {{0, 2}, {6, 0}}};
    for (const auto& [pos, started] : refills)
        EXPECT_EQ(std::pair(At(pos).StartArgs.Index, At(pos).StartArgs.SpawnOffset), started) << pos.x << pos.y;

    // One that stood at the bottom before the chain leaves in its first fall.
    Start({"gbyg", "rrrv"});
    core().EventBus->Subscribe<Board::ResourceEvent>([&](IEventSender*, const auto& args) { total = args.Total; });
    destroyedAt.clear();
    At({3, 0}).Event.Subscribe(this, [&](Shape&, const Shape::ShapeEventArgs& args) {
        if (dynamic_cast<const Shape::ShapeDestroyedEventArgs*>(&args))
            destroyedAt.push_back(args.Index);
    });
    Play(BottomRow);
    EXPECT_EQ(Picture(), (Rows{"pppp", "gbyg"}));
    EXPECT_EQ(total, 13);
    EXPECT_EQ(destroyedAt, std::vector{5});

    // The cell that a piece is pulled out of is filled in the same fall, though no hole lies under it.
    Start({"rgb", "rvy", "rbg"});
    Play({{0, 0}, {0, 2}});
    EXPECT_EQ(Picture(), (Rows{"ppb", "pgy", "pbg"}));
    EXPECT_EQ(At({1, 2}).StartArgs.Index, 4);

    // A fall in which nothing moved but cargo left the board calls for another, which fills its cell.
    Start({"gggXg", "XXXXb", "rrrXv"});
    Play(BottomRow);
    EXPECT_EQ(Picture(), (Rows{"gggXp", "XXXXg", "...Xb"}));

    // Walls under cargo and round its sides hold it, straight down and sideways alike.
    setup.Lay({"gvb", "rrr"});
    setup.PutWall({1, 0}, {1, 1});
    setup.PutWall({0, 1}, {1, 1});
    setup.PutWall({1, 1}, {2, 1});
    Start();
    Play(BottomRow);
    EXPECT_EQ(Picture(), (Rows{"pvp", "gbp"}));
}

TEST_F(Chains, AreStartedOnlyByThePathAndByBlasts)
{
    // A bomb worn down by a near action, and a converter caught in a blast, go without doing what they do.
    setup.Pieces['H']->IgnoreNearActions = false;
    Start({"gbHg", "rrrb"});
    Play(BottomRow);
    EXPECT_EQ(Picture(), (Rows{"pppg", "gbpb"}));

    Start({"gbyg", "rHrC"});
    Play(BottomRow);
    EXPECT_EQ(Picture(), (Rows{"pppp", "gbyg"}));
}

TEST_F(Chains, ABlastTakesItsPiecesBeforeTheNearActionsCanHitThem)
{
    // The path passes the crate twice before the bomb's row takes it in, and the blast clears only one of the two near
    // marks. The blast still takes the crate whole, without a hit first.
    Start({"gbg", "r#H", "rrr"});
    std::vector<std::string> events;
    At({1, 1}).Event.Subscribe(this, [&](Shape&, const Shape::ShapeEventArgs& args) {
        if (dynamic_cast<const Shape::ShapeDamageEventArgs*>(&args))
            events.emplace_back("damaged");
        if (const auto* destroyed = dynamic_cast<const Shape::ShapeDestroyedEventArgs*>(&args))
            events.push_back(destroyed->DestroySource == Shape::ShapeDestroySource::Explode ? "exploded" : "other");
    });
    const Bot::Path path{{0, 1}, {0, 0}, {1, 0}, {2, 0}, {2, 1}};
    Draw(path);
    ASSERT_EQ(Marks(), (Rows{"...", "mxm", "mmm"}));
    battle->Release();
    EXPECT_EQ(events, std::vector<std::string>{"exploded"});
    EXPECT_EQ(Picture(), (Rows{"ppp", "ppp", "gbg"}));
}

TEST_F(Chains, ABombSetOffByAnotherTakesItsRotatedAreaWithIt)
{
    const auto blasts = std::make_shared<DestroyTypeFilterConfig>();
    blasts->DestroyTypeMask = DestroyType::Explode;
    blasts->Comprasion = LabelComprasion::Any;
    const auto exploded = std::make_shared<DestoryTaskConfig>();
    exploded->Amount = 4;
    exploded->RequiredFilters = {blasts};
    const auto matches = std::make_shared<MatchingCountTaskConfig>();
    matches->Amount = 1;
    setup.Level->TaskConfigs = {exploded, matches};
    Start({"gybg", "ybgy", "gbyb", "rHrH"});
    std::string destroyed;
    core().EventBus->Subscribe<DestroyedEvent>([&](IEventSender*, const DestroyedEventArgs& args) {
        destroyed += args.DestroyType == DestroyType::Matching ? 'm' : 'x';
    });
    std::map<char, float> yield;
    int pathLength = 0;
    float strengthBefore = 0;
    ship().CurrentStrength = 10;
    core().EventBus->Subscribe<Board::ResourceEvent>([&](IEventSender*, const Board::ResourceEventArgs& args) {
        for (const auto& [id, value] : *args.Resources)
            yield[static_cast<char>(id.Id)] = value.Amount;
        pathLength = args.Resources->MatchPathLength;
        strengthBefore = ship().CurrentStrength;
    });
    std::vector<GameResultType> results;
    core().EventBus->Subscribe<GameResultEvent>(
        [&](IEventSender*, const GameResultEventArgs& args) { results.push_back(args.GameResultType); });

    Play({{0, 0}, {2, 0}});
    EXPECT_EQ(Picture(), (Rows{"pppp", "gybp", "ybgp", "gbyp"}));
    EXPECT_EQ(destroyed, "mmmxxxx");
    EXPECT_EQ(yield, (std::map<char, float>{{'b', 1}, {'g', 1}, {'r', 4}, {'y', 1}}));
    EXPECT_EQ(pathLength, 3);
    EXPECT_EQ(strengthBefore, 10) << "the yield is announced before the ship takes it";
    EXPECT_GT(ship().CurrentStrength, 10);
    for (const Cell* cell : board().Field.FullCellsBottom())
        EXPECT_FALSE(ModifierExtensions::Contains<ExplodeModifier>(cell->Modifiers)) << cell->ToString();
    battle->Tick();
    EXPECT_EQ(results, std::vector{GameResultType::Win}) << "one chain ends both tasks, and wins once";
    EXPECT_THAT(logged, IsEmpty());
}

TEST_F(Chains, ANeighbourLosesOnePointForEachPathAndKeepsNoMarkForTheNext)
{
    setup.Pieces['#']->VisualIds = {VisualId('1'), VisualId('2')};
    Start({"gbgbg", "r#byy", "rrbyb"});
    Shape& crate = At({1, 1});
    bool destroyed = false;
    // Pieces go back to a pool that outlives the test, so the listener must go before the flag does.
    const auto listener =
        crate.BaseEntityEvent.Subscribe([&](BaseEntity&, const BaseEntity::BaseEntityEventArgs& args) {
            destroyed |= args.EventType == BaseEntity::BaseEventType::Destroyed;
        });
    const auto nearMarks = [&] {
        return std::ranges::count_if(crate.Modifiers, [](const auto& mark) { return NearMatchModifier::Is(*mark); });
    };

    Play({{0, 1}, {0, 0}, {1, 0}});
    EXPECT_EQ(crate.CurrentHealth, 1) << "two cells of one path touch it, and it pays once";
    EXPECT_EQ(crate.VisualId(), VisualId('1'));
    EXPECT_EQ(nearMarks(), 0) << "a spare mark would cost a point in the next chain";

    // A path that does not come near it leaves it as it was.
    Play({{4, 1}, {3, 1}, {3, 0}});
    EXPECT_FALSE(destroyed);
    EXPECT_EQ(crate.CurrentHealth, 1);
    crate.BaseEntityEvent.Unsubscribe(listener);
}

TEST_F(Chains, AWallTakesTheBlowForThePieceBehindIt)
{
    setup.Lay({"#o#", "rrr"});
    setup.PutWall({1, 0}, {1, 1}, '-');
    Start();
    Play(BottomRow);
    EXPECT_EQ(board().Field.ShapeAtFull({3, 2}), nullptr);
    EXPECT_EQ(Picture(), (Rows{"#p#", "opp"}));
    EXPECT_EQ(At({0, 1}).CurrentHealth, 1);
}

TEST_F(Chains, TheMoveSearchTakesDiagonalsUnlessWallsCloseThem)
{
    struct Case
    {
        const char* Name;
        std::vector<std::pair<int2, int2>> Walls;
        bool HasMove;
    };
    const Case cases[] = {
        {"no walls", {}, true},
        {"a corner round the start", {{{0, 0}, {0, 1}}, {{0, 0}, {1, 0}}}, false},
        {"a corner round the side cell", {{{0, 0}, {1, 0}}, {{1, 0}, {1, 1}}}, true},
        {"a straight wall across the second step", {{{1, 1}, {1, 2}}, {{2, 1}, {2, 2}}}, false},
    };
    for (const Case& each : cases)
    {
        // The only three reds in a row lie on the diagonal.
        setup.Lay({"gbr", "yrg", "rpb"});
        for (const auto& [first, second] : each.Walls)
            setup.PutWall(first, second);
        Start();
        EXPECT_EQ(board().IsHaveAnyMove(), each.HasMove) << each.Name;
        EXPECT_THAT(path(), IsEmpty()) << each.Name;
    }
}

TEST_F(Chains, TheMoveSearchDragsAPieceUnseenAndPutsItBack)
{
    const Rows laid{"gby", "Mrr"};
    Start(laid);
    int moves = 0;
    At({0, 0}).Event.Subscribe(this, [&](Shape&, const Shape::ShapeEventArgs& args) {
        moves += dynamic_cast<const Shape::MoveEventArgs*>(&args) != nullptr;
    });
    EXPECT_TRUE(board().IsHaveAnyMove());
    EXPECT_EQ(moves, 0);
    EXPECT_EQ(Picture(), laid);
    EXPECT_EQ(Marks(), Rows(2, "..."));
}

TEST_F(Chains, AStuckBoardIsShuffledUntilItHasAMove)
{
    for (const char colour : {'r', 'g', 'b', 'y'})
        setup.Pieces[colour]->CanBeShuffled = true;
    setup.Lay({"gbgb", "ryry", "gbgb", "ryry"});
    battle.emplace(setup, 1);
    core().EventBus->Subscribe<MatchingChainEvent>([this](IEventSender*, const auto& args) { chain.push_back(args); });
    std::vector<bool> forced;
    core().EventBus->Subscribe<BaseEntity::CreatedEvent<Shape>>([&](IEventSender*, const auto& created) {
        created.Entity->Event.Subscribe(this, [&](Shape&, const Shape::ShapeEventArgs& args) {
            if (const auto* move = dynamic_cast<const Shape::MoveEventArgs*>(&args))
                forced.push_back(move->ForceMove);
        });
    });
    battle->Start();
    EXPECT_TRUE(board().IsHaveAnyMove());
    // No chain state follows the shuffle that the battle's start makes, so the pieces show their places at once.
    EXPECT_EQ(forced, std::vector<bool>(16, true));

    forced.clear();
    board().ShuffleChain(true);
    EXPECT_EQ(chain.size(), 4u);
    EXPECT_EQ(core().MoveCount, 0);
    EXPECT_EQ(forced, std::vector<bool>(16, false));

    forced.clear();
    board().Shuffle(false, true);
    EXPECT_EQ(forced, std::vector<bool>(16, true)) << "each piece shows its new place once, at once";
}

TEST_F(Chains, AHopelessShuffleIsFatalOnlyWithTheHook)
{
    const auto playTheLastMove = [&] {
        Start({"XXX", "rrr"});
        Play(BottomRow);
    };
    playTheLastMove();
    EXPECT_EQ(chain.rbegin()[1].State, ShuffleEnd);

    GameEngineException::ThrowAsCrytical = [](const GameEngineException& failure) { throw failure; };
    EXPECT_THAT(playTheLastMove, ThrowsMessage<GameEngineException>("Shuffle failed more than 10 times"));
    EXPECT_EQ(chain.back().State, ShuffleStart);

    // A hook that lets the game go on is told once, and the pieces then show where the last attempt left them.
    std::vector<std::string> told;
    GameEngineException::ThrowAsCrytical = [&](const GameEngineException& failure) { told.push_back(failure.what()); };
    playTheLastMove();
    EXPECT_THAT(told, ElementsAre("Shuffle failed more than 10 times"));
    EXPECT_EQ(chain.rbegin()[1].State, ShuffleEnd);
    EXPECT_EQ(chain.back().State, Complete);

    for (const char colour : {'r', 'g', 'b'})
        setup.Pieces[colour]->CanBeShuffled = true;
    Start({"rgb"});
    int moves = 0;
    for (const Cell* cell : board().Field.MainCellsBottom())
        cell->Shape->Event.Subscribe(this, [&](Shape&, const Shape::ShapeEventArgs& args) {
            moves += dynamic_cast<const Shape::MoveEventArgs*>(&args) != nullptr;
        });
    EXPECT_EQ(told.size(), 2u) << "a board without a move at the start is told of in the same way";
    told.clear();
    core().Random->Load(5);
    std::string dealt = Picture()[0];
    board().Shuffle(true, false);
    EXPECT_EQ(told.size(), 1u);
    EXPECT_EQ(moves, 3);

    // Ten attempts in all, each swapping every piece in turn with one drawn from all of them.
    const ScopedRandom twin;
    twin->Load(5);
    for (int attempt = 0; attempt < 10; ++attempt)
        for (int index = 0; index < 3; ++index)
            std::swap(dealt[index], dealt[twin->IntRange(3)]);
    EXPECT_EQ(Picture(), Rows{dealt});
    EXPECT_EQ(core().Random->Int(), twin->Int());
}

TEST_F(Chains, AColumnTooTallToRefillFailsClearly)
{
    // Each empty cell above the lowest adds a step to its search for a piece; a hundred steps are allowed.
    for (const int height : {101, 102})
    {
        Start(Rows(height, "r"));
        const auto playTheColumn = [&] { Play({{0, 0}, {0, height - 1}}); };
        if (height == 101)
            EXPECT_NO_THROW(playTheColumn());
        else
            EXPECT_THAT(playTheColumn,
                        ThrowsMessage<GameEngineException>(
                            "[ApplyMatch] Fail! Entity Board (X=1 Y=102) | Recursion depth 101 exeeded"));
    }
}

TEST_F(Chains, TheMoveLimitCountsOnlyValidPaths)
{
    setup.Level->MovesLimit = 2;
    Start({"ppp"});
    Play(BottomRow);
    Play({{0, 0}, {1, 0}});
    battle->Tick();
    EXPECT_FALSE(core().GameEnded);

    Play(BottomRow);
    battle->Tick();
    EXPECT_TRUE(core().GameEnded);
    EXPECT_THAT([&] { board().ApplyMatch(); },
                ThrowsMessage<GameEngineException>(HasSubstr("Match attempt when game ended")));
}

TEST_F(Chains, GeneratorRulesQueueTheirPieceForTheSameRefill)
{
    using enum ShapeGeneratorOperationMode;
    struct Case
    {
        ShapeGeneratorOperationMode Mode;
        BoolComprasion Comprasion;
        int Limit;
        // For each of six moves, how many pieces the rule sent. Its tasks ask for one match and for two.
        std::string Sent;
    };
    const Case cases[] = {
        {DoNotReset, BoolComprasion::AnyTrue, -1, "110000"},  {ResetSingle, BoolComprasion::AnyTrue, -1, "121212"},
        {ResetExcept, BoolComprasion::AnyTrue, -1, "101101"}, {ResetAll, BoolComprasion::AllTrue, -1, "010101"},
        {ResetAll, BoolComprasion::AllTrue, 2, "010100"},     {ResetSingle, BoolComprasion::AnyTrue, 1, "100000"},
        {ResetAll, BoolComprasion::AnyTrue, 0, "000000"},     {ResetSingle, BoolComprasion::AnyTrue, -2, "121212"},
    };
    setup.AddPiece('!', 'p');
    for (const Case& each : cases)
    {
        const auto rule = std::make_shared<ShapeGeneratorRuleConfig>(
            ShapeGeneratorRuleConfig{setup.Pieces['!'], each.Limit, each.Mode, each.Comprasion});
        for (const int matches : {1, 2})
        {
            const auto task = std::make_shared<MatchingCountTaskConfig>();
            task->Amount = matches;
            rule->TaskConfigs.push_back(task);
        }
        setup.Level->ShapeGeneratorRuleConfigs = {rule};
        Start({"ppp"});

        std::string sent;
        while (sent.size() < each.Sent.size())
        {
            Play(BottomRow);
            battle->Tick();
            sent += std::to_string(std::ranges::count(Picture()[0], '!'));
        }
        EXPECT_EQ(sent, each.Sent) << Utility::EnumName(each.Mode) << " up to " << each.Limit;
    }
}

TEST_F(Chains, GeneratorRulesHearOnlyTheirOwnTasksAndQueueInTurn)
{
    const auto rule = [&](char piece, BoolComprasion comprasion, int matches) {
        setup.AddPiece(piece, 'p');
        const auto task = std::make_shared<MatchingCountTaskConfig>();
        task->Amount = matches;
        return std::make_shared<ShapeGeneratorRuleConfig>(ShapeGeneratorRuleConfig{
            setup.Pieces[piece], -1, ShapeGeneratorOperationMode::ResetAll, comprasion, {task}});
    };
    // Each takes its piece in the order in which it listens. The last would hold at any completion while its own task
    // runs, so it must not take the others' tasks, or the level's, for its own.
    setup.Level->ShapeGeneratorRuleConfigs = {rule('!', BoolComprasion::AnyTrue, 1),
                                              rule('?', BoolComprasion::AnyTrue, 1),
                                              rule('~', BoolComprasion::AnyFalse, 5)};
    const auto levelTask = std::make_shared<MatchingCountTaskConfig>();
    levelTask->Amount = 1;
    setup.Level->TaskConfigs.push_back(levelTask);
    Start({"ppp"});
    // Asking a rule for the watch that it already keeps changes nothing.
    core().Level->ShapeGeneratorRules[0]->DoSubAction(Utility::SubAction::Subscribe);

    for (int move = 0; move < 2; ++move)
    {
        Play(BottomRow);
        EXPECT_EQ(Picture(), Rows{"!?p"}) << move;
        battle->Tick();
    }
}

TEST_F(Chains, GeneratorRulesStopTheirTasksWhenTheyStop)
{
    setup.AddPiece('!', 'p');
    // At its limit a rule stops at once; without one it stops with the battle.
    for (const int limit : {0, -1})
    {
        const auto rule = std::make_shared<ShapeGeneratorRuleConfig>(ShapeGeneratorRuleConfig{
            setup.Pieces['!'], limit, ShapeGeneratorOperationMode::ResetAll, BoolComprasion::AnyTrue});
        for (const int matches : {1, 5})
        {
            const auto task = std::make_shared<MatchingCountTaskConfig>();
            task->Amount = matches;
            rule->TaskConfigs.push_back(task);
        }
        setup.Level->ShapeGeneratorRuleConfigs = {rule};
        setup.Lay({"ppp"});
        battle.emplace(setup, 1);
        std::vector<GameTask*> hidden;
        core().EventBus->Subscribe<BaseEntity::CreatedEvent<GameTask>>([&](IEventSender*, const auto& created) {
            if (created.Entity->Hidden)
                hidden.push_back(created.Entity);
        });
        battle->Start();
        ASSERT_EQ(hidden.size(), 2u);

        Play(BottomRow);
        battle->Tick();
        if (limit < 0)
        {
            EXPECT_TRUE(hidden[1]->Started);
            core().SetGameResult(GameResultType::Defeat);
            battle->Tick();
        }
        EXPECT_THAT(hidden, testing::Each(testing::Field(&GameTask::Started, false))) << limit;
    }
}
}
}
