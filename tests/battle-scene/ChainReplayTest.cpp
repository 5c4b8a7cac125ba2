/*
 * Plays battles on a simulated screen and checks how the replay of a chain keeps its own time
 * beside the model. The model works a move out at the release, so board lookups give the final
 * pieces at once, while MatchingChainViewEvent states follow over later frames and the views
 * shrink, fall and grow with them. Tests that time the replay subscribe before the move or shuffle
 * begins, note Time::Now() at a state, then run short frames and compare the durations with the
 * pieces' data. Refs to views tell whether an object has gone, and the tests of clean endings
 * compare counts of objects, tweens, coroutines and handlers between battles.
 */
#include "battle-scene/board/BoardWrapper.h"
#include "battle-scene/entity/EntityLife.h"
#include "battle-scene/input/InputManager.h"
#include "battle-scene/pieces/ShapeData.h"
#include "battle-scene/root/CoreData.h"
#include "battle-scene/root/CoreWrapper.h"
#include "battle-scene/root/MatchingChainViewEvent.h"
#include "engine/assets/Assets.h"
#include "engine/async/Scheduler.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Frame.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Time.h"
#include "engine/tween/Tween.h"
#include "model/battle/board/Board.h"
#include "model/battle/scripting/TaskConfig.h"
#include "scene-toolkit/animations/SpriteAnimation.h"
#include "tests/battle-scene/BattleOnScreen.h"
#include "utility/GameEngineException.h"

