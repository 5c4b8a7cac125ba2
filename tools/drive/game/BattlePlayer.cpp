/*
 * Plays a battle through the driver's finger and compares the board's views with its model as it
 * goes. The battle is looked up in the scene at each use instead of being kept, because it can go
 * away while frames run. One move is DrawGoodPath, which leaves the finger down, then the release,
 * WaitForChain, a pause and CheckPieces; that order matters, as the check expects pieces at rest.
 */
#include "tools/drive/game/BattlePlayer.h"

#include "battle-scene/board/BoardData.h"
#include "battle-scene/board/BoardWrapper.h"
#include "battle-scene/pieces/ShapeWrapper.h"
#include "battle-scene/root/CoreWrapper.h"
#include "engine/render/Camera.h"
#include "engine/scene/Scene.h"
#include "model/battle/board/Board.h"
#include "tools/bot/PathFinder.h"
#include "tools/drive/Driver.h"

namespace Drive
{
using namespace GameEngine;
using Game::ShapeWrapper;
using Game::BaseEntityExtensions::GetWrapper;

namespace
{
constexpr int MostMoves = 400;
constexpr int FramesPerCell = 4;
constexpr float ThinkingTime = 0.6f;
constexpr float Tolerance = 0.001f;

// A battle that has left the scene counts as over too, so after a false answer FindBattle() is not
// null until the next frame runs.
bool IsOver()
{
    const Core* core = BattlePlayer::FindBattle();
    return !core || core->GameEnded;
}

Game::BoardWrapper& BoardView()
{
    const Core& core = Utility::Require(BattlePlayer::FindBattle(), "The battle");
    return Utility::Require(GetWrapper<Game::BoardWrapper>(core.Board), "The board's view");
}

// A view can outlast its piece: one that is still listed with a null Entity is on its way out.
bool IsAnyPieceLeaving()
{
    return std::ranges::any_of(ShapeWrapper::Wrappers, [](const ShapeWrapper* piece) { return !piece->Entity; });
}
}

void BattlePlayer::AddCommands(Driver& driver)
{
    const auto begin = [&driver] {
        driver.WaitUntil([] { return FindBattle() != nullptr; }, "a battle");
        return BattlePlayer(driver);
    };
    driver.AddCommand("play-battle", [=](const Line&) { begin().PlayToTheEnd(); });
    driver.AddCommand("play-moves", [=](const Line& line) { begin().PlayMoves(line.Whole(0)); });
    driver.AddCommand("draw-path", [=](const Line&) { begin().DrawGoodPath(); });
}

Core* BattlePlayer::FindBattle()
{
    for (const auto& object : Engine::Scene::Root().Children())
        if (const auto* view = object->Get<Game::CoreWrapper>(); view && view->Entity)
            return view->Entity.Get();
    return nullptr;
}

Engine::Vector2 BattlePlayer::ScreenPointOf(Utility::int2 mainPos)
{
    const auto& camera = Utility::Require(Engine::Camera::Main(), "The main camera");
    return camera.WorldToScreen(BoardView().PlaceOf(mainPos).Point());
}

void BattlePlayer::CheckPieces()
{
    const Game::BoardWrapper& board = BoardView();
    std::size_t pieces = 0;
    for (const Cell* cell : board.Entity->Field.FullCellsBottom())
    {
        if (!cell->Shape)
            continue;
        ++pieces;
        const Game::PosData place = board.Data->GetPosData(*board.Entity, *cell);
        const auto* view = GetWrapper<ShapeWrapper>(cell->Shape);
        // At rest means within 0.001 of the cell's place, and of its scale, of which only x is
        // compared.
        if (!view || glm::distance(view->Owner().Position(), place.Point()) > Tolerance ||
            std::abs(view->Owner().LocalScale().x - place.Scale) > Tolerance)
            throw std::runtime_error(cell->Shape->ToString() + " is not shown on its cell");
    }
    // The loop proves only that each piece has its view; a surplus view shows in the count alone.
    if (ShapeWrapper::Wrappers.size() != pieces)
        throw std::runtime_error("the screen shows pieces that the board does not have");
}

void BattlePlayer::Draw(const std::vector<Utility::int2>& path)
{
    // An empty path throws here, before the finger goes down.
    _driver.Press(ScreenPointOf(path.at(0)));
    for (std::size_t step = 1; step < path.size(); ++step)
        _driver.MoveTo(ScreenPointOf(path[step]), FramesPerCell);
}

bool BattlePlayer::DrawGoodPath()
{
    // A finished battle ends this wait as well, so IsOver() is asked again below to tell the two
    // cases apart.
    _driver.WaitUntil([] { return IsOver() || !FindBattle()->ControlsLocked; }, "the board to take input");
    if (IsOver())
        return false;
    Draw(Bot::FindGoodPath(*FindBattle()));
    return true;
}

void BattlePlayer::WaitForChain()
{
    // The lock alone is not enough: CheckPieces would count a view that is still leaving as one
    // too many.
    _driver.WaitUntil([] { return !FindBattle() || !(FindBattle()->ControlsLocked || IsAnyPieceLeaving()); },
                      "the chain to end");
}

void BattlePlayer::PlayMoves(int count)
{
    for (int move = 0; move < count && DrawGoodPath(); ++move)
    {
        const int movesBefore = FindBattle()->MoveCount;
        _driver.Release();
        // The count was read with the finger still down, so an accepted path must have changed it.
        // A battle that is over is not asked, since it may have left the scene.
        if (!IsOver() && FindBattle()->MoveCount == movesBefore)
            throw std::runtime_error("the board did not take the path");
        WaitForChain();
        _driver.Sleep(ThinkingTime);
        if (FindBattle())
            CheckPieces();
    }
}

void BattlePlayer::PlayToTheEnd()
{
    PlayMoves(MostMoves);
    // PlayMoves returns both when the battle ends and when its 400 moves are used up; only the
    // second is an error.
    if (!IsOver())
        throw std::runtime_error("the battle does not end");
}
}
