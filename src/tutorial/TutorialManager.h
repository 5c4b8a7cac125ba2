#pragma once

#include "engine/async/Task.h"
#include "engine/scene/Component.h"
#include "model/battle/core/BattleEvents.h"
#include "model/battle/core/CoreRuntimeConfig.h"
#include "tutorial/steps/TutorialProgress.h"
#include "tutorial/TutorialArgs.h"
#include "ui/Refs.h"
#include "utility/Handle.h"

#include <cstdint>

namespace GameEngine
{
class Asteroid;
}

namespace Game
{
class InteractionPanel;
class LabelMaskWrapper;
struct NavigationEventArgs;

// Leads a new player through the game. One step is active at a time: it publishes what the screens must withhold, and
// waits for its trigger. Then its conversation runs, the progress is saved and the next step becomes active.
// How the game's events become triggers is in TutorialTriggers.cpp.
class TutorialManager : public Engine::Component
{
public:
    DESCRIBED(TutorialManager);

    // Set by ProgressInit.
    static inline Engine::Ref<TutorialManager> Instance;

    // The tutorial cannot be switched off: a setting of false is forgotten at once, and it always reads true.
    static bool TutorialEnabled() { return true; }
    static void SetTutorialEnabled(bool) {}

    // What the active step withholds. The screens read these when they build themselves.
    bool IsBlockedAbilityUI = false;
    bool IsBlockedAuxAbilityUI = false;
    bool IsBlockedWeaponInfoButton = false;
    bool IsBlockingMap = false;
    bool IsBlockingMapAfterStep = false;
    bool IsFogOfWar = false;
    float FogScale = 0;
    GameEngine::NodeGuid ActiveNeedNodeGuid;
    GameEngine::NodeGuid NeedCompletedNodeGuid;
    bool IsCheckCompletedLevel = false;
    bool IsBlockingOtherLevels = false;
    bool NeedFocusToSupportPlace = false;
    // While it is set, navigation and the end of a level wait.
    bool IsWaitTutorial = false;

    // After every step and hint.
    Utility::Event<const TutorialArgs&> OnTutorialStepEnd;

    bool CommonBlockingMap() const { return IsBlockingMap || IsBlockingMapAfterStep; }
    // False for a player who had finished the tutorial when the game started.
    bool IsActive() const { return _isActive; }
    bool IsRunning() const { return _isRunning; }
    const SStepData& ActiveStep() const { return activeStep; }
    const SStepData& ActiveHint() const { return activeHint; }
    // The first level of the game: a player who has not finished it starts the tutorial all over.
    const MapTree::NodeGuidWrapper& FirstLevelLink() const { return _firstLevel; }
    const TutorialStepData& StepData() const { return *_stepData; }
    const AllStepActionsData& ActionData() const { return *_actionData; }
    // The entries of each list by name; of two with one name, the first.
    Utility::OrderedMap<std::string, SStepData> StepDic() const;
    Utility::OrderedMap<std::string, SStepData> HintDic() const;
    // Null until the start-up makes it.
    const TutorialProgress* Progress() const { return _progress ? &*_progress : nullptr; }
    TutorialProgress* Progress() { return _progress ? &*_progress : nullptr; }

    // After the sign-in: loads the progress, and takes the tutorial up where the player is.
    Engine::Task<> ProgressInit();
    // Without waiting. It is dropped while another save is on its way.
    void Save();

    void SetStartLevelAbilityConfig(GameEngine::CoreRuntimeConfig& config) const;
    // The panel calls this when a conversation begins.
    void SetAfterStartStepData();
    // Abandons the running conversation. Its entry can run again.
    void ResetInteractionPanel();

    // The active step
    void SetActiveStep(SStepData step);
    // The tabs of the navigation bar that the step leaves usable.
    void SetNavigationButton(const NaviBarData& data);
    void ResetTutorData();
    // The step to make active next, or a default record when there is none.
    SStepData GetNextStep();

    // Running an entry
    // Tests the step against a raised action, and starts its run if it passes. True if it started.
    bool RunEventStep(SStepData step, StepAction requestAction, TutorialArgs args = {}, bool waitNavigation = false,
                      bool mapSPForceShift = false);
    // The same, for the active step.
    bool RunEventStep(StepAction requestAction, TutorialArgs args = {}, bool waitNavigation = false,
                      bool mapSPForceShift = false)
    {
        return RunEventStep(activeStep, requestAction, std::move(args), waitNavigation, mapSPForceShift);
    }
    bool CheckHintsAndRun(StepAction requestAction, TutorialArgs args, bool waitNavigation);
    SStepData GetHintStep(StepAction requestAction, const TutorialArgs& args) const;
    Engine::Task<> RunEventStepAsync(SStepData step, TutorialArgs args, bool waitTutorial, bool mapSPForceShif);

