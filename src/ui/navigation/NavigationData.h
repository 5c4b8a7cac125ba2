#pragma once

#include "ui/panels/BasePanel.h"

#include <map>

namespace Game
{
// How one part of a navigation runs.
enum class ExecutionType
{
    Execute = 0,
    InstantExecute = 1,
    NotExecute = 2
};

enum class NavigateAction
{
    Show = 0,
    Hide = 1
};

// The default is an animated hide and show, with the completion event and the history kept.
struct NavigateArgs
{
    ExecutionType PrevHide = ExecutionType::Execute;
    ExecutionType NewShow = ExecutionType::Execute;
    ExecutionType Notify = ExecutionType::Execute;
    bool ClearHistory = false;
};

struct NavigationEventArgs
{
    Engine::AssetRef<GenericPanelRef> NewPanelRef;
    Engine::AssetRef<GenericPanelRef> OldPanelRef;
    // Whoever asked, if that was a scene object or a component.
    Engine::Ref<const Engine::Object> Sender;

    template <class T>
    bool SenderIs() const
    {
        return dynamic_cast<const T*>(Sender.Get()) != nullptr;
    }
};

// A request on its way through the rules, which may rewrite any of it.
struct RuleContext
{
    NavigationEventArgs EventArgs;
    NavigateArgs Args;
    bool IsBack = false;
    Game::NavigateAction NavigateAction = NavigateAction::Show;
};

// The rules that panels add, while they wake, for the navigations that show or hide them.
class NavigationData : public WindowedDataAsset
{
public:
    DESCRIBED(NavigationData);

    using NavigationRuleHandler = std::function<void(RuleContext&)>;

    // An empty reference or action is ignored.
    void AddRule(Engine::AssetRef<GenericPanelRef> genericPanelRef, NavigationRuleHandler action);
    void AddShowRule(Engine::AssetRef<GenericPanelRef> genericPanelRef, NavigationRuleHandler action);
    void AddHideRule(Engine::AssetRef<GenericPanelRef> genericPanelRef, NavigationRuleHandler action);

    // Forgets the rules of the last scene.
    void Init();
    // The old panel's rules, then the new one's.
    void Execute(RuleContext& ruleData);
    void Execute(Engine::AssetRef<GenericPanelRef> panelRef, RuleContext& ruleData);

private:
    std::map<const GenericPanelRef*, std::vector<NavigationRuleHandler>> _rules;
};
}
