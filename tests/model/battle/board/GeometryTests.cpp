/*
 * Checks the board's geometry: how main cells map to the full grid that also holds walls and
 * corners, in which order grids are walked, which cells an area covers, when walls close a
 * diagonal, and which of several overlapping targets is picked. Tests without a board call static
 * helpers directly, while the fixture tests lay out a board, start it and read its Field. Order is
 * part of what is promised here, so several checks look at positions within a list and not just at
 * its contents.
 */
#include "tests/model/battle/BoardTest.h"

namespace GameEngine
{
namespace
{
using AreaTypeExtensions::GetAffectedPositions;
using Walls = BoardTest;

using Grids = BoardTest;

TEST(Grid, InterleavesWallsAndCornersWithTheMainCells)
{
    // Main cells sit at odd full coordinates, so the way back is (full - 1) / 2 rounded down: (2,
    // 4) gives (0, 1). The corner (0, 0) must give (-1, -1); rounding towards zero would wrongly
    // put it in the main cell (0, 0).
    const std::pair<int2, int2> fullToMain[] = {
        {{1, 1}, {0, 0}}, {{2, 4}, {0, 1}}, {{3, 2}, {1, 0}}, {{0, 0}, {-1, -1}}};
    for (const auto& [full, main] : fullToMain)
        EXPECT_EQ(Field::FullToMain(full), main) << full.ToString();
    EXPECT_EQ(Field::MainToFull({2, 3}), int2(5, 7));

    // Parity decides the type: both coordinates odd is a main cell, both even a corner. An odd x
    // with an even y lies between two cells of one column, hence the horizontal barrier.
    const std::pair<int2, CellType> types[] = {{{1, 1}, CellType::Main},
                                               {{1, 0}, CellType::BarrierHorisontal},
                                               {{0, 1}, CellType::BarrierVertical},
                                               {{0, 0}, CellType::Corner},
                                               {{4, 6}, CellType::Corner}};
    for (const auto& [full, type] : types)
        EXPECT_EQ(Field::FullCellType(full), type) << full.ToString();
}

TEST_F(Grids, WalkTheirCellsRowByRowFromEitherEnd)
{
    Start({"rgbr", "gbrg", "brgb"});
    const Field& field = board().Field;
    EXPECT_EQ(field.FullSize, int2(9, 7));

    std::vector<int2> walked;
    for (const Cell* cell : field.MainCellsTop())
        walked.push_back(cell->MainPos());
    // The walk from the top still goes left to right within a row. With four cells to a row, index
    // 4 is the first cell of the next row down.
    EXPECT_EQ(walked.front(), int2(0, 2));
    EXPECT_EQ(walked[4], int2(0, 1));
    EXPECT_EQ(walked.back(), int2(3, 0));
    EXPECT_EQ(std::ranges::distance(field.FullCellsBottom()), 63);
    walked.clear();
    for (const Cell* cell : field.FullCellsTop())
        walked.push_back(cell->FullPos);
    EXPECT_EQ(walked.size(), 63u);
    EXPECT_EQ(walked.front(), int2(0, 6));
    EXPECT_EQ(walked[9], int2(0, 5));
    EXPECT_EQ(walked.back(), int2(8, 0));

    // A row outside the board is an empty range, not an error, so callers may ask for the row past
    // either edge.
    EXPECT_EQ(std::ranges::distance(field.MainRow(-1)), 0);
    EXPECT_EQ(std::ranges::distance(field.MainRow(3)), 0);
    EXPECT_EQ((*field.MainRow(2).begin())->MainPos(), int2(0, 2));

    // The visiting forms follow the same walks, with the caller's data first where it is given.
    walked.clear();
    field.ForEachMainCellTop(walked,
                             [](std::vector<int2>& into, const Cell* cell) { into.push_back(cell->MainPos()); });
    EXPECT_EQ(walked.size(), 12u);
    EXPECT_EQ(walked.front(), int2(0, 2));
    EXPECT_EQ(walked.back(), int2(3, 0));
    int cells = 0;
    field.ForEachFullCellBottom([&](const Cell*) { ++cells; });
    // An empty callback has to be skipped, because calling an empty std::function throws.
    field.ForEachMainCellBottom(std::function<void(Cell*)>());
    EXPECT_EQ(cells, 63);
    walked.clear();
    board().Field.ForEachMainCellRef(&walked, [](std::vector<int2>* into, int2 pos, Cell*& cell) {
        EXPECT_EQ(cell->MainPos(), pos);
        into->push_back(pos);
    });
    EXPECT_EQ(walked.size(), 12u);
    EXPECT_EQ(walked[1], int2(1, 0));

    // Main index 5 on a board four wide is (1, 1), which is (3, 3) in full coordinates, and a full
    // row holds nine cells: 3 + 3 * 9 = 30.
    EXPECT_EQ(field.MainToFullLinear(5), 3 + 3 * 9);
    EXPECT_EQ(field.FullToMainLinear(3 + 3 * 9), 5);
    EXPECT_EQ(field.MainLinearToGrid(6), int2(2, 1));
    EXPECT_EQ(field.GetMainCellSafe({4, 0}), nullptr);
    EXPECT_EQ(field.GetFullCellSafe({-1, 0}), nullptr);
    EXPECT_THROW(field.GetMainCell({4, 0}), Utility::ArgumentOutOfRangeException);
    // A cell itself only ever carries the mark of a blast.
    EXPECT_FALSE(field.GetMainCell({0, 0})->AddModifier(MatchModifier::Get(), false));
    EXPECT_FALSE(field.GetMainCell({0, 0})->AddModifier(NearMatchModifier::Get(), false));
    EXPECT_TRUE(field.GetMainCell({0, 0})->AddModifier(ExplodeModifier::Get(Utility::Handle<Shape>()), false));

    // A copy of the field is another view of the same grid, and so is a walk that outlives it.
    std::optional<Field> copy = field;
    const CellRange row = copy->MainRow(0);
    // Kept because the slot is about to be overwritten, after which the grid no longer leads to
    // this cell.
    Cell* const first = field.GetMainCell({0, 0});
    copy->ForEachFullCellRef([&](int2 pos, Cell*& cell) {
        if (pos == int2(1, 1))
            cell = field.GetMainCell({1, 0});
    });
    copy.reset();
    EXPECT_EQ(field.GetMainCell({0, 0}), field.GetMainCell({1, 0}));
    EXPECT_EQ(*row.begin(), field.GetMainCell({1, 0}));
    // Puts the original cell back in its slot, since the checks below look pieces up through the
    // grid again.
    board().Field.ForEachFullCellRef([&](int2 pos, Cell*& cell) {
        if (pos == int2(1, 1))
            cell = first;
    });

    // The board's self-check names a piece that has lost track of its cell.
    Shape& piece = At({0, 0});
    // Only the piece's link to its cell changes; the cell still holds the piece. The expected
    // message gives full positions, so main (0, 0) and (1, 0) appear as (1, 1) and (3, 1).
    piece.Cell = field.GetMainCell({1, 0});
    board().CheckBoard();
    piece.Cell = field.GetMainCell({0, 0});
    EXPECT_THAT(logged, ElementsAre("Err Cell (X=1 Y=1) Main != Cell (X=3 Y=1) Main"));
}

TEST(Areas, CoverTheRightNumberOfCells)
{
    using enum AreaType;
    // Columns are sizes 0 to 3. Cross and Plus count their centre twice, hence 2 * (2 * size + 1).
    // The Euclidean areas differ in how they round a distance before comparing it with the size:
    // at size 1 a diagonal neighbour, 1.41 away, is inside for floor and round but outside for
    // ceiling. Star and Chip ignore the size.
    const std::map<AreaType, std::array<std::size_t, 4>> countsBySize{{Horisontal, {1, 3, 5, 7}},
                                                                      {Vertical, {1, 3, 5, 7}},
                                                                      {Cross, {2, 6, 10, 14}},
                                                                      {Plus, {2, 6, 10, 14}},
                                                                      {RoundManhattan, {1, 5, 13, 25}},
                                                                      {RoundChebyshev, {1, 9, 25, 49}},
                                                                      {RoundEuclideanFloor, {1, 9, 25, 45}},
                                                                      {RoundEuclideanCeiling, {1, 5, 13, 29}},
                                                                      {RoundEuclideanRound, {1, 9, 21, 37}},
                                                                      {Star, {15, 15, 15, 15}},
                                                                      {Chip, {33, 33, 33, 33}}};
    for (const auto& [type, counts] : countsBySize)
    {
        SCOPED_TRACE(Utility::EnumName(type));
        for (int size = 0; size < 4; ++size)
            EXPECT_EQ(GetAffectedPositions({}, {type, size}).size(), counts[size]) << size;
        // A negative size empties even the shapes that otherwise ignore it.
        EXPECT_THAT(GetAffectedPositions({}, {type, -1}), IsEmpty());
    }
    EXPECT_THAT(GetAffectedPositions({}, {static_cast<AreaType>(11), 1}), IsEmpty()) << "a type that has no pattern";
}

TEST(Areas, ListTheirCellsInAFixedOrderAroundTheCentre)
{
    // Both arms are listed together, one offset at a time from -1 to 1, so the centre comes up
    // once for each arm.
    EXPECT_EQ(GetAffectedPositions({5, 5}, {AreaType::Cross, 1}),
              (Bot::Path{{4, 4}, {4, 6}, {5, 5}, {5, 5}, {6, 6}, {6, 4}}));
    EXPECT_EQ(GetAffectedPositions({5, 5}, {AreaType::Plus, 1}),
              (Bot::Path{{4, 5}, {5, 4}, {5, 5}, {5, 5}, {6, 5}, {5, 6}}));
    EXPECT_EQ(GetAffectedPositions({}, {AreaType::RoundManhattan, 1}),
              (Bot::Path{{0, -1}, {-1, 0}, {0, 0}, {1, 0}, {0, 1}}));
    EXPECT_EQ(GetAffectedPositions({}, {AreaType::Chip, 0})[1], int2(-2, -1));
    // The star has gaps: the cell two to the right belongs to it, the one next to the centre does
    // not.
    EXPECT_TRUE(AreaTypeExtensions::ContainsPos({7, 5}, {5, 5}, {AreaType::Star, 0}));
    EXPECT_FALSE(AreaTypeExtensions::ContainsPos({6, 5}, {5, 5}, {AreaType::Star, 0}));
    EXPECT_TRUE(AreaTypeExtensions::ContainsPos({5, 5}, {5, 5}, {AreaType::Cross, 0})) << "though it is listed twice";

    const AreaInfo plus{AreaType::Plus, 2};
    EXPECT_EQ(plus.ToString(), "Type=Plus Size=2");
    EXPECT_EQ(plus.GetHashCode(), (17 * 23 + 3) * 23 + 2);
}

TEST_F(Walls, CloseADiagonalInExactlyFourArrangements)
{
    for (int walls = 0; walls < 16; ++walls)
    {
        const std::pair<int2, int2> sides[] = {{{0, 0}, {0, 1}}, {{0, 0}, {1, 0}}, {{1, 0}, {1, 1}}, {{0, 1}, {1, 1}}};
        // Each round relies on starting without the walls of the round before; a wall left from
        // round 1 would turn round 2 into arrangement 3.
        setup.Lay({"rr", "rr"});
        for (int bit = 0; bit < 4; ++bit)
            if (walls >> bit & 1)
                setup.PutWall(sides[bit].first, sides[bit].second);
        Start();

        const Field& field = board().Field;
        // Bits follow the order of sides. 3 shuts both ways out of (0, 0), 12 both ways into (1,
        // 1), 5 is a straight horizontal wall and 10 a straight vertical one.
        EXPECT_EQ(field.IsBlocked({0, 0}, {1, 1}), walls == 3 || walls == 5 || walls == 10 || walls == 12) << walls;
        EXPECT_EQ(field.IsBlocked({1, 1}, {-1, -1}), field.IsBlocked({0, 0}, {1, 1})) << walls;
        EXPECT_EQ(field.IsBlocked({0, 0}, int2::UP), bool(walls & 1)) << walls;
        // The edge of the board does not count as a wall, so a caller must check bounds
        // separately.
        EXPECT_FALSE(field.IsBlocked({0, 0}, int2::LEFT));
    }
    EXPECT_THROW(board().Field.IsBlocked({0, 0}, {2, 0}), GameEngineException);
}

TEST(PickOrder, RepeatedTapsCycleThroughOverlappingTargets)
{
    // Static because a member function of a local class cannot use the test's automatic variables.
    // Sharing one counter makes the targets' places comparable.
    static SortedRaycasting counter;
    struct Target : ISortedRaycastable
    {
        GameEngine::SortedRaycasting& SortedRaycasting() const override { return counter; }
    } first, second, third;

    for (Target* expected : {&first, &second, &third, &first})
    {
        Target* front = SortedRaycastingExtensions::FindFront<Target>({nullptr, &first, &second, &third});
        EXPECT_EQ(front, expected);
        // Sends the picked target behind the others, so the next round finds the one after it and
        // the fourth comes back to the first.
        SortedRaycastingExtensions::PushBack(front);
    }
    EXPECT_EQ(SortedRaycastingExtensions::FindFront<Target>({}), nullptr);
    EXPECT_EQ(SortedRaycastingExtensions::FindFront<Target>({nullptr, nullptr}), nullptr);
    SortedRaycastingExtensions::PushBack(nullptr);
}
}
}
