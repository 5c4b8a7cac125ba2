#include "battle-scene/board/BoardData.h"
#include "battle-scene/board/BoardWrapper.h"
#include "battle-scene/board/CellData.h"
#include "battle-scene/board/CellWrapper.h"
#include "battle-scene/input/InputManager.h"
#include "battle-scene/pause/PauseManager.h"
#include "battle-scene/pieces/ShapeData.h"
#include "data-assets/visuals/ShapeVisualIdWrapper.h"
#include "engine/assets/Assets.h"
#include "engine/input/Input.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Frame.h"
#include "model/battle/board/Board.h"
#include "model/battle/ship/PlayerShip.h"
#include "model/battle/ship/Weapon.h"
#include "tests/battle-scene/BattleOnScreen.h"
#include "tests/utility/ErrorLines.h"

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

// The layout records are plain values: made from their three numbers or from a pair, compared by value, and taken
// apart again.
TEST(BoardLayout, SizesAndPlacesAreValuesOfAVectorAndAScale)
{
    const SizeData size(3, 4, 0.5f);
    EXPECT_EQ(size, SizeData(Vector2(3, 4), 0.5f));
    EXPECT_NE(size, SizeData(3, 5, 0.5f));
    EXPECT_NE(size, SizeData(3, 4, 1));
    const auto [unscaled, scale] = size;
    EXPECT_EQ(unscaled, Vector2(3, 4));
    EXPECT_EQ(scale, 0.5f);

    const std::pair<Vector2, float> pair = PosData(1, 2, 3);
    EXPECT_EQ(pair, std::pair(Vector2(1, 2), 3.f));
    EXPECT_EQ(PosData(pair), PosData(Vector2(1, 2), 3));
    EXPECT_EQ(SizeData(std::pair(Vector2(3, 4), 0.5f)), size);
}

// Cells and pieces are laid out by their board's view, so nothing else may show them.
TEST_F(BoardViewTest, CellsAndPiecesAreShownOnlyThroughTheirBoard)
{
    Start();
    const BoardData& data = *BaseEntityExtensions::GetWrapper<BoardWrapper>(&Board())->Data;
    GameEngine::Cell& cell = *Board().Field.GetMainCell({0, 0});
    EXPECT_THROW(data.CellData->CreateWrapper(cell), Utility::NotSupportedException);
    EXPECT_THROW(data.ShapeData->CreateWrapper(*cell.Shape), Utility::NotSupportedException);
    const std::vector<SceneObject*> columns = ObjectsNamed("Column ");
    ASSERT_EQ(std::ssize(columns), Board().Field.FullSize.x) << "one for each column of cells and walls";
    EXPECT_EQ(columns[1]->Name, "Column 1");
    EXPECT_EQ(PieceAt({0, 0}).Owner().Parent(), columns[1]) << "a piece stands in its cell's column";

    // A view is handed out only as its own kind, and nothing has no view.
    ShapeWrapper* asPiece = &PieceAt({0, 0});
    EXPECT_FALSE(BaseEntityExtensions::TryGetWrapper(&cell, asPiece));
    EXPECT_EQ(asPiece, nullptr);
    EXPECT_NE(BaseEntityExtensions::GetWrapper<CellWrapper>(&cell), nullptr);
    EXPECT_EQ(BaseEntityExtensions::GetWrapper(nullptr), nullptr);

    // A pooled entity still names its old view, which is not handed out once it is gone.
    GameEngine::Shape& piece = *cell.Shape;
    End();
    ASSERT_TRUE(piece.Wrapper.has_value());
    EXPECT_EQ(BaseEntityExtensions::GetWrapper<ShapeWrapper>(&piece), nullptr);
    EXPECT_EQ(BaseEntityExtensions::GetWrapper(&cell), nullptr);
}

