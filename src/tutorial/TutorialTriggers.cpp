// How the events of the application, the screens and the battle reach the tutorial's steps and hints.

#include "app/Bootstrap.h"
#include "battle-scene/enemies/AsteroidWrapper.h"
#include "battle-scene/root/MatchingChainViewEvent.h"
#include "data-assets/scripting/LabelWrapper.h"
#include "engine/async/Wait.h"
#include "model/battle/core/Core.h"
#include "model/battle/enemies/Asteroid.h"
#include "screens/hangar/ArsenalPanel.h"
#include "screens/hangar/PreLevelPanel.h"
#include "screens/map/MapPanel.h"
#include "screens/shop/rewards/ResultPanel.h"
#include "tutorial/conversation/InteractionPanel.h"
#include "tutorial/TutorialManager.h"
#include "ui/navigation/NavigationManager.h"

namespace Game
{
using namespace GameEngine;
using BaseEntityExtensions::GetWrapper;
using Self = TutorialManager;

namespace
{
// The view still plays the battle's last moments after its end has begun. A step that one of them brought would wait
// for a battle that cannot go on, over the screens after it.
bool IsBattleOver()
{
    const Core* core = Bootstrap::Instance ? Bootstrap::Instance->Core() : nullptr;
    return core && core->GameEnded;
}
}

// Subscribes nothing at all unless the step data is active and the tutorial is enabled, and in
// that case _isActive is not set here either. Bootstrap::Instance is dereferenced without a test,
// so it must exist by now. The events of a battle belong to its Core and not to Bootstrap, so they
// are left to BattleAction.
void TutorialManager::Init()
{
    if (!_stepData->isActive || !TutorialEnabled())
        return;
    Bootstrap& root = *Bootstrap::Instance;
    root.OnStartLevelEvent.Subscribe(this, &Self::OnLevelStartHandler);
    root.OnEndLevelWinEvent.Subscribe(this, &Self::OnLevelEndWinHandler);
    root.OnEndLevelDefEvent.Subscribe(this, &Self::OnLevelEndDefHandler);
    root.OnFinLevelEvent.Subscribe(this, &Self::OnFinLevelHandler);
    root.CoreCreateEvent.Subscribe(this, &Self::CoreCreateHandler);
    root.CoreDestroyEvent.Subscribe(this, &Self::CoreDestroyHandler);

    NavigationManager& navigator = *_navigationManagerRef->Value;
    navigator.NavigationCompleted.Subscribe(this, &Self::NavigationCompletedHandler);
    navigator.NavigationStarted.Subscribe(this, &Self::NavigationStartedHandler);

    // The panels share one handler that ignores its arguments: what counts is whether the running
    // step or hint waits for commonAnyAction, not which panel sent it. The views of asteroids join
    // them in PointAtAsteroid.
    _prelevelPanelef->Panel()->OnCommonAnyAction.Subscribe(this, &Self::CommonAnyActionhandler);
    _arsenalPanelef->GetPanel<ArsenalPanel>()->OnCommonAnyAction.Subscribe(this, &Self::CommonAnyActionhandler);
    mapPanelRefRef->Panel()->OnCommonAnyAction.Subscribe(this, &Self::CommonAnyActionhandler);
    mapPanelRefRef->Panel()->SPRewardReadyAction.Subscribe(this, &Self::SPRewardReadyAction);

    OnTutorialStepEnd.Subscribe(this, &Self::OnTutorialStepEndHandler);
    _isActive = true;
}

// Steps get empty arguments and only the hints see `args`, so anything a step needs from the event
// has to reach RunEventStep in another way, as the moving object does in PointAtAsteroid.
void TutorialManager::Raise(StepAction action, const TutorialArgs& args, bool wait)
{
    RunEventStep(action, {}, wait);
    CheckHintsAndRun(action, args, wait);
}

void TutorialManager::RaiseForPanel(StepAction action, Engine::AssetRef<GenericPanelRef> panelRef, bool mapSPForceShift)
{
    // Navigation may have no panel on one of its sides, and then there is nothing to raise.
    if (!panelRef)
        return;
    // A lost battle opens the same result panel as a won one. A step that requires this panel must
    // not run on a defeat, but the hints below are still checked.
    const bool isDefeat =
        panelRef == _resultPanelef.Get() && _resultPanelef->Panel()->ResultType() != GameResultType::Win;
    if (activeStep.requirement && activeStep.requirement->needPanelRef == panelRef && !isDefeat)
        RunEventStep(action, {}, true, mapSPForceShift);
    CheckHintsAndRun(action, {.panelRef = panelRef}, true);
}

void TutorialManager::NavigationStartedHandler(NavigationManager&, const NavigationEventArgs& args)
{
    RaiseForPanel(_actionData->closePanelAction, args.OldPanelRef, false);
}

void TutorialManager::NavigationCompletedHandler(NavigationManager&, const NavigationEventArgs& args)
{
    // The forced shift is asked for only when the panel just opened is the map; any other panel
    // passes false, even while NeedFocusToSupportPlace is set.
    const bool isMap = args.NewPanelRef == mapPanelRefRef.Get();
    RaiseForPanel(_actionData->openPanelAction, args.NewPanelRef, isMap && NeedFocusToSupportPlace);
}

void TutorialManager::SPRewardReadyAction(const TutorialArgs& args)
{
    RunEventStep(_actionData->spRewardReadyAction, {}, false, NeedFocusToSupportPlace);
    CheckHintsAndRun(_actionData->spRewardReadyAction, args, false);
}

void TutorialManager::CommonAnyActionhandler(const TutorialArgs&)
{
    // An active hint hides the step beneath it: while activeHint.isActive holds, only the hint's
    // endAction is compared, so the action cannot finish the step by mistake. Setting Continue is
    // what releases the panel's wait at the end of a conversation with a pointer.
    if (_isRunning && (activeHint.isActive ? activeHint : activeStep).endAction == _actionData->commonAnyAction)
        Panel().Continue = true;
}

// One list serves for every SubAction, so whatever is subscribed with it is also matched when the
// caller passes the opposite one. Without a Core the call does nothing, so it has to be made while
// Bootstrap still has one.
void TutorialManager::BattleAction(Utility::SubAction subAction)
{
    Core* core = Bootstrap::Instance ? Bootstrap::Instance->Core() : nullptr;
    if (!core)
        return;
    core->EventBus->Sub<MatchingChainViewEvent>(subAction, this, &Self::MatchingChainHandler);
    core->EventBus->Sub<BaseEntity::CreatedEvent<Asteroid>>(subAction, this, &Self::CreateAsteroidHandler);
    core->BaseEntityEvent.Sub(subAction, this, &Self::CoreBaseEntityEventHandler);
}

void TutorialManager::CoreBaseEntityEventHandler(BaseEntity&, const EntityEventArgs& args)
{
    if (args.EventType == BaseEntity::BaseEventType::Started)
        RunEventStep(_actionData->coreStartedAction);
}

void TutorialManager::MatchingChainHandler(Sender*, const MatchingChainEventArgs& args)
{
    // A counted match means two things. While something is running it can only finish a step whose
    // endAction is matchCountAction, and it never starts another; otherwise it may start a step,
    // unless the battle is over. Complete does not look at _isRunning here.
    const bool isCounted = args.State == MatchingChainState::CountMatching;
    if (isCounted && _isRunning)
    {
        if (activeStep.endAction == _actionData->matchCountAction)
            Panel().Continue = true;
    }
    else if (IsBattleOver())
        return;
    else if (isCounted)
        RunEventStep(_actionData->matchCountAction);
    else if (args.State == MatchingChainState::Complete)
        RunEventStep(_actionData->matchCompleteAction);
}

void TutorialManager::CreateAsteroidHandler(Sender*, const BaseEntity::CreatedEventArgs<Asteroid>& args)
{
    // Only an asteroid whose configured mask equals the tutorial's is followed, and one created
    // while something is running is passed over for good, since nothing here comes back to it.
    if (_isRunning || args.Entity->BaseConfig().Mask != Mask->Mask())
        return;
    args.Entity->BaseEntityEvent.Subscribe(this, &Self::AsteroidBaseEntytyEventHandler);
    // The task is not awaited: it goes on by itself in the next frame, after this handler has
    // returned.
    PointAtAsteroid(args.Entity);
}

Engine::Task<> TutorialManager::PointAtAsteroid(Utility::Handle<Asteroid> asteroid)
{
    // Its view is made after this handler has run.
    co_await Engine::NextFrame();
    AsteroidWrapper* view = GetWrapper<AsteroidWrapper>(asteroid.Get());
    if (!view)
        co_return;
    view->OnCommonAnyAction.Subscribe(this, &Self::CommonAnyActionhandler);
    // Asked after the wait, because the battle can end during the frame that has just passed.
    if (!IsBattleOver())
        RunEventStep(_actionData->createAsteroidAction, {.movingObject = view->Owner()});
}

void TutorialManager::AsteroidBaseEntytyEventHandler(BaseEntity& asteroid, const EntityEventArgs& args)
{
    if (args.EventType != BaseEntity::BaseEventType::Destroyed)
        return;
    // Both subscriptions made for this asteroid are given up here, the entity's own and the one on
    // its view, which is missing if none was found.
    asteroid.BaseEntityEvent.Unsubscribe(this, &Self::AsteroidBaseEntytyEventHandler);
    if (AsteroidWrapper* view = GetWrapper<AsteroidWrapper>(&asteroid))
        view->OnCommonAnyAction.Unsubscribe(this, &Self::CommonAnyActionhandler);
    // The asteroid may vanish without the player touching it. Its end therefore counts as the
    // action, or a step waiting for commonAnyAction would go on pointing at something that is
    // gone.
    CommonAnyActionhandler({});
}
}
