/*
 * Shows a board by reacting to the model's events. A created cell or shape gets its view through
 * the data asset, after the columns that hold such views exist. Path events keep _matchPoints in
 * step with the path, one mark for each of its cells in the same order, and play the matching
 * sound. Releases of the pointer and loss of focus go the other way, to the model. What OnStarted
 * subscribes, OnDestroyed has to undo.
 */
#include "battle-scene/board/BoardWrapper.h"

#include "battle-scene/board/BoardData.h"
#include "battle-scene/board/CellData.h"
#include "battle-scene/board/MatchPoint.h"
#include "battle-scene/input/InputManager.h"
#include "battle-scene/pieces/ShapeData.h"
#include "engine/assets/ContentFields.h"
#include "engine/input/Input.h"
#include "engine/render/SpriteRenderer.h"
#include "model/battle/board/Board.h"
#include "model/battle/board/BoardCommodConfig.h"
#include "utility/Log.h"
#include "utility/text/Format.h"

namespace Game
{
using namespace Engine;
using namespace GameEngine;
using Utility::SubAction;

DESCRIBE(BoardWrapper)
{
    BASE(BaseEntityWrapper);
    FIELDS(_background, _frame, _frameMargin);
}

SceneObject& BoardWrapper::GetColumn(int fullPos) const
{
    // An index outside the full grid throws, and so does a call before InitColumns.
    return *_columns.at(fullPos);
}

PosData BoardWrapper::PlaceOf(Utility::int2 mainPos) const
{
    return Data->GetPosData(*Entity, mainPos, CellType::Main);
}

void BoardWrapper::EventsAction(SubAction subAction)
{
    CellCreatedSubAction(subAction);
    ShapeCreatedSubAction(subAction);
    MatchingEventSubAction(subAction);
}

void BoardWrapper::CellCreatedSubAction(SubAction subAction)
{
    DoSubAction<Cell>(subAction, &BoardWrapper::OnCellCreated);
}

void BoardWrapper::ShapeCreatedSubAction(SubAction subAction)
{
    DoSubAction<Shape>(subAction, &BoardWrapper::OnShapeCreated);
}

void BoardWrapper::MatchingEventSubAction(SubAction subAction)
{
    Listen<MatchPath::MatchEvent>(subAction, &BoardWrapper::OnMatchEvent);
}

void BoardWrapper::OnStarted()
{
    BaseEntityWrapper::OnStarted();

    const SizeData size = Data->GetSizeData(*Entity);
    const Vector2 extent = size.UnscaledSize * size.Scale;
    _background->SetLocalPosition({Data->Center, 0});
    _background->SetLocalScale({extent, 0});
    if (_frame)
    {
        _frame->Owner().SetLocalPosition({Data->Center, 0});
        // The margin is added on both sides, hence twice. It is not multiplied by the board's
        // scale.
        _frame->Size = extent + 2 * _frameMargin;
    }

    InputManager::Instance()->PointerReleased.Subscribe(this, &BoardWrapper::OnPointerReleased);
    Input::FocusChanged.Subscribe(this, &BoardWrapper::OnFocusChanged);
}

void BoardWrapper::OnDestroyed()
{
    DestroyColumns();
    // The input manager may already be gone at this point, unlike in OnStarted.
    if (const auto input = InputManager::Instance())
        input->PointerReleased.Unsubscribe(this, &BoardWrapper::OnPointerReleased);
    Input::FocusChanged.Unsubscribe(this, &BoardWrapper::OnFocusChanged);
    if (!_matchPoints.empty())
    {
        Utility::Log::E(Owner().Name + " matchpoints not empty on destroy");
        _matchPoints.clear();
    }
    BaseEntityWrapper::OnDestroyed();
}

void BoardWrapper::OnCellCreated(IEventSender* sender, const CreatedArgs<Cell>& args)
{
    // Creation events of other boards can arrive here too, and must not get views in this one.
    if (sender != Entity.Get())
        return;
    // Whichever comes first, a cell or a shape, makes the columns, because a cell's view looks up
    // its column when it starts.
    InitColumns();
    Data->CellData->CreateWrapper(*args.Entity, *this);
}

void BoardWrapper::OnShapeCreated(IEventSender* sender, const CreatedArgs<Shape>& args)
{
    if (sender != Entity.Get())
        return;
    InitColumns();
    Data->ShapeData->CreateWrapper(*args.Entity, *this);
}

void BoardWrapper::OnMatchEvent(IEventSender* sender, const MatchPath::MatchEventArgs& args)
{
    const auto* path = dynamic_cast<const MatchPath*>(sender);
    if (!path || &path->Board() != Entity.Get())
        return;

    const BoardCommodConfig& sounds = *Entity->CommodConfig;
    const int length = static_cast<int>(path->Path().size());
    using enum MatchPath::MatchEventType;
    switch (args.EventType)
    {
    case AfterStart:
    case AfterAdd:
        MarkPathEnd(*path);
        sounds.ForwardMatchAudio.PlayPitch(Data->GetMatchPitch(length, true));
        break;
    case BeforeBack:
        // The path still contains the cell it is about to lose. With 4 cells, the mark at index 3
        // goes and the pitch is that of length 3.
        UnmarkFrom(length - 1);
        sounds.BackMatchAudio.PlayPitch(Data->GetMatchPitch(length - 1, false));
        break;
    case BeforeClear:
        UnmarkFrom(0);
        // A clear without a started path removes the marks silently.
        if (path->Started())
            sounds.CancelMatchAudio.Play();
        break;
    case AfterApply:
        UnmarkFrom(0);
        sounds.ApplyMatchAudio.Play();
        break;
    default: break;
    }
}

// Both are heard until the end of the call in which an earlier listener ended the battle.
void BoardWrapper::OnPointerReleased(int pointerId, Vector2)
{
    if (Entity)
        Entity->PointerRelease(pointerId, false);
}

void BoardWrapper::OnFocusChanged(bool hasFocus)
{
    if (!hasFocus && !IgnoreLostFoucs && Entity)
        Entity->PointerRelease(0, true);
}

void BoardWrapper::InitColumns()
{
    // The exchange sets the flag and returns its old value, so later calls leave the existing
    // columns alone.
    if (std::exchange(_columnsInited, true))
        return;
    // One column for each x of the full grid, so that a cell's FullPos.x is the index of its
    // column.
    for (int x = 0; x < Entity->Field.FullSize.x; ++x)
    {
        SceneObject& column = Data->ColumnTemplate.Instantiate();
        column.Name = Utility::Format("Column {0}", x);
        _columns.push_back(column);
    }
}

// Cells and pieces go with their own entities, so they are taken out first.
void BoardWrapper::DestroyColumns()
{
    // With the flag reset, a later InitColumns builds a new set.
    _columnsInited = false;
    for (const Ref<SceneObject>& column : std::exchange(_columns, {}))
    {
        if (!column)
            continue;
        // Taking a child out shortens the list, so the next one is at index 0 again. Counting
        // upwards would skip every other child.
        while (column->ChildCount() > 0)
            column->Child(0).SetParent(nullptr);
        column->Destroy();
    }
}

void BoardWrapper::MarkPathEnd(const MatchPath& path)
{
    const std::vector<Utility::int2>& cells = path.Path();
    MatchPoint& point = Data->MatchPointTemplate.Instantiate();
    // The first cell has no predecessor, so its mark gets no link.
    if (cells.size() == 1)
        point.Init(*this, cells.back());
    else
        point.Init(*this, cells.back(), cells[cells.size() - 2]);
    _matchPoints.push_back(point);
}

void BoardWrapper::UnmarkFrom(std::size_t index)
{
    // Marks go from the end until index of them are left; 0 removes them all. A mark whose object
    // is already gone is just dropped from the list.
    for (; _matchPoints.size() > index; _matchPoints.pop_back())
        if (_matchPoints.back())
            _matchPoints.back()->Owner().Destroy();
}
}
