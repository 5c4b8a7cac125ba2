/*
 * Checks the marks that bombs and converters put on the board while a path is drawn, and that
 * stepping back takes them off again. Start lays the board, Draw extends the path or steps it
 * back, and Play also releases it, so the path carries over from one Draw to the next. In the
 * results m is a matched piece, x one in a blast, n one with a near mark and p a newly arrived
 * piece. Rows are written top first but positions count from the bottom left, so {0, 0} is the
 * first letter of the last row.
 */
#include "model/battle/board/Board.h"
#include "model/battle/shapes/ResourceCollection.h"
#include "tests/model/battle/BoardTest.h"

namespace GameEngine
{
namespace
{
using Bot::SampleBattle;
using Bombs = BoardTest;
using Converters = BoardTest;

// The bomb at {0, 1} covers its row and hits the one at {3, 1}, which goes off turned, along
// column 3 instead of the same row again.
TEST_F(Bombs, SetOthersOffRotatedAndSpareWhatIgnoresThem)
{
    Start({"gbyg", "ybXb", "Hb#H", "rrgy"});
    Draw({{1, 0}, {0, 0}, {0, 1}});
    EXPECT_EQ(Marks(), (Rows{"...x", "...x", "mxxx", "mm.x"}));

    Draw({{0, 0}});
    EXPECT_EQ(Marks(), (Rows{"....", "....", "....", "mm.."}));

    Play({{0, 1}});
    EXPECT_EQ(Marks(), Rows(4, "...."));
    // The blast emptied all four cells of column 3, so even the bottom one is filled by a new
    // piece.
    EXPECT_EQ(At({3, 0}).StartArgs.StartType, Shape::StartType::InBuffer);
}

// W is a row bomb that the path drags along. At {0, 1} it reaches the bomb at {2, 1}, which goes
// off along column 2. Dragged on to {0, 2} it covers the top row instead, and the second bomb has
// to lose its activation too, or {2, 0} would stay marked.
TEST_F(Bombs, ThatAreDraggedOutOfReachCalmTheBombsTheySetOff)
{
    setup.AddPiece('W', 'H').IsMoveable = true;
    Start({"rbg", "WbH", "rgy"});
    Draw({{0, 0}, {0, 1}});
    EXPECT_EQ(Marks(), (Rows{"..x", "mxx", "m.x"}));
    Draw({{0, 2}});
    EXPECT_EQ(Marks(), (Rows{"mxx", "m..", "m.."})) << "a bomb's own blast does not keep it going";
}

// The blast hits V from the side. A Vertical area stays on column 3, while a Plus of 1 turns to
// the diagonals {2, 0} and {2, 2}, where the X takes no mark.
TEST_F(Bombs, TurnTheirAreaOnlyWhereARuleRotatesIt)
{
    const std::pair<AreaInfo, Rows> cases[] = {
        {{AreaType::Vertical, 9}, {"...x", "...x", "mxxx", "mm.x"}},
        {{AreaType::Plus, 1}, {"....", "....", "mxxx", "mmx."}},
    };
    for (const auto& [area, marks] : cases)
    {
        setup.AddPiece('V', 'H').BombAreaInfo = area;
        Start({"gbyg", "ybXb", "Hb#V", "rrgy"});
        Draw({{1, 0}, {0, 0}, {0, 1}});
        EXPECT_EQ(Marks(), marks) << Utility::EnumName(area.Type);
    }
}

TEST_F(Bombs, GiveANearMarkBackWhenThePathBacksOffThem)
{
    // The crate at {3, 1} is next to {2, 1} and also in the row of the bomb at {1, 1}. It shows
    // one mark at a time, so stepping back must restore the one that the blast displaced.
    Start({"rHr#", "gbrr"});
    Draw({{2, 1}});
    EXPECT_EQ(Marks(), (Rows{"..mn", "...."}));
    Draw({{1, 1}});
    EXPECT_EQ(Marks(), (Rows{"xmmx", "...."})) << "the blast takes the crate's near mark";
    Draw({{2, 1}});
    EXPECT_EQ(Marks(), (Rows{"..mn", "...."}));

    Play({{2, 0}, {3, 0}});
    EXPECT_EQ(At({3, 1}).CurrentHealth, 1);

    // Nor does a piece in a blast take a near mark afterwards.
    Start({"rrg", "#Hg"});
    Draw({{0, 1}, {1, 1}, {1, 0}});
    EXPECT_TRUE(ModifierExtensions::Contains<ExplodeModifier>(At({0, 0}).Modifiers));
    EXPECT_FALSE(ModifierExtensions::Contains<NearMatchModifier>(At({0, 0}).Modifiers));
}

// M trades places with the piece that the path moves on to. This puts the bomb on {0, 0}, a cell
// the path already holds, and it goes off from there.
TEST_F(Bombs, GoOffWhenADraggedPieceSwapsThemIntoThePath)
{
    const Rows laid{"gbyg", "MHrb"};
    Start(laid);
    Draw({{0, 0}, {1, 0}});
    EXPECT_EQ(Picture(), (Rows{"gbyg", "HMrb"}));
    EXPECT_EQ(Marks(), (Rows{"....", "mmxx"})) << "as it lies, from the cell it stepped back into";
    Draw({{2, 0}});
    EXPECT_EQ(Marks(), (Rows{"....", "mmmx"}));
    Draw({{0, 0}});
    EXPECT_EQ(Picture(), laid);
    EXPECT_EQ(Marks(), (Rows{"....", "m..."}));

    Play({{1, 0}, {2, 0}});
    EXPECT_EQ(Picture(), (Rows{"pppp", "gbyg"}));
}

// Hit by its neighbour, the bomb at {1, 1} goes off turned, along column 1. As part of the path it
// covers its row as laid, so the marks above and below it must go until the path steps back.
TEST_F(Bombs, GoOffAsTheyLieOnceThePathReachesThem)
{
    Start({"gg", "HH", "bb"});
    Draw({{0, 1}});
    EXPECT_EQ(Marks(), (Rows{".x", "mx", ".x"}));
    Draw({{1, 1}});
    EXPECT_EQ(Marks(), (Rows{"..", "mm", ".."}));
    Draw({{0, 1}});
    EXPECT_EQ(Marks(), (Rows{".x", "mx", ".x"}));
}

TEST_F(Bombs, AreSetOffBeforeTheirMatchIsToldAndStepBackNewestFirst)
{
    Start({"gbg", "rHr"});
    Draw({{0, 0}});
    std::string diary;
    const auto listener =
        At({1, 0}).BaseEntityEvent.Subscribe([&](BaseEntity&, const BaseEntity::BaseEntityEventArgs& args) {
            if (const auto* change = dynamic_cast<const BaseEntity::ModifyerEventArgs*>(&args))
                diary += (args.EventType == BaseEntity::BaseEventType::ModifierAdded ? '+' : '-') +
                         change->Modifier->ToString() + ' ';
        });

    // Reaching the bomb sets it off before its match mark is told of. Stepping back replays its log from the newest
    // entry, so it stops before it loses the match that set it off.
    Draw({{1, 0}});
    EXPECT_EQ(diary, "+ActivationModifier +MatchModifier ");
    diary.clear();
    Draw({{0, 0}});
    EXPECT_EQ(diary, "-ActivationModifier -MatchModifier ");
    At({1, 0}).BaseEntityEvent.Unsubscribe(listener);
}

// Q covers the 3 by 3 cells around it, its own included. The two areas overlap in columns 1 and 2,
// where a piece outside the path holds two blasts. The bombs hit each other, yet each is activated
// once, so the chain ends.
TEST_F(Bombs, ThatCoverEachOtherGoOffOnceAndMarkWhatTheyShareTwice)
{
    setup.AddPiece('Q', 'H').BombAreaInfo = {AreaType::RoundChebyshev, 1};
    const Rows laid{"gggg", "rQQb", "bbbb"};
    Start(laid);
    const auto count = [](const Entity& entity, bool (*is)(const Modifier&)) {
        return std::ranges::count_if(entity.Modifiers, [is](const auto& mark) { return is(*mark); });
    };
    const auto blasts = [&](int2 pos) { return count(At(pos), ExplodeModifier::Is); };

    Draw({{0, 1}, {1, 1}});
    EXPECT_EQ(count(At({1, 1}), ActivationModifier::Is), 1);
    EXPECT_EQ(count(At({2, 1}), ActivationModifier::Is), 1);
    EXPECT_EQ(blasts({1, 1}), 0) << "the path's bomb takes no blast";
    EXPECT_EQ(blasts({2, 1}), 2) << "the other's and its own";
    EXPECT_EQ((std::array{blasts({0, 0}), blasts({1, 0}), blasts({2, 0}), blasts({3, 0})}),
              (std::array<long, 4>{1, 2, 2, 1}));
    EXPECT_EQ(count(*board().Field.GetMainCell({1, 1}), ExplodeModifier::Is), 2);

    Draw({{0, 1}});
    EXPECT_EQ(Marks(), (Rows{"....", "m...", "...."}));
    EXPECT_EQ(count(*board().Field.GetMainCell({1, 0}), ExplodeModifier::Is), 0);
    EXPECT_EQ(Picture(), laid);
}

// The bomb at {2, 0} covers the bottom row. The wall above {4, 0} borders a blasted cell and
// breaks; the one between {3, 1} and {4, 1} does not and stays. The w wall ignores near actions,
// so the match beside it cannot break it either.
TEST_F(Bombs, BreakTheWallsAroundTheCellsThatTheyReach)
{
    setup.AddPiece('w', '-').IgnoreNearActions = true;
    setup.Lay({"ggggg", "rrHbb"});
    setup.PutWall({4, 0}, {4, 1}, '-');
    setup.PutWall({3, 1}, {4, 1}, '|');
    setup.PutWall({2, 0}, {2, 1}, 'w');
    Start();
    Play({{0, 0}, {2, 0}});
    // On the full grid main cell {x, y} lies at {2x + 1, 2y + 1}. {4, 0} is at {9, 1} and {4, 1}
    // at {9, 3}, so their wall is at {9, 2}.
    EXPECT_EQ(board().Field.ShapeAtFull({9, 2}), nullptr);
    EXPECT_NE(board().Field.ShapeAtFull({8, 3}), nullptr);
    EXPECT_NE(board().Field.ShapeAtFull({5, 2}), nullptr) << "the bomb's own cell is not in its blast";
}

// The row blast from {1, 2} sets off the bomb in the wall, which measures from the main cell below
// it, {0, 1}. A reach of 1 gives {0, 0} and {0, 2}; the second is on the path and keeps its m.
TEST_F(Bombs, InAWallLeaveOutTheMainCellBelowThemLikeTheirOwn)
{
    ShapeConfig& wall = setup.AddPiece('W', '|');
    wall.IsBomb = true;
    wall.BombAreaInfo = {AreaType::Vertical, 1};
    setup.Lay({"rHr", "ggb", "bbg"});
    setup.PutWall({0, 1}, {0, 2}, 'W');
    Start();
    Draw({{0, 2}, {1, 2}, {2, 2}});
    EXPECT_EQ(Marks(), (Rows{"mmm", "...", "x.."}));
}

// The match clears the blasts of both bombs, not just the newest, and then keeps later near marks
// out.
TEST_F(Bombs, LetAMatchedPieceShedEveryBlastAndRefuseNearMarks)
{
    Start({"#HHr", "rrrg"});
    Shape& crate = At({0, 1});
    for (Shape* bomb : {&At({1, 1}), &At({2, 1})})
        EXPECT_TRUE(crate.AddModifier(ExplodeModifier::Get(bomb), false));
    EXPECT_TRUE(crate.AddModifier(MatchModifier::Get(), false));
    EXPECT_FALSE(crate.HasModifier<ExplodeModifier>());
    EXPECT_FALSE(crate.AddModifier(NearMatchModifier::Get(), false));
}

TEST_F(Bombs, AndMatchesTakeOneNearMarkOffAPieceAndLeaveItsOthers)
{
    Start({"#HH#", "#rrg"});
    const auto nearMarks = [](const Shape& shape) {
        return std::ranges::count_if(shape.Modifiers, [](const auto& mark) { return NearMatchModifier::Is(*mark); });
    };
    // Crates next to two cells of the path: a bomb that later turns away from one would leave it the other.
    for (const bool blast : {true, false})
    {
        Shape& piece = blast ? At({3, 1}) : At({0, 0});
        piece.AddModifier(NearMatchModifier::Get(), false);
        piece.AddModifier(NearMatchModifier::Get(), false);
        piece.AddModifier(blast ? Entity::ModifierPtr(ExplodeModifier::Get(&At({2, 1}))) : MatchModifier::Get(), false);
        EXPECT_EQ(nearMarks(piece), 1) << blast;
    }
}

TEST_F(Converters, ChangeTheirNeighboursForGoodOnlyWhenThePathIsApplied)
{
    const Rows laid{"gbg", "*Cy", "rrg"};
    Start(laid);
    Draw({{0, 0}, {1, 0}, {1, 1}});
    EXPECT_EQ(Picture(), (Rows{"grg", "*rr", "rrg"}));
    EXPECT_EQ(At({2, 1}).ResourceValue(), (ResourceValue{SampleBattle::Resource('r'), 1}));

    Draw({{1, 0}});
    EXPECT_EQ(Picture(), laid);

    Play({{1, 1}});
    // The three path cells are gone, but the turned pieces stay red: one dropped from {1, 2} to
    // {1, 0}, the other kept its place at {2, 1}.
    EXPECT_EQ(Picture(), (Rows{"ppg", "gpr", "*rg"}));
}

TEST_F(Converters, OpenThePathToWhatTheyTurn)
{
    ShapeConfig& green = setup.AddPiece('G', 'C');
    green.MatchId = SampleBattle::Kind('g');
    green.ResourceValue.ResourceId = SampleBattle::Resource('g');
    std::map<char, float> yield;
    const auto collect = [&] {
        core().EventBus->Subscribe<Board::ResourceEvent>([&](IEventSender*, const Board::ResourceEventArgs& args) {
            yield.clear();
            for (const auto& [id, value] : *args.Resources)
                yield[static_cast<char>(id.Id)] = value.Amount;
        });
    };

    // The red converter, turned green, passes green on.
    Start({"yby", "GCy", "gbb"});
    collect();
    Draw({{0, 0}, {0, 1}, {1, 1}});
    EXPECT_EQ(Picture(), (Rows{"ggy", "ggg", "ggb"}));
    EXPECT_EQ(At({2, 1}).MatchId(), SampleBattle::Kind('g')) << "out of the reach of the green one";
    battle->Release();
    EXPECT_EQ(Picture(), (Rows{"ppy", "pgg", "ggb"}));
    // The path's three pieces yield green, the once red converter included. Pieces that were
    // turned but stay on the board yield nothing.
    EXPECT_EQ(yield, (std::map<char, float>{{'g', 3}}));

    // A turned bomb joins a green path and goes off.
    Start({"ybyb", "gGHb"});
    collect();
    Draw({{0, 0}, {2, 0}});
    EXPECT_EQ(Marks(), (Rows{"....", "mmmx"}));
    battle->Release();
    EXPECT_EQ(Picture(), (Rows{"pppp", "ygyb"}));
    EXPECT_EQ(yield, (std::map<char, float>{{'g', 3}, {'b', 1}}));

    // A turned piece takes the last look of the common piece of its new resource.
    setup.Pieces['g']->VisualIds = {VisualId('q'), VisualId('g')};
    Start({"yby", "GCy", "gbb"});
    Draw({{0, 0}, {0, 1}, {1, 1}});
    EXPECT_EQ(At({2, 1}).VisualId(), VisualId('g'));

    // Of a resource that has no common piece, a turned piece has no look.
    setup.Pieces['C']->ResourceValue.ResourceId = SampleBattle::Resource('q');
    Start({"yby", "rCy"});
    Draw({{0, 0}, {1, 0}});
    EXPECT_EQ(At({2, 0}).ResourceValue().ResourceId, SampleBattle::Resource('q'));
    EXPECT_EQ(At({2, 0}).VisualId(), VisualId());
}

// Dragging K from {1, 0} to {2, 0} moves its reach along: {1, 1} turns back to b and {2, 1}
// becomes red.
TEST_F(Converters, TakeTheirReachAlongWhenDragged)
{
    setup.AddPiece('K', 'C').IsMoveable = true;
    const Rows laid{"ybg", "rKr"};
    Start(laid);
    Draw({{0, 0}, {1, 0}});
    EXPECT_EQ(Picture(), (Rows{"yrg", "rrr"}));
    Draw({{2, 0}});
    EXPECT_EQ(Picture(), (Rows{"ybr", "rrr"})) << "what it left behind turns back";
    board().CancelMathc();
    EXPECT_EQ(Picture(), laid);
}

// The piece at {1, 1} lies next to both the red C and the green G. G joins the path last, so its
// green replaces the red. Stepping back from G brings back the red of C, not the b of the layout.
TEST_F(Converters, TheNewestWinsUntilItIsTakenBack)
{
    ShapeConfig& green = setup.AddPiece('G', 'C');
    green.MatchId = SampleBattle::Kind('g');
    green.ResourceValue.ResourceId = SampleBattle::Resource('g');
    Start({"CbG", "X*X"});

    Draw({{0, 1}, {1, 0}, {2, 1}});
    EXPECT_EQ(At({1, 1}).MatchId(), SampleBattle::Kind('g'));
    EXPECT_EQ(std::ranges::count_if(At({1, 1}).Modifiers, [](const auto& mark) { return ConvertModifier::Is(*mark); }),
              1)
        << "a piece holds one conversion at a time";
    Draw({{1, 0}});
    EXPECT_EQ(At({1, 1}).MatchId(), SampleBattle::Kind('r'));

    // The colour that the layout gave a piece comes back too.
    ShapeConfig& blue = setup.AddPiece('B', 'C');
    blue.MatchId = SampleBattle::Kind('b');
    blue.ResourceValue.ResourceId = SampleBattle::Resource('b');
    setup.Board().StaticPallete = {{1, SampleBattle::Resource('g')}};
    setup.Lay({"ggy", "bBr"});
    const int2 converted = Field::MainToFull({2, 0});
    const int fullWidth = 2 * setup.Board().Size.x + 1;
    // The cells are stored row by row on the full grid. Three columns make it 7 wide and {2, 0}
    // lies at {5, 1}, so the index is 5 + 1 * 7 = 12.
    InitialCellData& slot = setup.Board().InitialCellData[converted.x + converted.y * fullWidth];
    slot.TryConvert = true;
    slot.PalleteIndex = 1;
    Start();
    EXPECT_EQ(Picture(), (Rows{"ggy", "bBg"}));
    Draw({{0, 0}, {1, 0}, {1, 1}});
    EXPECT_EQ(Picture(), (Rows{"gby", "bbb"}));
    Draw({{1, 0}, {0, 0}});
    EXPECT_EQ(Picture(), (Rows{"ggy", "bBg"}));
    EXPECT_EQ(At({2, 0}).ResourceValue().ResourceId, SampleBattle::Resource('g'));
}

// C calms down while the green of G covers its red. The green must stay, and the red beneath must
// be forgotten, so that calming G later gives back b and not red.
TEST_F(Converters, ThatCalmDownTakeBackOnlyTheirOwnConversion)
{
    ShapeConfig& green = setup.AddPiece('G', 'C');
    green.MatchId = SampleBattle::Kind('g');
    green.ResourceValue.ResourceId = SampleBattle::Resource('g');
    Start({"CbG"});
    Shape& between = At({1, 0});

    // As when a dragged converter leaves the piece that a newer one has turned since.
    At({0, 0}).AddModifier(MatchModifier::Get(), true);
    At({2, 0}).AddModifier(MatchModifier::Get(), true);
    At({0, 0}).RemoveModifier(MatchModifier::Is);
    EXPECT_EQ(between.MatchId(), SampleBattle::Kind('g'));
    At({2, 0}).RemoveModifier(MatchModifier::Is);
    EXPECT_EQ(between.MatchId(), SampleBattle::Kind('b'));
}
}
}
