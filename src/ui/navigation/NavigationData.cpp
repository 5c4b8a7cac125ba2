/*
 * Keeps a list of handlers for each panel and passes a navigation request through them, first the
 * old panel's and then the new one's. Show and hide rules are plain rules wrapped in a check of
 * the side, so they share one list and run in the order of adding. Handlers change the request in
 * place, so each sees what the earlier ones wrote.
 */
#include "ui/navigation/NavigationData.h"

#include "utility/json/Fields.h"

namespace Game
{
using Engine::AssetRef;

namespace
{
NavigationData::NavigationRuleHandler OnlyOn(NavigateAction side, NavigationData::NavigationRuleHandler action)
{
    // Stays empty so that AddRule drops it; once wrapped it would pass that check and throw when
    // called.
    if (!action)
        return {};
    return [side, action = std::move(action)](RuleContext& context) {
        if (context.NavigateAction == side)
            action(context);
    };
}
}

DESCRIBE(NavigationData)
{
    BASE(WindowedDataAsset);
}

void NavigationData::AddRule(AssetRef<GenericPanelRef> genericPanelRef, NavigationRuleHandler action)
{
    if (genericPanelRef && action)
        _rules[genericPanelRef.Get()].push_back(std::move(action));
}

void NavigationData::AddShowRule(AssetRef<GenericPanelRef> genericPanelRef, NavigationRuleHandler action)
{
    AddRule(genericPanelRef, OnlyOn(NavigateAction::Show, std::move(action)));
}

void NavigationData::AddHideRule(AssetRef<GenericPanelRef> genericPanelRef, NavigationRuleHandler action)
{
    AddRule(genericPanelRef, OnlyOn(NavigateAction::Hide, std::move(action)));
}

void NavigationData::Init()
{
    for (auto& [panel, rules] : _rules)
        rules.clear();
}

void NavigationData::Execute(RuleContext& ruleData)
{
    if (ruleData.EventArgs.OldPanelRef)
    {
        ruleData.NavigateAction = NavigateAction::Hide;
        Execute(ruleData.EventArgs.OldPanelRef, ruleData);
    }
    // Read only now, so a hide rule that redirects the request gets the new target's rules run.
    if (ruleData.EventArgs.NewPanelRef)
    {
        ruleData.NavigateAction = NavigateAction::Show;
        Execute(ruleData.EventArgs.NewPanelRef, ruleData);
    }
}

void NavigationData::Execute(AssetRef<GenericPanelRef> panelRef, RuleContext& ruleData)
{
    // By index and through a copy, because a rule may add to the list that is being walked.
    const auto& rules = _rules[panelRef.Get()];
    // The size is read anew each turn, so a rule added to this list meanwhile still runs in this
    // pass.
    for (std::size_t i = 0; i < rules.size(); ++i)
    {
        const NavigationRuleHandler rule = rules[i];
        rule(ruleData);
    }
}
}
