#pragma once

#include "engine/async/Task.h"
#include "engine/scene/Component.h"
#include "ui/Fwd.h"
#include "ui/panels/PanelData.h"
#include "ui/Refs.h"
#include "utility/Enum.h"

namespace Game
{
class RendererGroup;

// Which bars a panel wants while it is the active one.
enum class HudDisplayType
{
    Unspecified = 0, // both stay as they are
    None = 1,
    Top = 2,
    Bot = 3,
    All = 4
};
ENUM_NAMES(HudDisplayType, Unspecified, None, Top, Bot, All)

// A screen or a dialog, authored active. The base does nothing as it wakes: a subclass's own Wake registers it in its
// reference, hides it instantly and runs Init, as far as that panel needs. The navigator knows it only by SetVisible,
// which subclasses build from the standard animations here.
class BasePanel : public Engine::Component
{
public:
    DESCRIBED(BasePanel);

    using Callback = std::function<void()>;

    Game::HudDisplayType HudDisplayType = HudDisplayType::Unspecified;
    // The panel that was active before this one was last shown. Only the navigator writes it.
    Engine::AssetRef<GenericPanelRef> PreviousPanelRef;

    virtual void Init() {}
    // Done when the panel has reached that state. The base only waits a moment, unless `instant`.
    virtual Engine::Task<> SetVisible(bool visible, Callback callback = {}, bool instant = false);
    // Refreshes the content from the current data. The base passes it on to the previous panel.
    virtual void RebuildPanel();
    virtual void ResetPanel() {}

    // The building blocks of the subclasses' SetVisible.
    // A hidden panel ends up inactive; a shown one takes input only once it has faded in.
    virtual Engine::Task<> CanvasGroupeFade(Engine::Ref<Engine::AlphaGroup> group, bool visible, Callback callback,
                                            bool instant, bool isIgnoreTimeScale = false);
    virtual void RendererGroupeFade(Engine::Ref<RendererGroup> group, bool visible, bool instant);
    virtual Engine::Task<> TransformSlide(Engine::Ref<Engine::SceneObject> tr, bool visible, Callback callback,
                                          bool instant);

protected:
    // For panels without an animation: switches the object and calls back at once, then waits like the base.
    Engine::Task<> SwitchObject(bool visible, Callback callback, bool instant);

    // Throws before the navigator has woken.
    NavigationManager& Navigator() const;

    Engine::AssetRef<PanelData> _panelData;
    Engine::AssetRef<NavigationManagerRef> _navigationManagerRef;

private:
    bool _isRebuilding = false;
    std::unordered_map<const Engine::AlphaGroup*, int> _fadeRequests; // how many each group has had
};
}
