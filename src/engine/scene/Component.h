#pragma once

#include "engine/scene/SceneObject.h"
#include "utility/json/Described.h"

namespace Engine
{
// A piece of behaviour on a scene object. A subclass is DESCRIBED, lists BASE(Component) and its designer fields (with
// "engine/assets/ContentFields.h"), and is added to Engine::Types() by its library's registration function.
// An exception that leaves a hook is logged, and the frame goes on.
class Component : public Object
{
public:
    DESCRIBED(Component);

    SceneObject& Owner() const { return Utility::Require(_owner, "A component's object"); }

    bool IsEnabled() const { return _enabled; }
    void SetEnabled(bool enabled);
    // Awake, enabled and on an active object.
    bool IsRunning() const { return _running; }

    // Takes this component, not its object, away at the end of the frame.
    void Remove();

    // Of the components that wake together, the lower orders go first; equals go by hierarchy.
    virtual int WakeOrder() const { return 0; }

protected:
    // Once, when the component enters the scene, whether its object is active or not. All fields are filled by then.
    virtual void Wake() {}
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    // Once, before its first update; put off for as long as it is not running.
    virtual void FirstFrame() {}
    // Once, when it is removed or its object is destroyed.
    virtual void Teardown() {}

private:
    friend class Scene;
    friend class SceneObject;

    // Every frame while it is running. A component that overrides neither drops out of the frame loop.
    virtual void Update() { _updates = false; }
    virtual void LateUpdate() { _lateUpdates = false; }

    void RefreshRunning();
    void RunTeardown();
    void DestroyNow();

    std::shared_ptr<SceneObject> _owner; // shared, so that whatever pins the component pins its object too
    bool _enabled = true;
    bool _awake = false;
    bool _running = false;
    bool _started = false;
    bool _updates = true;
    bool _lateUpdates = true;
};

// Copies the component's whole object and returns the copy's counterpart.
template <std::derived_from<Component> T>
T& Instantiate(const T& original, SceneObject* parent = nullptr)
{
    return *Instantiate(original.Owner(), parent).template Get<T>();
}
}