// A piece that a weapon throws in comes from the weapon's view; without one it is reported and set straight down in
// its cell, at the board's size.
TEST_F(BoardViewTest, APieceFromAWeaponWithoutAViewIsReportedAndPutInItsCell)
{
    Start();
    GameEngine::Weapon& weapon = *Core->PlayerShip->Weapons.at(0);
    GameEngine::Cell& cell = *Board().Field.GetMainCell({2, 1});
    const std::string report = "Weapon " + weapon.ToString() + " wrapper  not supported";
    Driver.AllowError(report);
    const Utility::ErrorLines logged;
    Board().SpawnShape(Sample.Pieces['y'], GameEngine::Shape::ShapeStartArgs::InWeapon(&cell, &weapon));
    EXPECT_THAT(logged.Lines, ElementsAre(report));

    const ShapeWrapper& thrown = PieceAt({2, 1});
    const PosData place = thrown.BoardWrapper->Data->GetPosData(Board(), cell);
    EXPECT_EQ(thrown.Owner().Position(), Vector3(place.ScaledPos, 0));
    EXPECT_EQ(thrown.Owner().LocalScale(), Vector3(place.Scale));
    EXPECT_FALSE(thrown.IsFalling());
}

TEST_F(BoardViewTest, APathLinksWithRisingPitchAndBacksUp)
{
    Start();
    // Backing up has a curve of its own here, so that the two cannot be confused.
    BoardData& data = *BaseEntityExtensions::GetWrapper<BoardWrapper>(&Board())->Data;
    const Curve backCurve = std::exchange(data.MatchPitchBackCurve, {{{1, 0.5f}, {10, 0.95f}}});
    const auto markers = [] {
        std::vector<std::string> names;
        for (const SceneObject* marker : ObjectsNamed("MatchPoint"))
            names.push_back(marker->Name);
        return names;
    };

    Player.Draw({{0, 0}, {1, 0}, {2, 0}, {3, 1}});
    const std::vector<std::string> drawn = markers();
    EXPECT_EQ(drawn.size(), 4u);
    EXPECT_EQ(AlphaAt({0, 0}), 1);
    EXPECT_LT(AlphaAt({4, 0}), 1);
    ASSERT_THAT(SoundIds(), ElementsAre(Forward, Forward, Forward, Forward));
    EXPECT_GT(Sounds[3].Pitch, Sounds[2].Pitch);
    EXPECT_FLOAT_EQ(Sounds[3].Pitch, data.MatchPitchForwardCurve.Evaluate(4));

    // The diagonal link ends on the cell before, and its picture repeats rather than stretches. The first marker has
    // nothing to link to.
    EXPECT_EQ(drawn.back(), "MatchPoint " + Utility::int2(3, 1).ToString());
    EXPECT_FALSE(ObjectsNamed("MatchPoint").front()->Find("Link")->IsActive());
    EXPECT_TRUE(ObjectsNamed("MatchPoint")[1]->Find("Link")->IsActive());
    const SceneObject& link = *ObjectsNamed("MatchPoint").back()->Find("Link");
    const Vector3 linkEnd = link.ToWorld({-1, 0, 0});
    EXPECT_LT(glm::distance(linkEnd, PieceAt({2, 0}).Owner().Position()), 0.001f);
    EXPECT_FLOAT_EQ(link.Find("Beam")->Get<Renderer>()->Overrides.GetFloat("_Scale"),
                    link.LocalScale().x / link.LocalScale().y);

    Driver.MoveTo(BattlePlayer::ScreenPointOf({2, 0}));
    EXPECT_EQ(markers(), std::vector(drawn.begin(), drawn.end() - 1));
    EXPECT_EQ(Sounds.back().Id, Back);
    EXPECT_FLOAT_EQ(Sounds.back().Pitch, 0.6f) << "the pitch of the three cells left";

    // Jumping back along the path's line backs up to the cell, and what is left is too short to count.
    Driver.MoveTo(BattlePlayer::ScreenPointOf({0, 0}), 1);
    Driver.Sleep(0.5f);
    EXPECT_EQ(ObjectsNamed("MatchPoint").size(), 1u);
    Driver.Release();
    EXPECT_THAT(ObjectsNamed("MatchPoint"), IsEmpty());
    EXPECT_EQ(Sounds.back().Id, Cancel);
    EXPECT_EQ(AlphaAt({4, 0}), 1);
    EXPECT_EQ(Core->MoveCount, 0);
    data.MatchPitchBackCurve = backCurve;
}

