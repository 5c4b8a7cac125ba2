#pragma once

#include "scene-toolkit/references/ComponentRef.h"

// The reference assets of the game's panels and other single objects. Each is a class of its own, so that content can
// put only the right asset into a field.
namespace Game
{
class ArsenalPanel;
class BackgroundManager;
class BasePanel;
class DarkCanvasBusy;
class HudController;
class LabelPanel;
class MapPanel;
class NavigationManager;
class PauseButton;
class PausePanel;
class PreLevelPanel;
class QuestionPanel;
class ResultPanel;
class ShipProgressIndicator;
class ShipUI;
class TaskPanel;

// Any panel. The asset is also the panel's identity: the navigator's history and rules hold these.
class GenericPanelRef : public ComponentRef<BasePanel>
{
public:
    DESCRIBED(GenericPanelRef);

    // Empty when nothing is registered or the panel is not a T.
    template <class T>
    Engine::Ref<T> GetPanel() const
    {
        return Value.template As<T>();
    }

    template <class T>
    bool TryGetPanel(Engine::Ref<T>& panel) const
    {
        panel = GetPanel<T>();
        return static_cast<bool>(panel);
    }
    template <class T>
    bool TryGetPanel(T*& panel) const
    {
        panel = GetPanel<T>().Get();
        return panel != nullptr;
    }
};

template <class T>
class TypedPanelRef : public GenericPanelRef
{
public:
    Engine::Ref<T> Panel() const { return GetPanel<T>(); }
};

// clang-format off
struct ArsenalPanelRef : TypedPanelRef<ArsenalPanel> { DESCRIBED(ArsenalPanelRef); };
struct MapPanelRef : TypedPanelRef<MapPanel> { DESCRIBED(MapPanelRef); };
struct PreLevelPanelRef : TypedPanelRef<PreLevelPanel> { DESCRIBED(PreLevelPanelRef); };
struct ResultPanelRef : TypedPanelRef<ResultPanel> { DESCRIBED(ResultPanelRef); };

struct NavigationManagerRef : ComponentRef<NavigationManager> { DESCRIBED(NavigationManagerRef); };
struct HudRef : ComponentRef<HudController> { DESCRIBED(HudRef); };
struct DarkCanvasBlockerRef : ComponentRef<DarkCanvasBusy> { DESCRIBED(DarkCanvasBlockerRef); };
struct QuestionPanelRef : ComponentRef<QuestionPanel> { DESCRIBED(QuestionPanelRef); };
struct LabelRef : ComponentRef<LabelPanel> { DESCRIBED(LabelRef); };
struct BackgroundManagerRef : ComponentRef<BackgroundManager> { DESCRIBED(BackgroundManagerRef); };
struct ShipUIRef : ComponentRef<ShipUI> { DESCRIBED(ShipUIRef); };
struct ShipProgressIndicatorRef : ComponentRef<ShipProgressIndicator> { DESCRIBED(ShipProgressIndicatorRef); };
struct TaskPanelRef : ComponentRef<TaskPanel> { DESCRIBED(TaskPanelRef); };
struct PauseButtonRef : ComponentRef<PauseButton> { DESCRIBED(PauseButtonRef); };
struct PausePanelRef : ComponentRef<PausePanel> { DESCRIBED(PausePanelRef); };
// clang-format on
}
