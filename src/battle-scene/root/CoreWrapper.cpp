/*
 * Drives a battle on screen. Update steps the model by a fixed amount of time, and the model's
 * creation events lead to views made from the assets in CoreData. Chain states take a slower way:
 * OnMatchingChain stores them as they come, and MatchingRoutine takes them out one by one, pauses,
 * and publishes each again as a MatchingChainViewEvent on the battle's bus, which the pieces act
 * on. It waits for falling pieces between states and keeps the controls locked from its start
 * until Complete.
 */
#include "battle-scene/root/CoreWrapper.h"

#include "app/Bootstrap.h"
#include "battle-scene/board/BoardData.h"
#include "battle-scene/board/BoardWrapper.h"
#include "battle-scene/effects/DropWrapper.h"
#include "battle-scene/enemies/AsteroidWrapper.h"
#include "battle-scene/enemies/EnemyShipWrapper.h"
#include "battle-scene/pieces/ShapeWrapper.h"
#include "battle-scene/root/CoreData.h"
#include "battle-scene/root/MatchingChainViewEvent.h"
#include "battle-scene/ship/PlayerShipWrapper.h"
#include "battle-scene/tasks/TaskData.h"
#include "battle-scene/tasks/TaskPanel.h"
#include "battle-scene/tasks/TaskWrapper.h"
#include "data-assets/visuals/EnemyVisualIds.h"
#include "engine/assets/ContentFields.h"
#include "engine/async/Wait.h"
#include "engine/scene/Time.h"
#include "model/battle/board/Board.h"
#include "model/battle/enemies/Drop.h"