// A finger that jumps back onto an earlier cell of the path, off its line, backs up to it only by resting there for
// the cell's hold time.
TEST_F(BoardViewTest, RestingOnAnEarlierCellBacksThePathUpToItOnceTheHoldTimeIsUp)
{
    Start();
    Player.Draw({{0, 0}, {1, 0}, {2, 0}, {3, 1}});
    Driver.MoveTo(BattlePlayer::ScreenPointOf({1, 0}), 1);
    ASSERT_EQ(Board().MatchPath->Path().size(), 4u);

    const float holdTime =
        BaseEntityExtensions::GetWrapper<CellWrapper>(Board().Field.GetMainCell({1, 0}))->Data->PointerHoldTime;
    Driver.Sleep(holdTime - 0.05f);
    EXPECT_EQ(Board().MatchPath->Path().size(), 4u) << "not before its time";
    Driver.Sleep(0.1f);
    EXPECT_EQ(Board().MatchPath->Path(), (std::vector<Utility::int2>{{0, 0}, {1, 0}}));
    EXPECT_EQ(ObjectsNamed("MatchPoint").size(), 2u);
    Driver.Release();
    EXPECT_EQ(Core->MoveCount, 0);
}

// The hold is timed in game time: while the game is paused a resting finger backs nothing up.
TEST_F(BoardViewTest, AHoldWaitsWhileTheGameIsPaused)
{
    struct : IPausable
    {
    } conversation;
    Start();
    Player.Draw({{0, 0}, {1, 0}, {2, 0}, {3, 1}});
    Driver.MoveTo(BattlePlayer::ScreenPointOf({1, 0}), 1);
    const float holdTime =
        BaseEntityExtensions::GetWrapper<CellWrapper>(Board().Field.GetMainCell({1, 0}))->Data->PointerHoldTime;

    PauseManager::Instanse->PauseOnRequest(&conversation);
    Driver.Sleep(2 * holdTime);
    EXPECT_EQ(Board().MatchPath->Path().size(), 4u);
    PauseManager::Instanse->PauseOffRequest(&conversation);
    Driver.Sleep(holdTime + 0.05f);
    EXPECT_EQ(Board().MatchPath->Path().size(), 2u);
    Driver.Release();
}

// While a chain plays the tiles dim, and the pieces grey out as the piece data says, until it is over.
TEST_F(BoardViewTest, AChainDimsTheTilesAndLocksTheGreyingAsItsDataSays)
{
    const auto tile = [&](Utility::int2 pos) -> const SpriteRenderer& {
        const auto* cell = BaseEntityExtensions::GetWrapper<CellWrapper>(Board().Field.GetMainCell(pos));
        return *cell->Owner().Find("Tile")->Get<SpriteRenderer>();
    };
    ShapeData& data = Assets::Load<ShapeData>("battle/pieces/data/motion");
    const CellData& cells = Assets::Load<CellData>("battle/board/cells");
    using enum AvailabilityLockType;
    struct
    {
        AvailabilityLockType Lock;
        Utility::int2 Piece;
        bool GreyDuringChain;
    } cases[] = {{Disabled, {4, 0}, false},
                 {LockCurrent, {4, 0}, true},
                 {LockCurrent, {3, 1}, false},
                 {ForceUnavailable, {3, 1}, true}};
    for (const auto& [lock, piece, grey] : cases)
    {
        SCOPED_TRACE(Utility::EnumName(lock));
        data.AvailabilityLockType = lock;
        Start();
        const float lit = tile({4, 2}).Color.A;
        Player.Draw({{0, 0}, {1, 0}, {2, 0}});
        Driver.Release();
        Frame::Run(0.01f);
        EXPECT_FLOAT_EQ(AlphaAt(piece), grey ? data.UnavailableAlpha : 1);
        Driver.Sleep(cells.LockedPulseLength);
        EXPECT_NEAR(tile({4, 2}).Color.A, lit * cells.LockedAlpha, 0.01f);
        Player.WaitForChain();
        Driver.Sleep(0.3f);
        EXPECT_FLOAT_EQ(AlphaAt(piece), 1);
        EXPECT_FLOAT_EQ(tile({4, 2}).Color.A, lit);
        End();
    }
    data.AvailabilityLockType = Disabled;
}