    // Triggers. Init subscribes the game's events; the battle's are subscribed while a battle exists.
    void Init();
    void OnLevelStartHandler(const TutorialArgs& args) { StartLevelHandler(args); }
    void StartLevelHandler(const TutorialArgs& args) { Raise(_actionData->openLevelAction, args, false); }
    void OnLevelEndWinHandler(const TutorialArgs& args) { Raise(_actionData->endLevelWinAction, args, true); }
    void OnLevelEndDefHandler(const TutorialArgs& args) { Raise(_actionData->endLevelDefAction, args, true); }
    void OnFinLevelHandler(const TutorialArgs&) { ResetInteractionPanel(); }
    void OnTutorialStepEndHandler(const TutorialArgs& args) { Raise(_actionData->previousStepEndAction, args, false); }
    void NavigationStartedHandler(NavigationManager& navigator, const NavigationEventArgs& args);
    void NavigationCompletedHandler(NavigationManager& navigator, const NavigationEventArgs& args);
    void SPRewardReadyAction(const TutorialArgs& args);
    void CommonAnyActionhandler(const TutorialArgs& args);
    void CoreCreateHandler(const TutorialArgs&) { BattleAction(Utility::SubAction::Subscribe); }
    void CoreDestroyHandler(const TutorialArgs&) { BattleAction(Utility::SubAction::UnSubscribe); }
    void CoreBaseEntityEventHandler(GameEngine::BaseEntity& core,
                                    const GameEngine::BaseEntity::BaseEntityEventArgs& args);
    void MatchingChainHandler(GameEngine::IEventSender* sender, const GameEngine::MatchingChainEventArgs& args);
    void CreateAsteroidHandler(GameEngine::IEventSender* sender,
                               const GameEngine::BaseEntity::CreatedEventArgs<GameEngine::Asteroid>& args);
    void AsteroidBaseEntytyEventHandler(GameEngine::BaseEntity& asteroid,
                                        const GameEngine::BaseEntity::BaseEntityEventArgs& args);

private:
    using Sender = GameEngine::IEventSender;
    using EntityEventArgs = GameEngine::BaseEntity::BaseEntityEventArgs;

    InteractionPanel& Panel() const;
    Engine::Task<> SaveGuarded();
    void SetAbilityBlock(bool& flag, bool isBlocked, bool isEmbedded);
    void Finish(const SStepData& step);
    void Raise(StepAction action, const TutorialArgs& args, bool wait);
    void RaiseForPanel(StepAction action, Engine::AssetRef<GenericPanelRef> panelRef, bool mapSPForceShift);
    void BattleAction(Utility::SubAction subAction);
    Engine::Task<> PointAtAsteroid(Utility::Handle<GameEngine::Asteroid> asteroid);

    Engine::AssetRef<GenericPanelRef> _interactionPanelRef;
    // The greeting after the start-up, which lies over everything: a conversation waits until it is closed.
    Engine::AssetRef<GenericPanelRef> _welcomePanelRef;
    Engine::AssetRef<HudRef> hudRef;
    Engine::AssetRef<MapPanelRef> mapPanelRefRef;
    Engine::AssetRef<ShipUIRef> shipUIRef;
    Engine::AssetRef<PreLevelPanelRef> _prelevelPanelef;
    Engine::AssetRef<GenericPanelRef> _arsenalPanelef;
    Engine::AssetRef<ResultPanelRef> _resultPanelef;
    Engine::AssetRef<NavigationManagerRef> _navigationManagerRef;
    // An asteroid with exactly these labels is the one to point at.
    Engine::AssetRef<LabelMaskWrapper> Mask;
    Engine::AssetRef<TutorialStepData> _stepData;
    Engine::AssetRef<AllStepActionsData> _actionData;
    MapTree::NodeGuidWrapper _firstLevel;
    // Every tab open, for a tutorial that does not take over: it always does once it has a step.
    Engine::AssetRef<NaviBarData> naviBarAllActiveData;

    std::optional<TutorialProgress> _progress;
    SStepData activeStep;
    SStepData activeHint;
    bool _isActive = false;
    bool _isRunning = false;
    bool _isSaving = false;
    // Counts the runs, so that one that has been abandoned and then ends does not end its successor.
    std::uint64_t _runs = 0;
};
}
