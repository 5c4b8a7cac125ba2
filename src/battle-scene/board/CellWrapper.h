/*
 * Declares the view that links one cell of the model with the pointer. Its handlers start and stop
 * a hold, which Update measures, and the model hears of enters and holds through the two Send
 * methods. Its look is refreshed at the start and after each modifier event.
 */
#pragma once

#include "battle-scene/entity/BaseEntityWrapper.h"
#include "engine/input/PointerHandlers.h"
#include "engine/math/Color.h"
#include "engine/tween/Ease.h"
#include "model/battle/board/Cell.h"
#include "model/battle/core/BattleEvents.h"

namespace Engine
{
class SpriteRenderer;
}

namespace GameEngine
{
class Board;
}

namespace Game
{
class BoardWrapper;
class CellData;

// One cell on screen: its tile, the mark of a blast that would reach it, and the collider through which a finger draws
// the path.
class CellWrapper : public BaseEntityWrapperOf<GameEngine::Cell, CellData>, public Engine::IPointerHandler
{
public:
    DESCRIBED(CellWrapper);

    // Filled in by CellData::CreateWrapper. OnStarted depends on it for position and parent.
    Engine::Ref<Game::BoardWrapper> BoardWrapper;

    void OnPointerDown(const Engine::PointerEvent& event) override;
    void OnPointerEnter(const Engine::PointerEvent& event) override;
    void OnPointerUp(const Engine::PointerEvent&) override { StopHold(); }
    void OnPointerExit(const Engine::PointerEvent&) override { StopHold(); }
    void UpdateVisualState();
    // Does nothing once the entity is gone.
    void SendPointerEnter(int pointerId);
    void SendPointerHold(int pointerId);
    void StartHold(int pointerId);
    void StopHold() { _hold = false; }

private:
    void EventsAction(Utility::SubAction subAction) override;
    void OnStarted() override;
    void OnDestroyed() override;
    void OnModifierEvent(const ModifierArgs&) override { UpdateVisualState(); }
    void Update() override;

    // Reads through Entity, so callers check that first.
    GameEngine::Board& Board() const;
    void OnChainState(GameEngine::IEventSender* sender, const GameEngine::MatchingChainEventArgs& args);
    void Pulse(float alphaFactor, Engine::Ease ease);

    Engine::Ref<Engine::SpriteRenderer> _background; // only main cells have one
    Engine::Ref<Engine::SpriteRenderer> _underBomb;  // optional

    bool _hold = false;
    // Seconds since the hold began. Like the pointer's id below, it means something only while
    // _hold is true.
    float _holdTime = 0;
    int _holdPointerId = 0;
    // The tile's colour at full strength, from which Pulse works out its target alpha.
    Engine::Color _color;
};
}