// The tiles alternate like a chessboard, and a chain dims each from its own colour.
TEST_F(BoardViewTest, TilesAlternateAndDimFromTheirOwnColour)
{
    CellData& cells = Assets::Load<CellData>("battle/board/cells");
    const Color evenColour = std::exchange(cells.EvenVisual.Color, Color(1, 1, 1, 0.5f));
    Start();
    const auto tile = [&](Utility::int2 pos) -> const SpriteRenderer& {
        const auto* cell = BaseEntityExtensions::GetWrapper<CellWrapper>(Board().Field.GetMainCell(pos));
        return *cell->Owner().Find("Tile")->Get<SpriteRenderer>();
    };
    for (const auto& [pos, isEven] : {std::pair{Utility::int2(0, 0), true}, {{1, 1}, true}, {{1, 0}, false}})
        EXPECT_EQ(tile(pos).Sprite, (isEven ? cells.EvenVisual : cells.OddVisual).Sprite) << pos.ToString();

    Player.Draw({{0, 0}, {1, 0}, {2, 0}});
    Driver.Release();
    Driver.Sleep(cells.LockedPulseLength + 0.02f);
    EXPECT_NEAR(tile({4, 2}).Color.A, 0.5f * cells.LockedAlpha, 0.01f);
    Player.WaitForChain();
    Driver.Sleep(cells.LockedPulseLength + 0.02f);
    EXPECT_FLOAT_EQ(tile({4, 2}).Color.A, 0.5f);
    cells.EvenVisual.Color = evenColour;
}

// The pieces of the path, and those the path has marked, light up; what cannot go on the path greys, its area icon too,
// unless it is always available. Once the battle is decided every piece greys.
TEST_F(BoardViewTest, APieceLightsUpOnThePathAndGreysWhenItCannotGoOn)
{
    Sample.Pieces['g']->IgnoreNearActions = false;
    Sample.Pieces['b']->AlwaysAvailable = true;
    Sample.Level->MovesLimit = 1;
    Sample.Lay({"bgbgb", //
                "ggbHg", //
                "rrrbb"});
    Start();
    const float grey = PieceAt({0, 0}).Data->UnavailableAlpha;
    const auto sprite = [&](Utility::int2 pos) {
        return PieceAt(pos).Owner().Find("Body")->Get<SpriteRenderer>()->Sprite;
    };
    const auto look = [&](Utility::int2 pos) -> const ShapeVisualIdWrapper& { return *PieceAt(pos).VisualWrapper; };
    const auto areaAlpha = [&](Utility::int2 pos) {
        return PieceAt(pos).Owner().Find("Body/Area")->Get<SpriteRenderer>()->Color.A;
    };

    Player.Draw({{0, 1}, {1, 1}});
    EXPECT_EQ(sprite({0, 1}), look({0, 1}).Highlight) << "on the path";
    EXPECT_EQ(sprite({1, 2}), look({1, 2}).Highlight) << "next to the path, and it takes near actions";
    EXPECT_EQ(sprite({0, 0}), look({0, 0}).GetSprite(GameEngine::CellType::Main)) << "next to it, but it ignores them";
    EXPECT_FLOAT_EQ(AlphaAt({0, 0}), grey);
    EXPECT_FLOAT_EQ(AlphaAt({3, 0}), 1) << "always available";
    EXPECT_FLOAT_EQ(AlphaAt({3, 1}), grey);
    EXPECT_FLOAT_EQ(areaAlpha({3, 1}), grey);

    Player.Draw({{1, 2}});
    Driver.Release();
    Player.WaitForChain();
    EXPECT_TRUE(Core->GameEnded);
    for (const Utility::int2 pos : {Utility::int2(0, 0), Utility::int2(3, 0), Utility::int2(3, 1)})
        EXPECT_FLOAT_EQ(AlphaAt(pos), grey) << pos.ToString();
}

