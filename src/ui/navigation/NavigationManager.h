#pragma once

#include "ui/navigation/NavigationData.h"
#include "utility/Event.h"

namespace Game
{
struct NavigationException : Utility::Exception
{
    using Exception::Exception;
};

// The one place where the game switches screens. At most one panel is active. A request first passes the rules of the
// two panels; then the old one hides, the new one shows with its bars, and the history is recorded.
// A request made while another runs, also from one of its events, fails with NavigationException in its task.
class NavigationManager : public Engine::Component
{
public:
    DESCRIBED(NavigationManager);

    using PanelRef = Engine::AssetRef<GenericPanelRef>;
    using NavigationEventHandler = Utility::Event<NavigationManager&, const NavigationEventArgs&>;

    // Installed by the tutorial: while it gives true, a navigation that has started goes no further.
    static inline std::function<bool()> IsWaitTutorial;
    // Held by a screen from a tap to the navigation that it leads to, while an animation of its own plays or the
    // server answers, so that taps are kept out meanwhile: the navigator would refuse them, or take them first.
    class Announcement
    {
    public:
        explicit Announcement(NavigationManager& navigator) : _navigator(navigator) { ++navigator._announcements; }
        Announcement(const Announcement&) = delete;
        ~Announcement()
        {
            if (_navigator)
                --_navigator->_announcements;
        }

    private:
        Engine::Ref<NavigationManager> _navigator;
    };

    NavigationEventHandler NavigationStarted;
    NavigationEventHandler NavigationCompleted;

    Game::NavigationData& NavigationData() const { return *_navigationData; }
    PanelRef ActivePanel() const { return _activePanelRef; }
    // The most recent entry is the last. An entry may be empty.
    const std::vector<PanelRef>& History() const { return _history; }
    bool IsBusy() const { return _isProgress; }
    [[nodiscard]] Announcement Announce() { return Announcement(*this); }
    bool IsAnnounced() const { return _announcements > 0; }

    // Both give the panel that is active afterwards, if it is a T. An empty reference leaves no panel active.
    template <class T = BasePanel>
    Engine::Task<Engine::Ref<T>> Navigate(const Engine::Object* sender, PanelRef newPanelRef, NavigateArgs args = {})
    {
        co_return (co_await Forward(sender, newPanelRef, args)).template As<T>();
    }

    template <class T = BasePanel>
    Engine::Task<Engine::Ref<T>> Back(const Engine::Object* sender, NavigateArgs args = {})
    {
        co_return (co_await Backward(sender, args)).template As<T>();
    }

    // Before the panels, which add their rules while they wake.
    int WakeOrder() const override { return -500; }

private:
    using Outcome = Engine::Task<Engine::Ref<BasePanel>>;

    void Wake() override;
    Outcome Forward(const Engine::Object* sender, PanelRef newPanelRef, NavigateArgs args);
    Outcome Backward(const Engine::Object* sender, NavigateArgs args);
    Outcome Switch(RuleContext request);

    Engine::AssetRef<NavigationManagerRef> _ref;
    Engine::AssetRef<Game::NavigationData> _navigationData;
    Engine::AssetRef<HudRef> _hudRef;
    PanelRef _activePanelRef;
    bool _isProgress = false;
    int _announcements = 0;
    std::vector<PanelRef> _history;
    RuleContext _ruleData;
};
}