namespace Game
{
using namespace Engine;
using namespace testing;
using Drive::BattlePlayer;
using GameEngine::MatchingChainState;

namespace
{
using ChainReplayTest = BattleOnScreen;

// A long frame does not make the model catch up in one go, yet the time is not lost: the steps
// still owed are taken one per frame afterwards.
TEST_F(ChainReplayTest, TheModelStepsOncePerFrameAtMost)
{
    Sample.Common->TickStep = 0.1f;
    Start();
    // This frame holds three steps of 0.1 s but takes one. The remaining 0.22 s stay on the clock,
    // so after one more second about 1.32 s have passed and thirteen steps are done.
    Frame::Run(0.32f);
    EXPECT_EQ(Core->CurrentTick, 1);
    Driver.Sleep(1);
    EXPECT_EQ(Core->CurrentTick, 13);
}

// A pause, or a window out of sight, holds the battle's clock; afterwards it goes on from there, with no rush of
// steps to make up for the time away.
TEST_F(ChainReplayTest, ABattleHeldStillGoesOnWithoutARush)
{
    Sample.Common->TickStep = 0.1f;
    Start();
    Driver.Sleep(0.55f);
    const int before = Core->CurrentTick;
    // The first hold stops scaled time for two seconds, which would be twenty steps if the clock
    // ran on.
    Time::SetScale(0);
    Driver.Sleep(2);
    Time::SetScale(1);
    // The second hold runs eight frames of 0.25 s with the flag false, again two seconds, this
    // time at normal time scale.
    for (int frame = 0; frame < 8; ++frame)
        Frame::Run(0.25f, false);
    EXPECT_EQ(Core->CurrentTick, before);

    // The first frame after the holds shows a rush if there is one: about forty steps would be
    // owed, and at most one may be taken.
    Driver.Step();
    EXPECT_LE(Core->CurrentTick, before + 1);
    Driver.Sleep(1);
    // One second gives ten steps; the eleventh is allowed because part of a step had already built
    // up when the hold began.
    EXPECT_THAT(Core->CurrentTick - before, AllOf(Ge(10), Le(11)));
}

// The clock starts with the view, and a step is due only once its whole length has passed.
TEST_F(ChainReplayTest, TheFirstStepComesAFullStepAfterTheViewWasMade)
{
    Sample.Common->TickStep = 0.25f;
    // A second passes before the view exists. A clock that counted from an earlier moment would
    // have a step due in the very first frame below.
    Driver.Sleep(1);
    // The battle is put together by hand so that no frame runs between the making of the view and
    // the measured ones.
    Core = GameEngine::Core::Create(Sample.Common, Sample.Runtime);
    CoreWrapper& root = Assets::Load<CoreData>("board-only").CreateWrapper(*Core);
    Core->Start(Sample.Fit, Sample.Level, Sample.Episode, Sample.Player);
    // Exactly one step's length is not yet enough; the step comes with the next frame, at 0.26 s.
    Frame::Run(0.25f);
    EXPECT_EQ(Core->CurrentTick, 0);
    Frame::Run(0.01f);
    EXPECT_EQ(Core->CurrentTick, 1);
    EXPECT_EQ(root.Owner().Name, Core->ToString());
}

// The model is finished with the move at the release, but the screen is not. Until the replay
// completes, the controls stay locked and a press must start no path.
TEST_F(ChainReplayTest, InputIsLockedUntilThePiecesHaveLanded)
{
    // The last string is the bottom row, y = 0, so the path (0,0), (1,0), (2,0) below runs over
    // the three r.
    Sample.Lay({"bgbg", "gbgb", "rrrb"});
    Sample.RefillWith("y");
    Start();
    // Both views are fetched before the move, because afterwards PieceAt finds whatever piece the
    // model has put into the cell by then.
    const Engine::Ref<ShapeWrapper> matched = PieceAt({0, 0});
    const Engine::Ref<ShapeWrapper> above = PieceAt({0, 1});
    const Vector3 hole = matched->Owner().Position();

    // Subscribing before the release lets the list catch Begin. The handler also checks that the
    // piece from row 1 lies in the hole whenever a fall is reported as ended.
    std::vector<MatchingChainState> states;
    Core->EventBus->Subscribe<MatchingChainViewEvent>([&](auto*, const auto& args) {
        states.push_back(args.State);
        if (args.State == MatchingChainState::FallShapesEnd)
            EXPECT_EQ(above->Owner().Position(), hole);
    });

    Player.Draw({{0, 0}, {1, 0}, {2, 0}});
    Driver.Release();
    // No frame has run since the release, so the screen must still show the old board: the matched
    // piece is there, the one above has not moved, and the new piece of the top row has scale 0.
    EXPECT_TRUE(Core->ControlsLocked);
    EXPECT_TRUE(matched) << "it leaves with the replay, not with the model";
    EXPECT_NE(above->Owner().Position(), hole);
    EXPECT_EQ(PieceAt({0, 2}).Owner().LocalScale().x, 0);
    Driver.Press(BattlePlayer::ScreenPointOf({3, 0}));
    EXPECT_FALSE(Board().MatchPath->Started());
    Driver.Release();

    Player.WaitForChain();
    using enum MatchingChainState;
    // The whole order is fixed, including a second pair of fall states, which comes although one
    // fall has already filled the board.
    EXPECT_THAT(states,
                ElementsAre(Begin, CountMatching, DestroyMatchStart, DestroyMatchEnd, FallShapesStart, FallShapesEnd,
                            FallShapesStart, FallShapesEnd, ProcessResourcesStart, ProcessResourcesEnd, Complete));
    EXPECT_FALSE(matched);
}

// A fall takes its time per cell, whatever the replay's own pauses; a step down and aside counts as one cell.
TEST_F(ChainReplayTest, APieceFallsForOneMoveLengthPerCell)
{
    struct
    {
        std::vector<std::string> Layout;
        std::vector<Utility::int2> Path;
        // Cells is the distance in cells of the watched piece. It also tells the two cases apart
        // further down.
        int Cells;
        // New pieces of one column wait above the board one above the other.
        int TopSpawnOffset;
    } cases[] = {
        {{"yb", "rg", "rb", "rg"}, {{0, 0}, {0, 1}, {0, 2}}, 3, 2},
        // The second new piece of the right column drops one cell, then slips under the block.
        {{"gXb", "yry", "rbr"}, {{0, 0}, {1, 1}, {2, 0}}, 2, 0},
    };
    for (const auto& [layout, path, cells, topSpawnOffset] : cases)
    {
        SCOPED_TRACE(cells);
        Sample.Lay(layout);
        // Nothing to shuffle afterwards.
        Sample.RefillWith("y");
        Start();
        double fallStart = -1;
        Core->EventBus->Subscribe<MatchingChainViewEvent>([&](auto*, const auto& args) {
            if (args.State == MatchingChainState::FallShapesStart && fallStart < 0)
                fallStart = Time::Now();
        });
        Player.Draw(path);
        Driver.Release();
        // The model has already settled, so the piece is picked by the cell where it will end: the
        // bottom left, or the cell under the block.
        const Engine::Ref<ShapeWrapper> watched = PieceAt(cells == 3 ? Utility::int2(0, 0) : Utility::int2(1, 1));
        const int height = Board().Field.MainSize.y;
        // Checked before a frame runs, while the new pieces still wait at their starting places.
        EXPECT_FLOAT_EQ(PieceAt({0, height - 1}).Owner().Position().y,
                        BaseEntityExtensions::GetWrapper<BoardWrapper>(&Board())
                            ->PlaceOf({0, height + topSpawnOffset})
                            .ScaledPos.y);
        // Frames of 5 ms keep the error of the measured start and end small; the tolerance of
        // 0.011 s is about two of them.
        while (fallStart < 0)
            Frame::Run(0.005f);
        ASSERT_TRUE(watched->IsFalling());
        while (watched->IsFalling())
            Frame::Run(0.005f);
        // The expected time is three or two times MoveLength. A pause of the replay within the
        // fall would make it longer.
        EXPECT_NEAR(Time::Now() - fallStart, cells * watched->Data->MoveLength, 0.011);
        Player.WaitForChain();
        // The battle is ended here because the next case lays a new board and starts its own.
        End();
    }
}

// A matched piece shrinks away when the replay reaches its destruction; a new one shows only once it has dropped
// past the board's upper edge, and then grows to its size.
TEST_F(ChainReplayTest, APieceLeavesAndArrivesInItsOwnTime)
{
    Sample.Lay({"bgbg", "gbgb", "rrrb"});
    Sample.RefillWith("y");
    Start();
    const ShapeData& data = *PieceAt({0, 0}).Data;
    const Engine::Ref<ShapeWrapper> matched = PieceAt({1, 0});
    // A negative time means that the moment has not come yet, here and for the three times below.
    double destroyStart = -1;
    Core->EventBus->Subscribe<MatchingChainViewEvent>([&](auto*, const auto& args) {
        if (args.State == MatchingChainState::DestroyMatchStart)
            destroyStart = Time::Now();
    });
    Player.Draw({{0, 0}, {1, 0}, {2, 0}});
    Driver.Release();
    const Engine::Ref<ShapeWrapper> fresh = PieceAt({0, 2});
    // This is the height of the first row above the board. A new piece at or above it must be
    // invisible.
    const float boardTop =
        BaseEntityExtensions::GetWrapper<BoardWrapper>(&Board())->PlaceOf({0, Board().Field.MainSize.y}).ScaledPos.y;
    // The piece at (3,0) is not part of the match, so its scale serves as the full size.
    const float size = PieceAt({3, 0}).Owner().LocalScale().x;

    double gone = -1, crossed = -1, grown = -1;
    float swollenAlpha = -1, lastAlpha = -1, widest = 0;
    // The cap of 1000 frames, five seconds, ends the loop if the new piece does not grow, and the
    // checks below then fail instead of the test hanging.
    for (int frame = 0; grown < 0 && frame < 1000; ++frame)
    {
        Frame::Run(0.005f);
        if (destroyStart < 0)
            EXPECT_EQ(matched->Owner().LocalScale().x, size) << "it waits for the replay";
        if (!matched && gone < 0)
            gone = Time::Now();
        // It swells first, and fades only while it shrinks.
        if (matched)
        {
            lastAlpha = matched->Owner().GetInChildren<SpriteRenderer>()->Color.A;
            // Samples stop just short of half the destruction time, where the swelling ends. The
            // last one must still be fully opaque.
            if (destroyStart >= 0 && Time::Now() - destroyStart < data.DestroyTotalTime / 2 - 0.01)
                swollenAlpha = lastAlpha;
            widest = std::max(widest, matched->Owner().LocalScale().x);
        }
        // The first frame in which the piece is below that height starts the measurement of its
        // growth, so the wait and the fall above the board do not count towards SpawnLength.
        if (crossed < 0 && fresh->Owner().Position().y >= boardTop)
            EXPECT_EQ(fresh->Owner().LocalScale().x, 0);
        else if (crossed < 0)
            crossed = Time::Now();
        else if (fresh->Owner().LocalScale().x >= size)
            grown = Time::Now();
    }
    EXPECT_NEAR(gone - destroyStart, data.DestroyTotalTime, 0.02);
    EXPECT_EQ(swollenAlpha, 1);
    // The swelling is added to the size, not multiplied with it.
    EXPECT_NEAR(widest, size + data.BubbleScale, 0.01f);
    // The last alpha seen before the view went must be nearly transparent, or the piece would pop
    // out of sight instead of fading.
    EXPECT_LT(lastAlpha, 0.2f);
    EXPECT_NEAR(grown - crossed, data.SpawnLength, 0.02);
}

// A new piece that is matched before it has grown to its size takes its size, and swells from there.
TEST_F(ChainReplayTest, APieceMatchedWhileItGrowsSwellsFromItsFullSize)
{
    ShapeData& data = Assets::Load<ShapeData>("battle/pieces/data/motion");
    // Growth is stretched to two seconds so that the new pieces are still small when the first
    // chain is over. The old value is put back at the end, since the asset outlives this battle.
    const float spawnLength = std::exchange(data.SpawnLength, 2.f);
    Sample.Lay({"bgbg", "gbgb", "rrrb"});
    // The refill drops three r into the top row, and they form the second match at (0,2), (1,2),
    // (2,2).
    Sample.RefillWith("r");
    Start();
    Play({{0, 0}, {1, 0}, {2, 0}});
    const float size = PieceAt({3, 0}).Owner().LocalScale().x;
    const Engine::Ref<ShapeWrapper> young = PieceAt({0, 2});
    ASSERT_LT(young->Owner().LocalScale().x, size) << "it is still growing";

    Player.Draw({{0, 2}, {1, 2}, {2, 2}});
    Driver.Release();
    float widest = 0;
    for (int frame = 0; frame < 1000 && young; ++frame, Frame::Run(0.005f))
        widest = std::max(widest, young->Owner().LocalScale().x);
    EXPECT_FALSE(young);
    // Swelling from the half-grown scale would stay below this width.
    EXPECT_NEAR(widest, size + data.BubbleScale, 0.01f);
    data.SpawnLength = spawnLength;
}

// The view of a bomb must keep what it needs for its blast, because the model hands the bomb's
// entity out again before the replay gets that far.
TEST_F(ChainReplayTest, ABombShowsItsOwnBlastAlthoughItsEntityIsReused)
{
    // With size 9 the blast reaches all five columns of this board, which the count of columns
    // below relies on.
    Sample.Pieces['H']->BombAreaInfo.Size = 9;
    Sample.Lay({"gbgbg", "rgbgb", "rHbgb"});
    Start();
    Player.Draw({{0, 1}, {0, 0}, {1, 0}});
    Driver.Release();

    // New pieces take every entity that the chain has just given back.
    for (GameEngine::Cell* cell : Board().Field.MainCellsTop())
        Board().SpawnShape(Sample.Pieces['y'], GameEngine::Shape::ShapeStartArgs::InCell(cell));

    // The effects are looked up in the frame in which the blast is heard, while they are still on
    // the scene.
    Driver.WaitUntil([&] { return Sounds.back().Id == Blast; }, "the blast", 1);
    std::vector<float> blastColumns;
    int pops = 0;
    for (auto* effect : Scene::Root().GetAllInChildren<Utility::SceneKit::SpriteAnimationPlayer>())
    {
        if (effect->Animation->Name() == "blast")
            blastColumns.push_back(effect->Owner().Position().x);
        pops += effect->Animation->Name() == "pop";
    }
    // Several effects may share a column; the set counts each x once.
    EXPECT_EQ(std::set(blastColumns.begin(), blastColumns.end()).size(), 5u);
    EXPECT_EQ(pops, 3) << "only the matched pieces pop, not those the blast takes";
}

// A bomb that a new piece takes the place of goes quietly, without a blast.
TEST_F(ChainReplayTest, AReplacedBombGoesWithoutABlast)
{
    // The bomb stands at (3,0), away from the three r on the left, so the chain played below does
    // not touch it.
    Sample.Lay({"gbgbg", "rgbgb", "rrbHb"});
    Start();
    const Engine::Ref<ShapeWrapper> bomb = PieceAt({3, 0});
    Board().SpawnShape(Sample.Pieces['y'],
                       GameEngine::Shape::ShapeStartArgs::InCell(Board().Field.GetMainCell({3, 0})));
    Play({{0, 1}, {0, 0}, {1, 0}});
    EXPECT_FALSE(bomb);
    EXPECT_THAT(SoundIds(), Not(Contains(Blast)));
}

// Each state waits for its own pause, the first listed for it, unless it changed nothing.
TEST_F(ChainReplayTest, AStateWaitsForItsFirstListedPauseUnlessItChangedNothing)
{
    Sample.Lay({"bgbg", "gbgb", "rrrb"});
    Sample.RefillWith("y");
    Core = GameEngine::Core::Create(Sample.Common, Sample.Runtime);
    Assets::Load<CoreData>("slow-chain").CreateWrapper(*Core);
    Core->Start(Sample.Fit, Sample.Level, Sample.Episode, Sample.Player);
    Driver.Step();

    // One record per published state, with the time it was heard, so that the pauses can be worked
    // out as differences.
    struct Published
    {
        MatchingChainState State;
        bool HaveChanges;
        double At;
    };
    std::vector<Published> states;
    Core->EventBus->Subscribe<MatchingChainViewEvent>(
        [&](auto*, const auto& args) { states.push_back({args.State, args.HaveChanges, Time::Now()}); });
    Player.Draw({{0, 0}, {1, 0}, {2, 0}});
    const double released = Time::Now();
    Driver.Release();
    EXPECT_TRUE(Core->ControlsLocked);
    Player.WaitForChain();

    ASSERT_GE(states.size(), 2u);
    // The controls lock at the release, but the first state is heard only after its own pause of
    // 0.3 s.
    EXPECT_NEAR(states[0].At - released, 0.3, 0.02);
    int falls = 0, idleFalls = 0;
    // Starts at 1 because a pause is the time since the state before.
    for (std::size_t i = 1; i < states.size(); ++i)
        if (states[i].State == MatchingChainState::FallShapesEnd)
        {
            ++falls;
            idleFalls += !states[i].HaveChanges;
            const double pause = states[i].At - states[i - 1].At;
            if (states[i].HaveChanges)
                EXPECT_GE(pause, 0.5);
            else
                EXPECT_LT(pause, 0.05);
        }
    // The first fall moves pieces and waits at least 0.5 s. The second finds the board full,
    // reports no changes and passes almost at once.
    EXPECT_EQ(falls, 2);
    EXPECT_EQ(idleFalls, 1);
}

// In the middle of a shuffle the model already has the new order while the pieces are still on
// their way, so the check of the screen must throw; once the chain is over the same check must
// pass.
TEST_F(ChainReplayTest, AShuffleCarriesEveryPieceToItsNewCell)
{
    Start();
    Board().ShuffleChain(true);
    Driver.Sleep(0.4f);
    EXPECT_TRUE(Core->ControlsLocked);
    EXPECT_THROW(BattlePlayer::CheckPieces(), std::runtime_error);
    Player.WaitForChain();
    BattlePlayer::CheckPieces();
}

// However far each piece goes, a shuffle moves them all in the same time.
TEST_F(ChainReplayTest, AShuffleTakesTheSameTimeForEveryPiece)
{
    Start();
    // The refs are copied out because the list of live wrappers can change while the frames run.
    std::vector<Engine::Ref<ShapeWrapper>> pieces(ShapeWrapper::Wrappers.begin(), ShapeWrapper::Wrappers.end());
    double shuffleStart = -1;
    Core->EventBus->Subscribe<MatchingChainViewEvent>([&](auto*, const auto& args) {
        if (args.State == MatchingChainState::ShuffleStart)
            shuffleStart = Time::Now();
    });
    Board().ShuffleChain(true);
    while (shuffleStart < 0)
        Frame::Run(0.005f);
    // One more frame lets the pieces set off after the state was heard.
    Frame::Run(0.005f);
    // If hardly a piece moved, the time below would prove nothing.
    EXPECT_GT(std::ranges::count_if(pieces, [](const auto& piece) { return piece->IsFalling(); }), 3);
    while (std::ranges::any_of(pieces, [](const auto& piece) { return piece && piece->IsFalling(); }))
        Frame::Run(0.005f);
    EXPECT_NEAR(Time::Now() - shuffleStart, pieces.front()->Data->ShuffleLength, 0.02);
}

// The player checks the screen against the model after every move.
TEST_F(ChainReplayTest, TheScreenKeepsUpWithEveryKindOfPiece)
{
    Sample.Lay({"..v...", ".o..M.", "..#...", ".H..C.", "...X..", "*....."});
    // The two walls cover both directions: the first stands between side-by-side cells, the second
    // between cells one above the other.
    Sample.PutWall({0, 2}, {1, 2}, '|');
    Sample.PutWall({5, 3}, {5, 2});
    Start();
    for (int move = 0; move < 12; ++move)
    {
        // Twelve moves go through the six letters twice, so each kind also arrives as a new piece.
        Board().AddShapeToGenerator(Sample.Pieces["HCMvo*"[move % 6]]);
        Player.PlayMoves(1);
    }
    EXPECT_EQ(Core->MoveCount, 12);
}

// Ends battles before the release and at several points of the replay, then checks that the counts
// are back where they were.
TEST_F(ChainReplayTest, ABattleThatEndsAtAnyMomentLeavesNothingBehind)
{
    Sample.AskForKills(3);
    // A first battle is started and ended before counting, so that whatever stays for good after
    // first use is part of the baseline.
    Start();
    End();
    Driver.Sleep(0.1f);
    const int objects = Scene::Root().ChildCount();
    const std::size_t coroutines = Scheduler::Count();

    // At -1 the battle ends with the path drawn and the pointer still down; the other values are
    // seconds after the release.
    for (const float moment : {-1.f, 0.f, 0.1f, 0.3f, 0.5f})
    {
        SCOPED_TRACE(moment);
        Start();
        Player.DrawGoodPath();
        if (moment >= 0)
        {
            Driver.Release();
            Driver.Sleep(moment);
        }
        End();
        // For the case of -1 this release arrives when the board has already gone, and it must
        // reach no handler that is left over.
        Driver.Release();
        Driver.Sleep(1);
        EXPECT_EQ(Scene::Root().ChildCount(), objects);
        EXPECT_THAT(ShapeWrapper::Wrappers, IsEmpty());
        EXPECT_EQ(Tween::Count(), 0u);
        EXPECT_EQ(Scheduler::Count(), coroutines);
    }
}

// The player checks the pieces after every chain; between battles nothing may stay behind.
TEST_F(ChainReplayTest, BattleAfterBotPlayedBattleLeavesNoViewTweenOrHandler)
{
    const auto task = std::make_shared<GameEngine::MatchingCountTaskConfig>();
    task->Amount = 10;
    Sample.Level->TaskConfigs = {task};
    Sample.Lay({"..H...", ".o..C.", "......", "...M..", "..v...", "*....."});
    Start();
    End();
    Driver.Sleep(0.1f);
    const int objects = Scene::Root().ChildCount();
    const std::size_t coroutines = Scheduler::Count();
    // Kept as a reference, so that Count() below gives the current number of handlers and not that
    // of this moment.
    const auto& released = InputManager::Instance()->PointerReleased;
    const std::size_t handlers = released.Count();

    for (int battle = 0; battle < 6; ++battle)
    {
        SCOPED_TRACE(battle);
        Start();
        EXPECT_EQ(released.Count(), handlers + 1) << "the board listens while it is shown";
        Player.PlayToTheEnd();
        // Guards against a battle that ends at once and would leave nothing to clean up.
        EXPECT_GE(Core->MoveCount, 2);
        EXPECT_TRUE(Core->GameEnded);
        End();
        Driver.Sleep(1);
        EXPECT_EQ(Scene::Root().ChildCount(), objects);
        EXPECT_THAT(ShapeWrapper::Wrappers, IsEmpty());
        EXPECT_EQ(Tween::Count(), 0u);
        EXPECT_EQ(Scheduler::Count(), coroutines);
        EXPECT_EQ(released.Count(), handlers);
    }
}

// An effect that is started early is not started again by its first frame, nor by a second call.
TEST_F(ChainReplayTest, ALifeIsCountedFromItsFirstStart)
{
    SceneObject& effect = SceneObject::Create("Effect");
    const Engine::Ref<SceneObject> alive(effect);
    EntityLife& life = effect.Add<EntityLife>();
    life.timeLife = 0.5f;
    life.StartLife();
    Driver.Sleep(0.25f);
    // The second call comes at 0.25 s. The effect must still live at 0.45 s and be gone at 0.55 s;
    // a restart would have kept it until 0.75 s.
    life.StartLife();
    Driver.Sleep(0.2f);
    EXPECT_TRUE(alive);
    Driver.Sleep(0.1f);
    EXPECT_FALSE(alive);
}

// A wait holds a subscription on the bus. It gives it up when its state is published, or at the
// latest when the wait itself is destroyed.
TEST_F(ChainReplayTest, AWaitListensOnlyUntilItsEventOrItsOwnEnd)
{
    Start();
    GameEngine::EventBus& bus = *Core->EventBus;
    const auto& listeners = bus.GetBusEvent<MatchingChainViewEvent>().Subscribers;
    const std::size_t before = listeners.Count();
    {
        // Its state is not published here, so this wait ends by leaving the scope.
        const WaitEvent dropped = MatchingChainViewEvent::Wait(bus, MatchingChainState::ShuffleEnd);
        const WaitEvent wait = MatchingChainViewEvent::Wait(bus, MatchingChainState::Complete);
        bus.Publish<MatchingChainViewEvent>(nullptr, {MatchingChainState::Begin});
        EXPECT_TRUE(wait.IsWaiting());
        bus.Publish<MatchingChainViewEvent>(nullptr, {MatchingChainState::Complete});
        EXPECT_FALSE(wait.IsWaiting());
        // The completed wait has already unsubscribed although it is still in scope; the one extra
        // listener is the unfulfilled wait.
        EXPECT_EQ(listeners.Count(), before + 1);
    }
    EXPECT_EQ(listeners.Count(), before);
}

// A listener of the replay may end the battle, also one heard before the pieces; the replay ends with it and plays
// nothing more, and the model does not go on with the chain on the board that has gone (where the game would take a
// shuffle that finds no move for a fatal error).
TEST_F(ChainReplayTest, ABattleEndedFromItsReplayEndsTheReplay)
{
    using enum MatchingChainState;
    using GameEngine::GameEngineException;
    std::vector<std::string> fatal;
    // A shared_ptr made from nullptr and a deleter still runs the deleter, so the old handler
    // comes back however the test is left. It is captured here, before the next statement replaces
    // it.
    const std::shared_ptr<void> unhook(
        nullptr, [kept = GameEngineException::ThrowAsCrytical](void*) { GameEngineException::ThrowAsCrytical = kept; });
    GameEngineException::ThrowAsCrytical = [&](const GameEngineException& failure) {
        fatal.emplace_back(failure.what());
    };
    for (const MatchingChainState last : {Begin, CountMatching, DestroyMatchEnd, FallShapesStart, FallShapesEnd})
    {
        SCOPED_TRACE(static_cast<int>(last));
        Sample.Lay({"bgbg", "gbgb", "rrrb"});
        Sample.RefillWith("y");
        Core = GameEngine::Core::Create(Sample.Common, Sample.Runtime);
        std::vector<MatchingChainState> states;
        // Subscribed before the view is created, so that this handler is called ahead of those the
        // view adds. It ends the battle from inside the publishing of the event.
        Core->EventBus->Subscribe<MatchingChainViewEvent>([&, last](auto*, const auto& args) {
            states.push_back(args.State);
            if (args.State == last)
                End();
        });
        Assets::Load<CoreData>("board-only").CreateWrapper(*Core);
        Core->Start(Sample.Fit, Sample.Level, Sample.Episode, Sample.Player);
        Driver.Step();
        Player.Draw({{0, 0}, {1, 0}, {2, 0}});
        Driver.Release();
        // Two seconds give a replay that had survived time to publish further states, which the
        // check of the last one would notice.
        Driver.Sleep(2);
        EXPECT_EQ(states.back(), last);
        // The exchange also empties the list for the next case.
        EXPECT_THAT(std::exchange(fatal, {}), IsEmpty());
    }
}
}
}