// A swell that is cut short by the next one is finished first, so the piece never grows past one swell.
TEST_F(BoardViewTest, APieceSwellsForEachStepOnItAndComesBackToItsSize)
{
    Start();
    SceneObject& body = *PieceAt({1, 0}).Owner().Find("Body");
    const float swell = PieceAt({1, 0}).Data->BubbleScale;
    Player.Draw({{0, 0}, {1, 0}});
    Frame::Run(0.04f);
    EXPECT_GT(body.LocalScale().x, 1);
    Driver.MoveTo(BattlePlayer::ScreenPointOf({0, 0}), 1);
    for (int frame = 0; frame < 30; ++frame)
    {
        EXPECT_LE(body.LocalScale().x, 1 + swell + 1e-4f);
        Frame::Run(0.01f);
    }
    EXPECT_FLOAT_EQ(body.LocalScale().x, 1);

    // A path that is given up swells all of its pieces once more.
    SceneObject& start = *PieceAt({0, 0}).Owner().Find("Body");
    Driver.Release();
    Frame::Run(0.04f);
    EXPECT_GT(start.LocalScale().x, 1);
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

// A stroke that begins just off the edge of the board takes up the path with the first cell that the finger reaches.
TEST_F(BoardViewTest, AFingerPressedBesideTheBoardDrawsOnceItSlidesOntoIt)
{
    Start();
    Driver.Press(BattlePlayer::ScreenPointOf({0, -1}));
    EXPECT_FALSE(Board().MatchPath->Started());
    for (const Utility::int2 pos : {Utility::int2(0, 0), {1, 0}, {2, 0}})
        Driver.MoveTo(BattlePlayer::ScreenPointOf(pos));
    EXPECT_EQ(Board().MatchPath->Path(), (std::vector<Utility::int2>{{0, 0}, {1, 0}, {2, 0}}));
    Driver.Release();
    EXPECT_EQ(Core->MoveCount, 1);
}

// The mouse too: its button may go down beside the board, or in the corner of a cell outside the round that takes the
// pointer, and the stroke is drawn from the first cell that it reaches.
TEST_F(BoardViewTest, TheMouseDrawsFromTheFirstCellItReachesWhereverItsButtonWentDown)
{
    const auto send = [&](Kind kind, Vector2 position) {
        Input::Push({kind, position});
        Driver.Step();
    };
    for (const bool inCorner : {false, true})
    {
        SCOPED_TRACE(inCorner ? "in a corner" : "beside the board");
        Start();
        const Vector2 start = inCorner
                                  ? (BattlePlayer::ScreenPointOf({0, 0}) + BattlePlayer::ScreenPointOf({1, 1})) / 2.f
                                  : BattlePlayer::ScreenPointOf({0, -1});
        send(Kind::MouseMove, start);
        send(Kind::MouseDown, start);
        EXPECT_FALSE(Board().MatchPath->Started());
        for (const Utility::int2 pos : {Utility::int2(0, 0), {1, 0}, {2, 0}})
            send(Kind::MouseMove, BattlePlayer::ScreenPointOf(pos));
        EXPECT_EQ(Board().MatchPath->Path(), (std::vector<Utility::int2>{{0, 0}, {1, 0}, {2, 0}}));
        send(Kind::MouseUp, BattlePlayer::ScreenPointOf({2, 0}));
        EXPECT_EQ(Core->MoveCount, 1);
        End();
    }
}

// A path belongs to the finger that began it: another finger can neither change it nor let go of it.
TEST_F(BoardViewTest, ASecondFingerLeavesAnotherFingersPathAlone)
{
    Start();
    const auto touch = [&](Kind kind, Utility::int2 cell, int finger) {
        Input::Push({kind, BattlePlayer::ScreenPointOf(cell), finger});
        Driver.Step();
    };
    touch(Kind::TouchDown, {0, 0}, 0);
    touch(Kind::TouchMove, {1, 0}, 0);
    touch(Kind::TouchDown, {2, 0}, 1);
    touch(Kind::TouchMove, {0, 0}, 1);
    Driver.Sleep(1);
    touch(Kind::TouchUp, {0, 0}, 1);
    EXPECT_EQ(Board().MatchPath->Path().size(), 2u);
    EXPECT_EQ(Core->MoveCount, 0);

    touch(Kind::TouchMove, {2, 0}, 0);
    touch(Kind::TouchUp, {2, 0}, 0);
    EXPECT_EQ(Core->MoveCount, 1);
}

// Many touch screens number each new touch afresh, so the next stroke is another finger. One that comes down in the
// frame in which the last lifts, as at a low frame rate, draws from the cell it came down on, once the lifted finger's
// path has been let go.
TEST_F(BoardViewTest, AFingerThatComesDownAsAnotherLiftsDrawsFromItsFirstCell)
{
    Start();
    Input::Push({Kind::TouchDown, BattlePlayer::ScreenPointOf({3, 0}), 3});
    Driver.Step();
    Input::Push({Kind::TouchMove, BattlePlayer::ScreenPointOf({4, 0}), 3});
    Driver.Step();
    Input::Push({Kind::TouchUp, BattlePlayer::ScreenPointOf({4, 0}), 3});
    Input::Push({Kind::TouchDown, BattlePlayer::ScreenPointOf({0, 0}), 4});
    Driver.Step();
    for (const Utility::int2 pos : {Utility::int2(1, 0), {2, 0}})
    {
        Input::Push({Kind::TouchMove, BattlePlayer::ScreenPointOf(pos), 4});
        Driver.Step();
    }
    EXPECT_EQ(Board().MatchPath->Path(), (std::vector<Utility::int2>{{0, 0}, {1, 0}, {2, 0}}));
    Input::Push({Kind::TouchUp, BattlePlayer::ScreenPointOf({2, 0}), 4});
    Driver.Step();
    EXPECT_EQ(Core->MoveCount, 1);
}

// The cells that a bomb on the path would clear show it, and only while it is on the path.
TEST_F(BoardViewTest, ABombOnThePathMarksTheCellsItWouldClear)
{
    Sample.Lay({"bgbgb", "gbgrg", "rrHbb"});
    Start();
    const auto marked = [&](Utility::int2 pos) {
        const auto& cell = *BaseEntityExtensions::GetWrapper<CellWrapper>(Board().Field.GetMainCell(pos));
        return cell.Owner().Find("BlastMark")->Get<SpriteRenderer>()->IsEnabled();
    };
    EXPECT_FALSE(marked({4, 0}));
    Player.Draw({{0, 0}, {1, 0}, {2, 0}});
    EXPECT_TRUE(marked({4, 0}));
    EXPECT_FALSE(marked({4, 1}));
    Driver.MoveTo(BattlePlayer::ScreenPointOf({1, 0}));
    EXPECT_FALSE(marked({4, 0}));
    Driver.Release();
}

// The end of the battle takes back a path that is being drawn, with the sound of a cancelled path; with no path
// there is nothing to cancel and nothing sounds.
TEST_F(BoardViewTest, TheBattlesEndCancelsOnlyAPathThatWasBegun)
{
    for (const bool drawing : {false, true})
    {
        SCOPED_TRACE(drawing);
        Start();
        if (drawing)
            Player.Draw({{0, 0}, {1, 0}});
        Sounds.clear();
        Core->SetGameResult(GameEngine::GameResultType::Defeat);
        Driver.WaitUntil([&] { return Core->GameEnded; }, "the end");
        if (drawing)
            EXPECT_THAT(SoundIds(), ElementsAre(Back, Cancel)) << "backed up to its first cell, then cancelled";
        else
            EXPECT_THAT(SoundIds(), IsEmpty());
        EXPECT_THAT(ObjectsNamed("MatchPoint"), IsEmpty());
        Driver.Release();
        End();
    }
}

TEST_F(BoardViewTest, LosingTheFocusAppliesThePath)
{
    Start();
    Player.Draw({{0, 0}, {1, 0}, {2, 0}});
    Input::Push({Kind::FocusLost});
    Driver.Step();
    EXPECT_EQ(Core->MoveCount, 1);
}

// Whoever hears a release or a focus loss before the board may end the battle then; the board, gone with it, lets go.
TEST_F(BoardViewTest, ABattleEndedByAnEarlierListenerOfTheFingerIsLeftAlone)
{
    for (const bool focus : {false, true})
    {
        SCOPED_TRACE(focus);
        InputManager& input = *InputManager::Instance();
        const Utility::EventToken released = input.PointerReleased.Subscribe([this](int, Vector2) { End(); });
        const Utility::EventToken lost = Input::FocusChanged.Subscribe([this](bool) { End(); });
        Start();
        Player.Draw({{0, 0}, {1, 0}, {2, 0}});
        if (focus)
            Input::Push({Kind::FocusLost});
        else
            Driver.Release();
        Driver.Step();
        EXPECT_EQ(Core, nullptr);
        input.PointerReleased.Unsubscribe(released);
        Input::FocusChanged.Unsubscribe(lost);
        Driver.Release();
    }
}

// A path that no held finger owns is let go of with the focus too, unless the game is told to ignore that, as under
// a debugger.
TEST_F(BoardViewTest, LosingTheFocusIsIgnoredWhileTheGameIsToldSo)
{
    Start();
    for (const Utility::int2 pos : {Utility::int2(0, 0), {1, 0}, {2, 0}})
        Board().PointerEnter(5, Board().Field.GetMainCell(pos));
    BoardWrapper::IgnoreLostFoucs = true;
    Input::Push({Kind::FocusLost});
    Driver.Step();
    BoardWrapper::IgnoreLostFoucs = false;
    EXPECT_EQ(Board().MatchPath->Path().size(), 3u);
    EXPECT_EQ(Core->MoveCount, 0);

    Input::Push({Kind::FocusLost});
    Driver.Step();
    EXPECT_EQ(Core->MoveCount, 1);
}

TEST_F(BoardViewTest, ABoardIsScaledToItsRoomAndWallsStandBetweenCells)
{
    Sample.Lay(std::vector<std::string>(9, "......."));
    Start();
    const BoardWrapper& view = *BaseEntityExtensions::GetWrapper<BoardWrapper>(&Board());
    const SizeData laid = view.Data->GetSizeData(Board());
    const SceneObject& background = *view.Owner().Find("Background");
    EXPECT_EQ(background.LocalPosition(), Vector3(view.Data->Center, 0));
    EXPECT_EQ(background.LocalScale(), Vector3(laid.UnscaledSize * laid.Scale, 0));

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
    EXPECT_FLOAT_EQ(second.x - first.x, 1.1f * size.Scale);
    EXPECT_FLOAT_EQ(data.GetPosData(size, {2, 1}, BarrierVertical).ScaledPos.x, (first.x + second.x) / 2);

    data.MaxBoardSize = {15.2f, 30};
    EXPECT_EQ(data.GetSizeData(Board()).Scale, 1);
    data.CanScaleUp = true;
    EXPECT_FLOAT_EQ(data.GetSizeData(Board()).Scale, 2);
}
}
}
