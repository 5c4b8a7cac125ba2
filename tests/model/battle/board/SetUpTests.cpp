#include "tests/model/battle/BoardTest.h"

#include "model/battle/core/DeterministicRandom.h"
#include "model/battle/core/RandomExtensions.h"
#include "model/battle/ship/PlayerShipPrototype.h"
#include "model/battle/ship/Shield.h"

#include <set>

namespace GameEngine
{
namespace
{
using Bot::SampleBattle;

class BoardSetUp : public BoardTest
{
protected:
    std::string Palette() const
    {
        std::string letters;
        for (const WeightedShape& kind : board().Shapes)
            letters += static_cast<char>(kind.Value->GetVisualId().Id);
        return letters;
    }

    // Makes the cells of a one-row layout take their colour from these slots.
    void AssignSlots(const std::vector<int>& slots)
    {
        const int fullWidth = 2 * setup.Board().Size.x + 1;
        for (std::size_t x = 0; x < slots.size(); ++x)
        {
            InitialCellData& entry = setup.Board().InitialCellData[fullWidth + 2 * x + 1];
            entry.TryConvert = true;
            entry.PalleteIndex = slots[x];
        }
    }
};

TEST_F(BoardSetUp, ThePaletteFeedsTheShipFirst)
{
    // A heal claims what yields its resource on the side too, before any weapon can.
    setup.AddPiece('a', 'r').AuxResourceValue = {{SampleBattle::Resource('b'), 1}};
    setup.AddPiece('e', 'y').AuxResourceValue = {{SampleBattle::Resource('g'), 1}};
    setup.AddPiece('n', 'g').ResourceValue = {};
    setup.RefillWith("npr*yabge");
    setup.Board().MinShapes = 0;
    Start();
    EXPECT_EQ(Palette(), "geabyrn");

    setup.Level->RequiredMatchIds = {SampleBattle::Kind('p')};
    setup.Board().MinShapes = 5;
    Start();
    EXPECT_EQ(Palette(), "geabyrnp");

    setup.Board().MinShapes = 99;
    Start();
    EXPECT_EQ(Palette().size(), 9u);
}

TEST_F(BoardSetUp, TheRandomFillDrawsRowByRowFromTheBottom)
{
    setup.RefillWith("rgby");
    Start({"rgb", "gbr", "brg"});
    for (Cell* cell : board().Field.MainCellsBottom())
        cell->TakeShape()->DestroyToPool();
    core().Random->Load(6);
    board().InitBoardWithRandomShapes();

    const ScopedRandom twin;
    twin->Load(6);
    Rows expected(3, "...");
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 3; ++x)
        {
            std::shared_ptr<ShapeConfig> kind;
            ASSERT_TRUE(RandomExtensions::TryProbabilityRandom(board().Shapes, *twin, kind));
            expected[2 - y][x] = static_cast<char>(kind->GetVisualId(1).Id);
        }
    EXPECT_EQ(Picture(), expected);
}

TEST_F(BoardSetUp, ThePaletteCountsKindsAsTheRulesSay)
{
    // A weapon claims only what yields its resource first hand, unlike a heal.
    setup.AddPiece('c', 'p').AuxResourceValue = {{SampleBattle::Resource('y'), 1}};
    setup.RefillWith("cpgbyr");
    setup.Board().MinShapes = 0;
    Start();
    EXPECT_EQ(Palette(), "gbyr");

    // Ignored ids do not count towards the minimum; a shared heal is claimed once.
    setup.Common->BoardCommodConfig->IgnoreForUniqueShapes = {SampleBattle::Kind('g')};
    setup.Ship->ShieldConfig->HealResourceId = SampleBattle::Resource('g');
    setup.RefillWith("gbyrp");
    setup.Board().MinShapes = 3;
    Start();
    EXPECT_EQ(Palette(), "gyrp");
    EXPECT_THAT(board().NotFreeResources,
                ElementsAre(SampleBattle::Resource('g'), SampleBattle::Resource('y'), SampleBattle::Resource('r')));
}

TEST_F(BoardSetUp, LayoutSlotsTakeFixedColoursOrElseTheShipsOwn)
{
    setup.Board().StaticPallete = {{2, SampleBattle::Resource('b')}};
    setup.Lay({"ppppp*pp"});
    AssignSlots({5, 2, 1, 5, 3, 4, 6, 7});
    Start();
    // The wildcard keeps its look but uses up purple, so the last two slots share earlier ones.
    EXPECT_EQ(Picture(), Rows{"gbygr*rp"}) << "slots are numbered in a first pass, which also counts the overflow";
    EXPECT_EQ(At({0, 0}).ResourceValue().ResourceId, SampleBattle::Resource('g'));

    // "Any slot" is only looked up once the numbered ones are made.
    setup.Board().StaticPallete = {};
    setup.Lay({"pp"});
    AssignSlots({0, 1});
    Start();
    EXPECT_EQ(Picture(), Rows{"gg"});

    // A slot named by a piece that is not to be converted is not made for it.
    setup.Lay({"pp"});
    AssignSlots({1, 2});
    setup.Board().InitialCellData[2 * setup.Board().Size.x + 2].TryConvert = false; // the first cell
    Start();
    EXPECT_EQ(Picture(), Rows{"pg"});

    // A piece that cannot be replaced keeps its kind, though its slot is made.
    setup.Lay({"#p"});
    AssignSlots({1, 2});
    Start();
    EXPECT_EQ(Picture(), Rows{"#b"});

    // A colour without a common piece of its own cannot fill a slot.
    setup.AddPiece('n', 'r').ResourceValue = {SampleBattle::Resource('n'), 1};
    setup.RefillWith("npr");
    setup.Lay({"rrrrrr"});
    AssignSlots({1, 2, 3, 4, 5, 6});
    Start();
    EXPECT_EQ(Picture(), Rows{"gbyrpb"}) << "the last slot overflows, and so takes the second colour";
    setup.RefillWith("rgbyp");

    // The first "any slot" that finds none made makes one, and the others share it.
    setup.Lay({"ppp"});
    AssignSlots({0, 0, 0});
    Start();
    EXPECT_EQ(Picture(), Rows{"ggg"});

    // Once slots are made, each "any slot" draws one of them.
    setup.Lay({std::string(15, 'p')});
    AssignSlots({1, 2, 3, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
    Start();
    const std::string laid = Picture()[0];
    EXPECT_EQ(laid.substr(0, 3), "gby");
    EXPECT_EQ(std::set<char>(laid.begin() + 3, laid.end()), (std::set<char>{'b', 'g', 'y'}));

    // With every colour fixed to other slots and none made, a slot has no colour to give, and its piece stays.
    setup.Board().StaticPallete.clear();
    for (const char colour : std::string_view("rgbyp"))
        setup.Board().StaticPallete.push_back({10 + colour, SampleBattle::Resource(colour)});
    setup.Lay({"pp"});
    AssignSlots({1, 2});
    Start();
    EXPECT_EQ(Picture(), Rows{"pp"});
}

TEST_F(BoardSetUp, BadDataFailsClearly)
{
    setup.Board().InitialCellData.resize(4);
    EXPECT_THAT(
        [&] { Start(); },
        ThrowsMessage<GameEngineException>(
            "[InitWithInitialShapes] Fail! Entity Board (X=7 Y=9) | Initial shapes 4 does not match board size 285"));

    Start({"r"});
    EXPECT_THAT(
        [&] { board().SpawnNewRandomShape(board().Field.GetMainCell({0, 0}), 0); },
        ThrowsMessage<GameEngineException>(
            "[SpawnNewRandomShape] Fail! Entity Board (X=1 Y=1) | Attempt to create shape in not empty cell Cell (X=1 "
            "Y=1) Main"));

    setup.Board().MinShapes = 0;
    EXPECT_THAT([&] { Start({"..."}); }, ThrowsMessage<GameEngineException>(HasSubstr("No random shapes to spawn")));

    setup.Board().Shapes.push_back({1, nullptr});
    EXPECT_THROW(Start(), Utility::NullReferenceException);
}
}

// The pooled board serves the next battle, which must not get the pieces that the last one still had queued.
TEST_F(BoardSetUp, ForgetsThePiecesQueuedInItsLastBattle)
{
    Start({"r"});
    const Board* used = &board();
    board().AddShapeToGenerator(setup.Pieces['X']);
    setup.RefillWith("r");

    Start({"."});
    ASSERT_EQ(&board(), used);
    EXPECT_EQ(Picture(), Rows{"r"});
}

TEST_F(BoardSetUp, GoesWithItsMainCellsFirstThenItsPiecesThenTheRestOfTheGrid)
{
    Start({"rg"});
    std::string order;
    std::vector<std::pair<BaseEntity*, Utility::EventToken>> listening;
    const auto listen = [&](BaseEntity& entity, char letter) {
        listening.emplace_back(&entity, entity.BaseEntityEvent.Subscribe(
                                            [&order, letter](BaseEntity&, const BaseEntity::BaseEntityEventArgs& args) {
                                                if (args.EventType == BaseEntity::BaseEventType::Destroyed)
                                                    order += letter;
                                            }));
    };
    for (Cell* cell : board().Field.FullCellsBottom())
    {
        listen(*cell, cell->CellType == CellType::Main ? 'm' : '.');
        if (cell->Shape)
            listen(*cell->Shape, 's');
    }

    battle.reset();
    for (const auto& [entity, token] : listening)
        entity->BaseEntityEvent.Unsubscribe(token);
    EXPECT_EQ(order, "mmss" + std::string(13, '.'));
}

// Designer lists may name a kind or an area twice; the first entry counts.
TEST(BoardCommodConfig, TakesTheFirstRuleForAKindOrAnArea)
{
    BoardCommodConfig config;
    config.MatchRules = {std::make_shared<MatchRule>(MatchRule{.StoreId = true, .MatchId = MatchId(2)}),
                         std::make_shared<MatchRule>(MatchRule{.MatchId = MatchId(2)})};
    config.BombRotateRules = {{AreaType::Vertical, AreaType::Plus}, {AreaType::Vertical, AreaType::Cross}};
    ASSERT_NE(config.TryGetMatchRule(MatchId(2)), nullptr);
    EXPECT_TRUE(config.TryGetMatchRule(MatchId(2))->StoreId);
    EXPECT_EQ(config.TryGetMatchRule(MatchId(3)), nullptr);
    ASSERT_NE(config.TryGetRotateBombRule(AreaType::Vertical), nullptr);
    EXPECT_EQ(config.TryGetRotateBombRule(AreaType::Vertical)->Rotated, AreaType::Plus);
    EXPECT_EQ(config.TryGetRotateBombRule(AreaType::Star), nullptr);
}
}
