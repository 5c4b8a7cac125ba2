/*
 * Switches panels one at a time, each switch being a coroutine that may last many frames. Forward
 * and Backward check the busy flag and build a request, and both end in Switch. There the rules
 * rewrite the request first, and its arguments are copied out before listeners hear of it.
 */
#include "ui/navigation/NavigationManager.h"

#include "engine/assets/ContentFields.h"
#include "engine/async/Wait.h"
#include "ui/navigation/HudController.h"
#include "utility/ScopedFlag.h"

namespace Game
{
using namespace Engine;

namespace
{
Ref<BasePanel> PanelOf(NavigationManager::PanelRef panelRef)
{
    return panelRef ? panelRef->Value : nullptr;
}
}

DESCRIBE(NavigationManager)
{
    BASE(Component);
    FIELDS(_ref, _navigationData, _hudRef);
}

void NavigationManager::Wake()
{
    _ref->Init(this);
    // Has to happen before panels wake, or the rules they have just added would be lost.
    _navigationData->Init();
}

NavigationManager::Outcome NavigationManager::Forward(const Object* sender, PanelRef newPanelRef, NavigateArgs args)
{
    // Comes before the busy check, so asking again for a panel already made active gives that
    // panel even while its show still runs.
    if (newPanelRef == _activePanelRef)
        co_return PanelOf(_activePanelRef);
    if (_isProgress)
        throw NavigationException("Дублирование во время навигации");
    co_return co_await Switch({{newPanelRef, _activePanelRef, sender}, args, false});
}

NavigationManager::Outcome NavigationManager::Backward(const Object* sender, NavigateArgs args)
{
    if (_isProgress)
        throw NavigationException("Дублирование во время  возврата");
    // With a history of A, B this drops B and goes to A, which stays as the last entry because a
    // return is not recorded. With one entry or none, the target is empty and the active panel
    // just hides.
    if (!_history.empty())
        _history.pop_back();
    const PanelRef below = _history.empty() ? PanelRef() : _history.back();
    co_return co_await Switch({{below, _activePanelRef, sender}, args, true});
}

NavigationManager::Outcome NavigationManager::Switch(RuleContext request)
{
    // Lives in the coroutine's frame, so the navigator stays busy across every wait below.
    const Utility::ScopedFlag busy(_isProgress);
    _ruleData = std::move(request);
    _navigationData->Execute(_ruleData);
    const NavigateArgs args = _ruleData.Args;
    const NavigationEventArgs eventArgs = _ruleData.EventArgs;

    NavigationStarted(*this, eventArgs);
    co_await WaitUntil([] { return !IsWaitTutorial || !IsWaitTutorial(); });

    // The panel hidden is the one really active, even if a rule has rewritten OldPanelRef.
    if (const Ref<BasePanel> old = PanelOf(_activePanelRef); old && args.PrevHide != ExecutionType::NotExecute)
        co_await old->SetVisible(false, {}, args.PrevHide == ExecutionType::InstantExecute);

    _activePanelRef = eventArgs.NewPanelRef;
    const Ref<BasePanel> panel = PanelOf(_activePanelRef);
    if (panel)
    {
        // The bars follow the new panel even when its own show is skipped.
        const Task<> bars = _hudRef->Value->SetDisplay(panel->HudDisplayType);
        if (args.NewShow == ExecutionType::NotExecute)
            co_await bars;
        else
        {
            co_await WhenAll(bars, panel->SetVisible(true, {}, args.NewShow == ExecutionType::InstantExecute));
            // A panel destroyed while it showed is no panel: the switch is still recorded.
            if (panel)
                panel->PreviousPanelRef = eventArgs.OldPanelRef;
        }
    }

    // Clearing comes before recording, so a forward switch leaves the new panel as the only entry.
    if (args.ClearHistory)
        _history.clear();
    if (!_ruleData.IsBack)
        _history.push_back(_activePanelRef);
    if (args.Notify != ExecutionType::NotExecute)
        NavigationCompleted(*this, eventArgs);
    co_return panel;
}
}
