#include "battle-scene/board/BoardData.h"
#include "battle-scene/board/BoardWrapper.h"
#include "battle-scene/board/CellData.h"
#include "battle-scene/pieces/ShapeData.h"
#include "engine/input/Input.h"
#include "engine/render/SpriteRenderer.h"
#include "model/battle/board/Board.h"
#include "tests/battle-scene/BattleOnScreen.h"

namespace Game
{
using namespace Engine;
using namespace testing;
using Drive::BattlePlayer;
using Kind = InputEvent::Kind;

namespace
{
class BoardViewTest : public BattleOnScreen
{
protected:
    BoardViewTest()
    {
        Sample.Lay({"bgbgb", //
                    "gbgrg", //
                    "rrrbb"});
    }

    float AlphaAt(Utility::int2 pos) const { return PieceAt(pos).Owner().GetInChildren<SpriteRenderer>()->Color.A; }
};

// Cells and pieces are laid out by their board's view, so nothing else may show them.
TEST_F(BoardViewTest, CellsAndPiecesAreShownOnlyThroughTheirBoard)
{
    Start();
    const BoardData& data = *BaseEntityExtensions::GetWrapper<BoardWrapper>(&Board())->Data;
    GameEngine::Cell& cell = *Board().Field.GetMainCell({0, 0});
    EXPECT_THROW(data.CellData->CreateWrapper(cell), Utility::NotSupportedException);
    EXPECT_THROW(data.ShapeData->CreateWrapper(*cell.Shape), Utility::NotSupportedException);
}

TEST_F(BoardViewTest, APathLinksWithRisingPitchAndBacksUp)
{
    Start();
    Player.Draw({{0, 0}, {1, 0}, {2, 0}, {3, 1}});
    EXPECT_EQ(ObjectsNamed("MatchPoint").size(), 4u);
    EXPECT_EQ(AlphaAt({0, 0}), 1);
    EXPECT_LT(AlphaAt({4, 0}), 1);
    ASSERT_THAT(SoundIds(), ElementsAre(Forward, Forward, Forward, Forward));
    EXPECT_GT(Sounds[3].Pitch, Sounds[2].Pitch);

    // The diagonal link ends on the cell before.
    const Vector3 linkEnd = ObjectsNamed("MatchPoint").back()->Find("Link")->ToWorld({-1, 0, 0});
    EXPECT_LT(glm::distance(linkEnd, PieceAt({2, 0}).Owner().Position()), 0.001f);

    Driver.MoveTo(BattlePlayer::ScreenPointOf({2, 0}));
    EXPECT_EQ(ObjectsNamed("MatchPoint").size(), 3u);
    EXPECT_EQ(Sounds.back().Id, Back);

    // Resting on an earlier cell backs up to it, and what is left is too short to count.
    Driver.MoveTo(BattlePlayer::ScreenPointOf({0, 0}), 1);
    Driver.Sleep(0.5f);
    EXPECT_EQ(ObjectsNamed("MatchPoint").size(), 1u);
    Driver.Release();
    EXPECT_THAT(ObjectsNamed("MatchPoint"), IsEmpty());
    EXPECT_EQ(Sounds.back().Id, Cancel);
    EXPECT_EQ(AlphaAt({4, 0}), 1);
    EXPECT_EQ(Core->MoveCount, 0);
}

TEST_F(BoardViewTest, TheMouseDrawsOnlyWhileItsButtonIsDownAndMayLetGoOffTheBoard)
{
    Start();
    const auto send = [&](Kind kind, Vector2 position) {
        Input::Push({kind, position});
        Driver.Step();
    };
    send(Kind::MouseMove, BattlePlayer::ScreenPointOf({1, 0}));
    EXPECT_FALSE(Board().MatchPath->Started());

    send(Kind::MouseDown, BattlePlayer::ScreenPointOf({0, 0}));
    send(Kind::MouseMove, BattlePlayer::ScreenPointOf({1, 0}));
    send(Kind::MouseMove, BattlePlayer::ScreenPointOf({2, 0}));
    send(Kind::MouseUp, {360, 1100});
    EXPECT_EQ(Core->MoveCount, 1);
    EXPECT_EQ(Sounds.back().Id, Apply);
}

TEST_F(BoardViewTest, LosingTheFocusAppliesThePath)
{
    Start();
    Player.Draw({{0, 0}, {1, 0}, {2, 0}});
    Input::Push({Kind::FocusLost});
    Driver.Step();
    EXPECT_EQ(Core->MoveCount, 1);
}

TEST_F(BoardViewTest, ABoardIsScaledToItsRoomAndWallsStandBetweenCells)
{
    Sample.Lay(std::vector<std::string>(9, "......."));
    Start();

    BoardData data;
    data.CellSize = {1, 1};
    data.GapSize = {0.1f, 0.1f};
    data.MaxBoardSize = {6, 6};
    EXPECT_EQ(data.GetSizeData(Board()).Scale, 1);
    data.CanScaleDown = true;
    const SizeData size = data.GetSizeData(Board());
    EXPECT_FLOAT_EQ(size.UnscaledSize.y, 9.8f);
    EXPECT_FLOAT_EQ(size.Scale, 6 / 9.8f);

    using enum GameEngine::CellType;
    const Vector2 first = data.GetPosData(size, {0, 0}, Main).ScaledPos;
    const Vector2 second = data.GetPosData(size, {1, 0}, Main).ScaledPos;
    EXPECT_FLOAT_EQ(first.y, -3 + size.Scale / 2);
    EXPECT_FLOAT_EQ(data.GetPosData(size, {2, 1}, BarrierVertical).ScaledPos.x, (first.x + second.x) / 2);

    data.MaxBoardSize = {15.2f, 30};
    EXPECT_EQ(data.GetSizeData(Board()).Scale, 1);
    data.CanScaleUp = true;
    EXPECT_FLOAT_EQ(data.GetSizeData(Board()).Scale, 2);
}
}
}