namespace Game
{
using namespace GameEngine;
using Utility::SubAction;
using enum MatchingChainState;

namespace
{
template <class TEntity, class TData>
void Show(TEntity& entity, Engine::AssetRef<TData> data)
{
    if (data)
        data->CreateWrapper(entity);
}
}

DESCRIBE(CoreWrapper)
{
    BASE(BaseEntityWrapper);
}

void CoreWrapper::Init(Core& core, CoreData& data)
{
    BaseEntityWrapperOf::Init(core, data);
    // Counting starts now, so the first step comes one TickStep later instead of finding all the
    // time since zero to make up.
    _lastTick = Engine::Time::Now();
    // A level that limits its moves says how many are left, beside its tasks.
    if (Data->TaskData && Data->TaskData->TaskPanelRef && Data->TaskData->TaskPanelRef->Value)
        Data->TaskData->TaskPanelRef->Value->Follow(core);
}

void CoreWrapper::InitSpecial(Game::Bootstrap& bootstrap)
{
    // Until this is called Bootstrap is unset, and OnGameResult passes the result to nobody.
    Bootstrap = bootstrap;
}

void CoreWrapper::EventsAction(SubAction subAction)
{
    GameResultAction(subAction);
    TaskCreatedAction(subAction);
    BoardCreatedSubAction(subAction);
    PlayerShipCreatedSubAction(subAction);
    AsteroidCreatedSubAction(subAction);
    EnemyShipCreatedSubAction(subAction);
    DropSubAction(subAction);
    MatchingChainSubAction(subAction);
}

void CoreWrapper::GameResultAction(SubAction subAction)
{
    Listen<GameResultEvent>(subAction, &CoreWrapper::OnGameResult);
}

void CoreWrapper::TaskCreatedAction(SubAction subAction)
{
    // Handlers joined through DoSubAction receive CreatedArgs for the named type, while those
    // joined through Listen receive the event's own arguments.
    DoSubAction<GameTask>(subAction, &CoreWrapper::OnTaskCreated);
}

void CoreWrapper::BoardCreatedSubAction(SubAction subAction)
{
    DoSubAction<Board>(subAction, &CoreWrapper::OnBoardCreated);
}

void CoreWrapper::PlayerShipCreatedSubAction(SubAction subAction)
{
    DoSubAction<PlayerShip>(subAction, &CoreWrapper::OnPlayerShipCreated);
}

void CoreWrapper::AsteroidCreatedSubAction(SubAction subAction)
{
    DoSubAction<Asteroid>(subAction, &CoreWrapper::OnAsteroidCreated);
}

void CoreWrapper::EnemyShipCreatedSubAction(SubAction subAction)
{
    DoSubAction<EnemyShip>(subAction, &CoreWrapper::OnEnemyShipCreated);
}

void CoreWrapper::DropSubAction(SubAction subAction)
{
    Listen<MetaEnitity::DropEvent>(subAction, &CoreWrapper::OnDrop);
}

void CoreWrapper::MatchingChainSubAction(SubAction subAction)
{
    Listen<MatchingChainEvent>(subAction, &CoreWrapper::OnMatchingChain);
}

void CoreWrapper::OnDestroyed()
{
    // The routine reads both the queue and Entity, so it is stopped before either is taken from
    // it.
    _replay.Stop();
    _matchingChainStates.clear();
    BaseEntityWrapper::OnDestroyed();
}

// One step in a frame at most: on a slow device the battle slows down rather than jumps.
void CoreWrapper::Update()
{
    if (!Entity || !(Engine::Time::Now() > _lastTick + Entity->Config->TickStep))
        return;
    // Moves on by one step rather than to the present, so the remainder is kept. With a TickStep
    // of 0.02 and a last tick at 10.00, a frame at 10.05 sets it to 10.02, and the next frame is
    // due for another step at once.
    _lastTick += Entity->Config->TickStep;
    Entity->Tick();
    TakeEntityName();
}

void CoreWrapper::OnGameResult(Sender*, const GameResultEventArgs&)
{
    if (Bootstrap)
        Bootstrap->OnEndLevel();
}

void CoreWrapper::OnTaskCreated(Sender*, const CreatedArgs<GameTask>& args)
{
    Show(*args.Entity, Data->TaskData);
}

void CoreWrapper::OnBoardCreated(Sender*, const CreatedArgs<Board>& args)
{
    Show(*args.Entity, Data->BoardData);
}

void CoreWrapper::OnPlayerShipCreated(Sender*, const CreatedArgs<PlayerShip>& args)
{
    Show(*args.Entity, Data->PlayerShipData);
}

void CoreWrapper::OnAsteroidCreated(Sender*, const CreatedArgs<Asteroid>& args)
{
    Show(*args.Entity, Data->AsteroidData);
}

void CoreWrapper::OnEnemyShipCreated(Sender*, const CreatedArgs<EnemyShip>& args)
{
    Show(*args.Entity, Data->EnemyShipData);
}

void CoreWrapper::OnDrop(Sender*, const MetaEnitity::DropEventArgs& args)
{
    // A drop's view comes from its visual id, not from an asset in CoreData; without a registered
    // visual the drop is not shown.
    if (auto* visual = VisualIdExtensions::Get<DropVisualIdWrapper>(args.Drop->Config->VisualId))
        visual->Template.Instantiate().Init(*args.Drop, *visual);
}

void CoreWrapper::OnMatchingChain(Sender*, const MatchingChainEventArgs& args)
{
    // Stored before the test for Begin, so that the new routine finds Begin waiting as its first
    // state.
    _matchingChainStates.push_back(args);
    if (args.State == Begin)
        _replay = MatchingRoutine();
}

// For Begin, FallShapesStart with a delay of 0.2, and Complete, it locks the controls, publishes
// Begin, pauses 0.2, publishes the fall, waits until the pieces have landed, publishes Complete
// and unlocks.
Engine::Routine CoreWrapper::MatchingRoutine()
{
    Entity->ControlsLocked = true;
    MatchingChainEventArgs args;
    do
    {
        co_await Engine::WaitUntil([this] { return !_matchingChainStates.empty(); });
        // Copied before the pop, because the arguments are still needed after the waits below,
        // when the queue's element is long gone.
        args = _matchingChainStates.front();
        _matchingChainStates.pop_front();

        // A state that changed nothing is passed on without a pause, but it is still published,
        // since listeners also use it to keep in step.
        if (const float delay = args.HaveChanges ? Data->GetChainDelay(args.State) : 0; delay > 0)
            co_await Engine::Delay(delay);
        Entity->EventBus->Publish<MatchingChainViewEvent>(this, args);
        // A listener may have ended the battle, and the replay with it.
        if (!Entity)
            co_return;

        // In these three states pieces set off: falls and shuffles through DoPath, and pieces from
        // a weapon at ProcessResourcesStart. The other states go on without waiting for movement.
        if (args.State == FallShapesStart || args.State == ProcessResourcesStart || args.State == ShuffleStart)
        {
            // A piece that waited for this state in a routine of its own sets off a moment later.
            co_await Engine::NextFrame();
            // Without this wait the next state would be played while pieces are still on their
            // way.
            co_await Engine::WaitUntil([this] { return !ShapeWrapper::IsAnyFalling(Bus()); });
        }
    } while (args.State != Complete);

    // The battle may have ended during the waits, and then there is nothing left to unlock.
    if (Entity)
        Entity->ControlsLocked = false;
}
}
