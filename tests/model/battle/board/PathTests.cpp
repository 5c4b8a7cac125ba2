/*
 * Draws paths over small boards as a finger would and checks what the board makes of them: the
 * cells taken, the colours stored for matching, the marks on pieces, the pieces dragged along and
 * the events published. A test changes the setup first, then starts the board, then feeds touches
 * through Draw or the pointer calls, and ends the path by cancelling or releasing it. Draw carries
 * on with a path already in progress, so a test that wants a fresh one must cancel first.
 */
#include "model/battle/board/MatchingRules.h"
#include "model/battle/shapes/Modifiers.h"
#include "tests/model/battle/BoardTest.h"

namespace GameEngine
{
namespace
{
using Bot::Path;
using Bot::SampleBattle;
using Paths = BoardTest;

TEST_F(Paths, FollowTheMatchingRules)
{
    // Touched holds the cells that the finger enters, Drawn the path that must come of it. They
    // differ wherever the board fills in, refuses or takes back cells.
    struct Case
    {
        const char* Name;
        Path Touched;
        Path Drawn;
    };
    const Case cases[] = {
        {"a crate starts nothing", {{3, 1}}, {}},
        {"the same cell again", {{0, 0}, {0, 0}}, {{0, 0}}},
        {"a straight swipe is filled in", {{0, 0}, {3, 0}}, {{0, 0}, {1, 0}, {2, 0}, {3, 0}}},
        {"so is a diagonal one", {{0, 0}, {2, 2}}, {{0, 0}, {1, 1}, {2, 2}}},
        {"but not a knight's jump", {{0, 0}, {1, 2}}, {{0, 0}}},
        {"filling stops at a wrong colour", {{0, 0}, {0, 3}}, {{0, 0}, {0, 1}}},
        {"swiping back unwinds", {{0, 0}, {3, 0}, {1, 0}}, {{0, 0}, {1, 0}}},
        {"a swipe across the cell before the end unwinds, then turns",
         {{1, 0}, {1, 1}, {2, 2}, {0, 0}},
         {{1, 0}, {1, 1}, {0, 0}}},
        {"no cell twice", {{0, 0}, {1, 0}, {1, 1}, {0, 0}}, {{0, 0}, {1, 0}, {1, 1}}},
        {"a wall", {{2, 2}, {3, 2}}, {{2, 2}}},
        {"a wildcard changes colour", {{1, 1}, {1, 2}, {0, 2}}, {{1, 1}, {1, 2}, {0, 2}}},
    };
    // The first string is the top row, so the crate in "rrg#" is at (3, 1) and the wildcard at (1,
    // 2). In the turning case the path ends at (2, 2) when (0, 0) is touched. The line between
    // them crosses (1, 1), the cell before the end, so (2, 2) is given up first and (0, 0) is then
    // added after (1, 1).
    setup.Lay({"rggg", "g*rr", "rrg#", "rrrr"});
    setup.PutWall({2, 2}, {3, 2});
    Start();
    for (const Case& each : cases)
    {
        Draw(each.Touched);
        EXPECT_EQ(path(), each.Drawn) << each.Name;
        // Without this the next case would continue the present path instead of starting its own.
        board().CancelMathc();
    }
}

TEST_F(Paths, AWildcardCanKeepTheStoredColour)
{
    *setup.Common->BoardCommodConfig->MatchRules.back() = {
        .CanContinueIntoStoredId = true, .MatchId = SampleBattle::Kind('*'), .ListType = ListType::Whitelist};
    Start({"..g", "r*r"});

    // The wildcard's whitelist is empty, so only the stored red may follow: green at (2, 1) is
    // refused and red at (2, 0) is taken.
    Draw({{0, 0}, {1, 0}, {2, 1}, {2, 0}});
    EXPECT_EQ(path(), (Path{{0, 0}, {1, 0}, {2, 0}}));
    // Two ids for three cells, because the wildcard stores none.
    EXPECT_EQ(board().MatchPath->StoredMatchIds().size(), 2u);

    // Steps back from (2, 0) to the wildcard, which takes the second red off the stack.
    Draw({{1, 0}});
    EXPECT_THAT(board().MatchPath->StoredMatchIds(), ElementsAre(SampleBattle::Kind('r')));
    EXPECT_EQ(board().MatchPath->CurrentMatchId(), SampleBattle::Kind('*'));
    // The stored colour may follow even where the list forbids it.
    const MatchRule strict{
        .CanContinueIntoStoredId = true, .ListType = ListType::Blacklist, .ContinueList = {SampleBattle::Kind('r')}};
    EXPECT_TRUE(strict.CanContine(SampleBattle::Kind('r'), *board().MatchPath));
    // With no stored colour to appeal to, the blacklist decides.
    EXPECT_FALSE(strict.CanContine(SampleBattle::Kind('r'), MatchId()));
    EXPECT_FALSE((MatchRule{.ListType = ListType::Blacklist, .ContinueList = {SampleBattle::Kind('r')}}.CanContine(
        SampleBattle::Kind('r'), *board().MatchPath)))
        << "unless the rule says so";

    // Taking the end's kind back leaves that of the cell before it, and a start has none before it.
    board().MatchPath->PopMatchId();
    EXPECT_EQ(board().MatchPath->CurrentMatchId(), SampleBattle::Kind('r'));
    board().CancelMathc();
    Draw({{1, 0}});
    board().MatchPath->PopMatchId();
    // With a single cell there is nothing to fall back on, so the wildcard stays the current kind.
    EXPECT_EQ(board().MatchPath->CurrentMatchId(), SampleBattle::Kind('*'));

    // Of two stored colours, only the one stored last may follow against the list.
    board().MatchPath->PushMatchId(SampleBattle::Kind('r'));
    board().MatchPath->PushMatchId(SampleBattle::Kind('g'));
    EXPECT_EQ(board().MatchPath->LastStoredMatchId(), SampleBattle::Kind('g'));
    EXPECT_FALSE(strict.CanContine(SampleBattle::Kind('r'), *board().MatchPath));
}

TEST_F(Paths, NothingFollowsAKindWithoutARule)
{
    setup.AddPiece('?', 'r').MatchId = MatchId(7);
    Start({"??", "rr", "rr"});
    // The path may start on such a kind, but even a neighbour of the same kind cannot follow it.
    Draw({{0, 2}, {1, 2}});
    EXPECT_EQ(path().size(), 1u);
    EXPECT_THAT(logged, ElementsAre("Match rule not found 7"));
}

TEST_F(Paths, BelongToOneFingerAndWaitForTheControls)
{
    Start({"rrrr"});
    const auto cell = [&](int x) { return board().Field.GetMainCell({x, 0}); };
    // Full cell (2, 1) is the gap between the first two pieces, and a path cannot start on a gap.
    board().PointerEnter(7, board().Field.GetFullCell({2, 1}));
    EXPECT_THAT(path(), IsEmpty());

    board().PointerEnter(7, cell(0));
    // The path belongs to finger 7 from its start, so finger 8 cannot extend it.
    board().PointerEnter(8, cell(1));
    EXPECT_EQ(path().size(), 1u);

    board().PointerEnter(7, cell(3));
    board().PointerHold(7, cell(3));
    EXPECT_EQ(path().size(), 4u);
    board().PointerHold(7, nullptr);
    EXPECT_EQ(path().size(), 4u) << "a finger held off the board changes nothing";
    board().PointerEnter(7, board().Field.GetFullCell({2, 1}));
    EXPECT_EQ(path().size(), 4u) << "an empty gap holds no piece to take";
    // Full (4, 1) maps to main (1, 0). Unlike entering a gap, holding on one is judged by that
    // main cell, which is already on the path, so the path unwinds to it.
    board().PointerHold(7, board().Field.GetFullCell({4, 1}));
    EXPECT_EQ(path().size(), 2u) << "a gap counts as the cell on its left";
    board().PointerHold(7, cell(0));
    EXPECT_EQ(path().size(), 1u);

    board().PointerEnter(7, cell(2));
    // Neither the wrong finger nor a release under locked controls makes a move, and neither drops
    // the path, which the forced release below still needs.
    board().PointerRelease(8, false);
    core().ControlsLocked = true;
    board().PointerRelease(7, false);
    EXPECT_EQ(core().MoveCount, 0);

    core().ControlsLocked = false;
    // Finger 0 does not own this path; the true flag lets the release through all the same.
    board().PointerRelease(0, true);
    EXPECT_EQ(core().MoveCount, 1);
}

TEST_F(Paths, AreTakenBackWhenTheBattleEnds)
{
    const Rows laid{"gybg", "ybgy", "gbyb", "rHrH"};
    Start(laid);
    Draw({{0, 0}, {1, 0}});
    core().SetGameResult(GameResultType::Defeat);
    // The defeat is set while the path is being drawn, and by the end of this tick the path and
    // its marks must be gone.
    battle->Tick();
    EXPECT_THAT(path(), IsEmpty());
    EXPECT_EQ(Marks(), Rows(4, "...."));

    Play({{0, 0}, {2, 0}});
    EXPECT_EQ(Picture(), laid);
    EXPECT_THAT(chain, IsEmpty());
}

TEST_F(Paths, RefuseChangesThatDoNotFitTheirState)
{
    Start({"rrr"});
    MatchPath& path = *board().MatchPath;
    EXPECT_THAT([&] { path.Add({0, 0}); }, ThrowsMessage<GameEngineException>("Can't add: match not yet started"));
    EXPECT_THAT([&] { path.Back(); }, ThrowsMessage<GameEngineException>("Can't back: match not yet started"));
    Draw({{0, 0}});
    EXPECT_THAT([&] { path.Back(); }, ThrowsMessage<GameEngineException>("Can't back: match is too short"));
    EXPECT_THAT([&] { path.Start(1, {1, 0}); },
                ThrowsMessage<GameEngineException>("Can't start: match already started"));
    EXPECT_THAT([&] { path.SetSimulation(true); },
                ThrowsMessage<GameEngineException>("Changing simulationMode while path.count > 0 does not allowed"));
    // Lengths 0, 2 and 2: the measure is the larger of the two coordinates, so a knight's jump is
    // refused but a diagonal step would not be.
    for (const int2 step : {int2(0, 0), int2(2, 0), int2(-1, 2)})
        EXPECT_THAT([&] { board().Field.IsBlocked({0, 0}, step); },
                    ThrowsMessage<GameEngineException>("mainDelta.LengthChebyshev must be equal to 1"));
    // The refused calls above must have left the single cell in place.
    EXPECT_EQ(path.Path().size(), 1u);
    EXPECT_THAT([&] { MatchRule{.ListType = ListType(5)}.CanContine(MatchId(1), path); },
                ThrowsMessage<GameEngineException>("Unupported list type 5"));
}

TEST_F(Paths, CountEveryChangeAndForgetTheFingerWhenCleared)
{
    Start({"rrr"});
    MatchPath& path = *board().MatchPath;
    // Versions are compared with this starting value, so the test does not depend on what was
    // counted earlier.
    const int before = path.Version();
    board().PointerEnter(4, board().Field.GetMainCell({0, 0}));
    // One touch, two adds: the skipped cell (1, 0) is filled in and counted on its own.
    board().PointerEnter(4, board().Field.GetMainCell({2, 0}));
    EXPECT_EQ(path.PointerId(), 4);
    EXPECT_EQ(path.Version(), before + 3) << "a start and two adds";
    board().PointerEnter(4, board().Field.GetMainCell({1, 0}));
    EXPECT_EQ(path.Version(), before + 4) << "a back";
    EXPECT_EQ(path.GetCell(1), board().Field.GetMainCell({1, 0}));
    EXPECT_THROW(path.GetCell(2), Utility::ArgumentOutOfRangeException);
    const MatchPath copy = path.Clone();
    EXPECT_EQ(copy.Path(), path.Path());
    EXPECT_EQ(copy.Index(), 1);
    EXPECT_EQ(copy.Version(), path.Version());
    EXPECT_EQ(copy.PointerId(), 4);
    EXPECT_THAT(copy.StoredMatchIds(), ElementsAre(SampleBattle::Kind('r'), SampleBattle::Kind('r')));
    EXPECT_EQ(&copy.Board(), &board());
    board().CancelMathc();
    // Only the second cell is taken back by a step of its own; the first goes with the clear.
    EXPECT_EQ(path.Version(), before + 6) << "a back and the clear itself";
    EXPECT_EQ(path.PointerId(), 0);
    EXPECT_FALSE(path.Started());
    EXPECT_EQ(copy.Path().size(), 2u) << "a copy keeps its own lists";

    EXPECT_EQ((MatchPath::Op{2, MatchPath::OpType::PopStoredMatchId, MatchId(7)}.ToString()), "2 PopStoredMatchId 7");
    EXPECT_EQ((MatchPath::MatchEventArgs{MatchPath::MatchEventType::AfterAdd, {1, 2}}.ToString()), "T=AfterAdd");
}

TEST_F(Paths, AnnounceEachChangeButNotTheSearchForAMove)
{
    Start({"rrr"});
    std::vector<std::string> events, marks;
    // This listener sees an event after the board has handled it, so the recorded marks show the
    // board's reaction to that very event.
    core().EventBus->Subscribe<MatchPath::MatchEvent>([&](IEventSender*, const auto& args) {
        events.push_back(Utility::Format("{0} {1}", args.EventType, args.Pos.x));
        // The board's own marks, while there is a board: the last changes come as it is torn down.
        if (battle)
            marks.push_back(Marks()[0]);
    });

    board().PointerRelease(0, true);
    EXPECT_THAT(events, IsEmpty()) << "a release without a path clears nothing";
    board().CancelMathc();
    EXPECT_THAT(std::exchange(events, {}), ElementsAre("BeforeClear 0", "AfterClear 0")) << "even with no path";
    marks.clear();

    Play({{2, 0}, {1, 0}});
    // Two cells are too few for a move, so the release takes them back. A back event carries the
    // cell that the path returns to, x = 2, not the one given up.
    EXPECT_THAT(events, ElementsAre("AfterStart 2", "BeforeAdd 1", "AfterAdd 1", "BeforeBack 2", "AfterBack 2",
                                    "BeforeClear 0", "AfterClear 0"));
    EXPECT_THAT(marks, ElementsAre("..m", "..m", ".mm", "..m", "..m", "...", "...")) << "the board marks first";
    EXPECT_THAT(chain, IsEmpty());

    Draw({{0, 0}, {2, 0}});
    events.clear();
    battle->Release();
    // A path that is played ends with the apply event alone, with no backs and no clear.
    EXPECT_THAT(events, ElementsAre("AfterApply 0"));

    Draw({{0, 0}, {1, 0}});
    events.clear();
    // Dropped here and not left to the fixture, because the listener writes to this test's local
    // vectors, which are gone once the body ends.
    battle.reset();
    EXPECT_THAT(events, ElementsAre("BeforeBack 0", "AfterBack 0", "BeforeClear 0", "AfterClear 0"))
        << "a path is given up with the board";
}

TEST_F(Paths, MarkTheNeighboursOfTheirEndLeftRightBelowAbove)
{
    Start({"r#r", "#r#", "r#r"});
    std::vector<std::string> marked;
    std::vector<std::pair<Shape*, Utility::EventToken>> tokens;
    // The crates are subscribed in another order than the expected one, so the result shows the
    // order of marking and not that of subscribing.
    for (const int2 pos : {int2(1, 2), int2(0, 1), int2(2, 1), int2(1, 0)})
    {
        Shape& crate = At(pos);
        tokens.emplace_back(&crate, crate.BaseEntityEvent.Subscribe([&marked, pos](BaseEntity&, const auto& args) {
            const auto* change = dynamic_cast<const BaseEntity::ModifyerEventArgs*>(&args);
            if (change && args.EventType == BaseEntity::BaseEventType::ModifierAdded &&
                NearMatchModifier::Is(*change->Modifier))
                marked.push_back(pos.ToString());
        }));
    }
    Draw({{1, 1}});
    // The handlers hold a reference to a local vector while the crates live on after the test
    // body.
    for (const auto& [crate, token] : tokens)
        crate->BaseEntityEvent.Unsubscribe(token);
    EXPECT_THAT(marked, ElementsAre(int2(0, 1).ToString(), int2(2, 1).ToString(), int2(1, 0).ToString(),
                                    int2(1, 2).ToString()));
    EXPECT_THAT(MatchingRules::AROUND_POSITIONS, ElementsAre(int2(-1, -1), int2(0, -1), int2(1, -1), int2(-1, 0),
                                                             int2(1, 0), int2(-1, 1), int2(0, 1), int2(1, 1)));
}

TEST_F(Paths, DragAMoveablePieceAlongAndPutItBack)
{
    // Both ways, because undoing moves pieces across the grid while it is being walked.
    for (const bool upwards : {true, false})
    {
        const Rows laid = upwards ? Rows{"b", "g", "r", "M"} : Rows{"M", "r", "g", "b"};
        Start(laid);
        Draw(upwards ? Path{{0, 0}, {0, 2}} : Path{{0, 3}, {0, 1}});
        // Going up, M starts at the bottom and trades places with r and then with g, so each
        // passed piece ends one cell lower and M stands at the end of the path.
        EXPECT_EQ(Picture(), (upwards ? Rows{"b", "M", "g", "r"} : Rows{"r", "g", "M", "b"}));
        EXPECT_EQ(Marks(), (upwards ? Rows{".", "m", "m", "m"} : Rows{"m", "m", "m", "."}));

        board().CancelMathc();
        EXPECT_EQ(Picture(), laid);
        EXPECT_EQ(Marks(), Rows(4, "."));
    }

    // Only a piece of a stored colour takes its colour off the stack when it moves on.
    Start({"rMr"});
    std::vector<bool> forced;
    // Counts the moves of M alone: it stays put while it is the end of the path and moves once,
    // when the path goes on to (2, 0).
    At({1, 0}).Event.Subscribe(this, [&](Shape&, const Shape::ShapeEventArgs& args) {
        if (const auto* move = dynamic_cast<const Shape::MoveEventArgs*>(&args))
            forced.push_back(move->ForceMove);
    });
    Draw({{0, 0}, {1, 0}, {2, 0}});
    EXPECT_EQ(forced, std::vector{true}) << "a dragged piece is shown in its new cell at once";
    EXPECT_EQ(Picture(), Rows{"rrM"});
    // M has stored nothing here, so moving it must not pop anything; a pop would take the first
    // red away.
    EXPECT_THAT(board().MatchPath->StoredMatchIds(), ElementsAre(SampleBattle::Kind('r'), SampleBattle::Kind('r')));
    board().CancelMathc();
    EXPECT_EQ(forced, (std::vector{true, true})) << "and back again";

    // A dragged piece of a stored kind gives its place on the stack to the piece that it passes, and backing up
    // takes that back.
    setup.Common->BoardCommodConfig->MatchRules.back()->StoreId = true;
    Start({"rMr"});
    const MatchId r = SampleBattle::Kind('r'), wildcard = SampleBattle::Kind('*');
    Draw({{0, 0}, {1, 0}, {2, 0}});
    // The stack follows the cells: after M changes places with the last red, the reds are in the
    // first two cells and M is in the third.
    EXPECT_THAT(board().MatchPath->StoredMatchIds(), ElementsAre(r, r, wildcard));
    Draw({{1, 0}});
    EXPECT_THAT(board().MatchPath->StoredMatchIds(), ElementsAre(r, wildcard));
    EXPECT_EQ(board().MatchPath->CurrentMatchId(), wildcard);
}
}
}
