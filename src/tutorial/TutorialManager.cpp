#include "tutorial/TutorialManager.h"

#include "app/Bootstrap.h"
#include "app/panels/GameLoadingPanel.h"
#include "app/session/Login.h"
#include "battle-scene/ship/ShipUI.h"
#include "data-assets/scripting/LabelWrapper.h"
#include "engine/assets/ContentFields.h"
#include "engine/async/Wait.h"
#include "model/meta/profile/User.h"
#include "model/meta/progress/LevelProgress.h"
#include "screens/map/MapPanel.h"
#include "screens/map/UIMapUtils.h"
#include "tutorial/conversation/InteractionPanel.h"
#include "ui/navigation/HudController.h"
#include "ui/navigation/NavigationManager.h"
#include "utility/ScopedFlag.h"

namespace Game
{
using namespace Engine;

namespace
{
bool MeetsCompletedLevel(const StepRequirementData& requirement)
{
    if (!requirement.isCheckCompletedLevel)
        return true;
    const auto* progress = Login::RequireUser().Levels.Find(requirement.needCompletedNodeGuid.NodeGuid());
    return progress && *progress && (*progress)->Completed;
}

Utility::OrderedMap<std::string, SStepData> ByName(const std::vector<SStepData>& list)
{
    Utility::OrderedMap<std::string, SStepData> entries;
    for (const SStepData& entry : list)
        if (!entries.Contains(entry.name))
            entries.Add(entry.name, entry);
    return entries;
}
}

DESCRIBE(TutorialManager)
{
    BASE(Component);
    FIELDS(_interactionPanelRef, hudRef, mapPanelRefRef, shipUIRef, _prelevelPanelef, _arsenalPanelef, _resultPanelef);
    FIELDS(_navigationManagerRef, Mask, _stepData, _actionData, _firstLevel, naviBarAllActiveData, _welcomePanelRef);
}

Task<> TutorialManager::ProgressInit()
{
    Instance = this;
    NavigationManager::IsWaitTutorial = [] { return Instance && Instance->IsWaitTutorial; };
    if (!_stepData->isActive)
        co_return;
    _stepData->CheckNames();
    // An entry without an action would wait for ever, and without a word. Its unset reference names file and field.
    // One that is switched off waits for nothing.
    for (const std::vector<SStepData>* list : {&_stepData->stepList, &_stepData->hintList})
        for (const SStepData& entry : *list)
            if (entry.isActive)
                (void)*entry.action;

    _progress.emplace(*this);
    co_await _progress->GetProgress(CancellationToken::OnDestroy(*this));
    if (!_progress->Progress() || _progress->IsComplete())
        co_return;

    // For what it does on the way, not for its answer: it completes the hints that the player is past, up to the first
    // one that still lies ahead, and for a player who has not finished the first level it starts the whole tutorial
    // over. Once the campaign is over it does nothing, and no step is left: the tutorial stays off, hints and all.
    _progress->CheckActiveStepName(UIMapUtils::GetActiveLevel(), _stepData->hintList);
    const SStepData step = GetNextStep();
    if (!step.isActive)
        co_return;
    Init();
    if (_isActive)
        SetActiveStep(step);
    else if (naviBarAllActiveData)
        SetNavigationButton(*naviBarAllActiveData);
}

void TutorialManager::Save()
{
    if (_isActive)
        SaveGuarded();
}

// One save at a time: one asked for meanwhile is dropped, not queued, as every save sends the whole state anyway. A
// save that fails lets the next one go.
Task<> TutorialManager::SaveGuarded()
{
    if (_isSaving)
        co_return;
    const Utility::ScopedFlag saving(_isSaving);
    if (_progress)
        co_await _progress->SaveProgress();
}

InteractionPanel& TutorialManager::Panel() const
{
    return *_interactionPanelRef->GetPanel<InteractionPanel>();
}

void TutorialManager::SetActiveStep(SStepData step)
{
    ResetTutorData();
    activeStep = std::move(step);
    if (!activeStep.isActive)
        return;

    const StepRequirementData& requirement = *activeStep.requirement;
    IsCheckCompletedLevel = requirement.isCheckCompletedLevel;
    ActiveNeedNodeGuid = requirement.needActiveNodeGuid.NodeGuid();
    NeedCompletedNodeGuid = requirement.needCompletedNodeGuid.NodeGuid();
    IsBlockingMap = requirement.BlockingMap;
    IsFogOfWar = requirement.FogOfWar;
    FogScale = requirement.fogScale;
    IsBlockingOtherLevels = requirement.isBlockingOhtherLevels;
    NeedFocusToSupportPlace = requirement.focusToSupportPlace;
    SetAbilityBlock(IsBlockedAuxAbilityUI, requirement.isBlockedAuxAbilityUI, false);
    SetAbilityBlock(IsBlockedAbilityUI, requirement.isBlockedAbilityUI, true);
    IsBlockedWeaponInfoButton = requirement.isBlockedWeaponInfoButton;
    // A step that says nothing of the navigation bar leaves it as it is.
    if (requirement.naviBardata)
        SetNavigationButton(*requirement.naviBardata);
}

void TutorialManager::SetNavigationButton(const NaviBarData& data)
{
    hudRef->Value->SetNaviButtons(data);
}

// The abilities and the tabs stay as the last step left them.
void TutorialManager::ResetTutorData()
{
    IsCheckCompletedLevel = false;
    ActiveNeedNodeGuid = {};
    NeedCompletedNodeGuid = {};
    IsBlockedWeaponInfoButton = false;
    FogScale = 0;
    NeedFocusToSupportPlace = false;
    IsBlockingMap = false;
    IsBlockingMapAfterStep = false;
    IsFogOfWar = false;
    IsBlockingOtherLevels = false;
}

void TutorialManager::SetAbilityBlock(bool& flag, bool isBlocked, bool isEmbedded)
{
    if (std::exchange(flag, isBlocked) == isBlocked)
        return;
    if (Bootstrap::Instance->GameStarted)
        shipUIRef->Value->SetAbilitiesHide(isBlocked, isEmbedded);
    else if (_navigationManagerRef->Value->ActivePanel() == _prelevelPanelef.Get())
        _prelevelPanelef->Value->RebuildPanel();
}

void TutorialManager::SetStartLevelAbilityConfig(GameEngine::CoreRuntimeConfig& config) const
{
    using enum GameEngine::DisabledAbilities;
    if (IsBlockedAbilityUI)
        config.DisabledAbilities = IsBlockedAuxAbilityUI ? All : TowerGun;
    else
        config.DisabledAbilities = IsBlockedAuxAbilityUI ? SideGuns : None;
}

void TutorialManager::SetAfterStartStepData()
{
    const SStepData& entry = activeHint.isActive && activeHint.requirement ? activeHint : activeStep;
    IsBlockingMapAfterStep = entry.requirement && entry.requirement->BlockingMapAfterStep;
}

Utility::OrderedMap<std::string, SStepData> TutorialManager::StepDic() const
{
    return ByName(_stepData->stepList);
}

Utility::OrderedMap<std::string, SStepData> TutorialManager::HintDic() const
{
    return ByName(_stepData->hintList);
}

SStepData TutorialManager::GetNextStep()
{
    if (!_progress || !_progress->Progress() || _progress->IsComplete())
        return {};
    return _progress->GetNextStep(UIMapUtils::GetActiveLevel());
}

bool TutorialManager::RunEventStep(SStepData step, StepAction requestAction, TutorialArgs args, bool waitNavigation,
                                   bool mapSPForceShift)
{
    if (_isRunning || !step.isActive || step.action != requestAction)
        return false;

    const StepRequirementData& requirement = *step.requirement;
    if (requirement.isCheckActiveLevel)
    {
        const bool isInBattle = requestAction == _actionData->openLevelAction ||
                                requestAction == _actionData->createAsteroidAction ||
                                requestAction == _actionData->matchCompleteAction;
        if (!isInBattle ||
            requirement.needActiveNodeGuid.NodeGuid() != Bootstrap::Instance->LastStartConfig().LevelGuid())
            return false;
    }
    else if (!MeetsCompletedLevel(requirement))
        return false;

    RunEventStepAsync(std::move(step), args, waitNavigation, mapSPForceShift);
    return true;
}

bool TutorialManager::CheckHintsAndRun(StepAction requestAction, TutorialArgs args, bool waitNavigation)
{
    const SStepData hint = _isRunning ? SStepData() : GetHintStep(requestAction, args);
    if (!hint.isActive)
        return false;
    activeHint = hint;
    RunEventStepAsync(hint, args, waitNavigation, hint.requirement->focusToSupportPlace);
    return true;
}

SStepData TutorialManager::GetHintStep(StepAction requestAction, const TutorialArgs& args) const
{
    // Without a record, as when the tutorial is switched off, no hint has a state to pass.
    if (!_progress || !_progress->Progress())
        return {};
    const bool isPanel = requestAction == _actionData->openPanelAction;
    if (!isPanel && requestAction != _actionData->spRewardReadyAction &&
        requestAction != _actionData->previousStepEndAction)
        return {};

    // A hint that is switched off needs no requirement: without one it asks for nothing but a panel of none, and
    // as the first to pass it holds back the hints after it all the same.
    for (const SStepData& hint : _stepData->hintList)
    {
        if (hint.action != requestAction || _progress->StateOf(hint).IsPassed())
            continue;
        const StepRequirementData* requirement = hint.requirement.Get();
        const StepCompleteData* earlier = requirement && requirement->needCompletedHint
                                              ? _progress->ProgressHintList().Find(requirement->needCompletedHint->Name)
                                              : nullptr;
        const auto panelRef = requirement ? requirement->needPanelRef : Engine::AssetRef<GenericPanelRef>();
        if ((earlier && !earlier->IsPassed()) || (isPanel && panelRef != args.panelRef))
            continue;
        if (!requirement || MeetsCompletedLevel(*requirement))
            return hint;
    }
    return {};
}

// The flags are set before the first wait, so that the navigation that has just raised the trigger already sees them.
Task<> TutorialManager::RunEventStepAsync(SStepData step, TutorialArgs args, bool waitTutorial, bool mapSPForceShif)
{
    const std::uint64_t run = ++_runs;
    _isRunning = true;
    IsWaitTutorial = IsWaitTutorial || waitTutorial;
    try
    {
        if (mapSPForceShif)
            mapPanelRefRef->Panel()->ShiftToSupportPlace();
        // Begun beneath the greeting, the story's first page would play unseen.
        if (const Ref<WelcomePanel> welcome = _welcomePanelRef ? _welcomePanelRef->GetPanel<WelcomePanel>() : nullptr)
            co_await WaitUntil([welcome] { return !welcome || !welcome->IsShown(); },
                               CancellationToken::OnDestroy(*this));
        co_await Panel().CreateConversation(*step.conversationData, args);
    }
    catch (const OperationCanceledException&)
    {
        // Usually the end of a level has abandoned the run already. A conversation that the panel gave up by itself
        // would otherwise leave the run, the wait and the panel's tap area over the screen for good.
        if (run == _runs)
            ResetInteractionPanel();
        co_return;
    }
    catch (const std::exception&)
    {
        // A broken conversation must not leave the game paused or waiting.
        if (run == _runs)
            ResetInteractionPanel();
        throw;
    }
    if (_isRunning && run == _runs)
        Finish(step);
}

void TutorialManager::Finish(const SStepData& step)
{
    const bool wasWaitedFor = std::exchange(IsWaitTutorial, false);
    _isRunning = false;
    if (_progress && _progress->Progress())
        _progress->RecordFinished(step);

    if (step.isHint)
    {
        activeHint = {};
        IsBlockingMapAfterStep = false;
    }
    else
    {
        SetActiveStep(GetNextStep());
        IsWaitTutorial = wasWaitedFor && activeStep.isActive && _stepData->IsDependent(activeStep) &&
                         activeStep.requirement->isForcedWaitTutorial;
    }
    Save();
    OnTutorialStepEnd({});
    // The wait was held for the next entry of the chain. If that cannot come now, nothing is left to end the wait,
    // and navigation and the end of a level would wait for ever.
    if (!_isRunning)
        IsWaitTutorial = false;
}

void TutorialManager::ResetInteractionPanel()
{
    if (!_isRunning)
        return;
    // Cleared first: closing the conversation ends the run that is waiting on it within this call.
    IsWaitTutorial = false;
    _isRunning = false;
    // An abandoned hint is over as much as a finished one, and so is its hold on the map.
    if (std::exchange(activeHint, {}).isActive)
        IsBlockingMapAfterStep = false;

    InteractionPanel& panel = Panel();
    panel.AnimReset();
    panel.DialogReset();
    panel.ConversationReset();
    panel.BackGroundReset();
    panel.SetVisible(false, {}, true);
}
}
