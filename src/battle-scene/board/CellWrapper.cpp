/*
 * Passes touches on a cell to the board model and shows the cell's state. Pressing a cell or
 * entering it with a pressed pointer reports an enter and starts a hold timer, which Update runs
 * down to a single hold report. On main cells, the chain events fade the tile, and modifier
 * changes refresh the look of any cell.
 */
#include "battle-scene/board/CellWrapper.h"

#include "battle-scene/board/BoardData.h"
#include "battle-scene/board/BoardWrapper.h"
#include "battle-scene/board/CellData.h"
#include "battle-scene/input/InputManager.h"
#include "battle-scene/root/MatchingChainViewEvent.h"
#include "engine/assets/ContentFields.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Time.h"
#include "engine/tween/Tweens.h"
#include "model/battle/board/Board.h"
#include "model/battle/core/Core.h"

namespace Game
{
using namespace Engine;
using namespace GameEngine;

DESCRIBE(CellWrapper)
{
    BASE(BaseEntityWrapper);
    FIELDS(_background, _underBomb);
}

void CellWrapper::OnPointerDown(const PointerEvent& event)
{
    SendPointerEnter(event.PointerId);
    StartHold(event.PointerId);
}

void CellWrapper::OnPointerEnter(const PointerEvent& event)
{
    if (!Entity)
        return;
    // The mouse that holds a path speaks for the pointer that began it. Before there is a path it speaks for itself:
    // a path that no pointer owns has the id 0, which is a finger's.
    const MatchPath& path = *Board().MatchPath;
    const int pointerId =
        path.Started() ? InputManager::ConvertMousePointer(event.PointerId, path.PointerId()) : event.PointerId;
    // A pointer that merely hovers must not extend a path.
    if (!InputManager::Instance()->IsPointerPressed(pointerId))
        return;
    SendPointerEnter(pointerId);
    StartHold(pointerId);
}

void CellWrapper::EventsAction(Utility::SubAction subAction)
{
    // The handler fades _background, which the other types don't have.
    if (Entity->CellType == CellType::Main)
        Listen<MatchingChainViewEvent>(subAction, &CellWrapper::OnChainState);
}

void CellWrapper::OnStarted()
{
    BaseEntityWrapper::OnStarted();
    BoardWrapper->Data->GetPosData(*BoardWrapper->Entity, *Entity).Place(Owner());
    // The column must exist by now; BoardWrapper makes the columns before it creates a cell's
    // view.
    Owner().SetParent(&BoardWrapper->GetColumn(Entity->FullPos.x));
    UpdateVisualState();
}

void CellWrapper::OnDestroyed()
{
    // Fades run on the renderer, so they are stopped through it before the view goes.
    if (_background)
        Tween::StopAll(_background.Get());
    BaseEntityWrapper::OnDestroyed();
}

void CellWrapper::Update()
{
    if (!_hold)
        return;
    _holdTime += Time::Delta();
    // With a PointerHoldTime of 0.5 and frames of 0.2, the hold is reported in the third frame, at
    // 0.6.
    if (_holdTime < Data->PointerHoldTime)
        return;
    SendPointerHold(_holdPointerId);
    // Ends the timer, so that a finger that stays put is reported once. Another press or enter
    // starts it anew.
    StopHold();
}

Board& CellWrapper::Board() const
{
    return *Entity->Core->Board;
}

void CellWrapper::UpdateVisualState()
{
    if (_underBomb)
        _underBomb->SetEnabled(ModifierExtensions::Contains<ExplodeModifier>(Entity->Modifiers));
    if (Entity->CellType != CellType::Main)
        return;

    const CellVisual& visual = Entity->MainPos().IsEven() ? Data->EvenVisual : Data->OddVisual;
    // Kept apart from the renderer's colour, which changes during a pulse.
    _color = visual.Color;
    _background->Sprite = visual.Sprite;
    _background->Color = _color;
}

void CellWrapper::OnChainState(IEventSender*, const MatchingChainEventArgs& args)
{
    if (!Data->EnableLockedPulses)
        return;
    if (args.State == MatchingChainState::Begin)
        Pulse(Data->LockedAlpha, Data->LockPulseEase);
    else if (args.State == MatchingChainState::Complete)
        Pulse(1, Data->UnLockPulseEase);
}

void CellWrapper::Pulse(float alphaFactor, Ease ease)
{
    // A fade still under way would compete with the new one for the same alpha.
    Tween::StopAll(_background.Get());
    // The factor applies to the tile's own alpha. With 0.8 and a LockedAlpha of 0.5 the tile fades
    // to 0.4, and a factor of 1 brings it back to 0.8.
    Tweens::Fade(*_background, _color.A * alphaFactor, Data->LockedPulseLength).SetEase(ease);
}

// The object stays until the end of the frame in which its battle ended, and may be touched in it.
void CellWrapper::SendPointerEnter(int pointerId)
{
    if (Entity)
        Board().PointerEnter(pointerId, Entity.Get());
}

void CellWrapper::SendPointerHold(int pointerId)
{
    if (Entity)
        Board().PointerHold(pointerId, Entity.Get());
}

void CellWrapper::StartHold(int pointerId)
{
    _hold = true;
    // Starting again discards the time gathered so far, even for the same pointer.
    _holdTime = 0;
    _holdPointerId = pointerId;
}
}
