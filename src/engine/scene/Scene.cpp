#include "engine/scene/Scene.h"

#include "engine/assets/Template.h"
#include "engine/async/Scheduler.h"
#include "engine/scene/Component.h"
#include "engine/scene/Frame.h"
#include "engine/scene/Time.h"
#include "engine/tween/Tween.h"

namespace Engine
{
namespace
{
struct SceneState
{
    std::shared_ptr<SceneObject> Root;
    std::vector<std::shared_ptr<Component>> Called; // in the order in which they woke
    std::vector<Ref<Object>> Doomed;
    std::string Path;
    bool ReloadRequested = false;
    unsigned Generation = 0;
    Utility::Event<> Unloading;
    Utility::Event<> Unloaded;
};

// Never destroyed: what is left of the scene at exit must not run its teardown among dying statics.
SceneState& State()
{
    static auto* const state = new SceneState;
    return *state;
}

// By index, because a hook may wake more components.
template <class Call>
void ForEachRunning(Call call)
{
    for (std::size_t i = 0; i < State().Called.size(); ++i)
        if (Component& component = *State().Called[i]; component.IsRunning())
            Guarded([&] { call(component); }, &component.Owner());
}
}

SceneObject& Scene::Root()
{
    auto& root = State().Root;
    if (!root)
    {
        root = std::make_shared<SceneObject>();
        root->_active = root->_isSceneRoot = true;
    }
    return *root;
}

SceneObject& Scene::Load(const std::string& path)
{
    State().Path = path;
    return Template<>(path).Instantiate();
}

void Scene::Reload()
{
    State().ReloadRequested = true;
}

void Scene::Unload(bool everything)
{
    Guarded([] { Unloading().Invoke(); });
    // Told also when the teardown fails half-way, so that whoever waits for its end is not left waiting.
    struct Ended
    {
        ~Ended()
        {
            Guarded([] { Unloaded().Invoke(); });
        }
    } ended;
    Scheduler::EndAll();
    Tween::EndAll();
    // A teardown may make objects of its own, such as an effect at the place of what went; they go too. The rounds
    // are counted, so that teardowns which always make more cannot hold the unload up for ever.
    bool found = true;
    for (int round = 0; found && round < 8; ++round)
    {
        found = false;
        for (const auto& object : Root().Children())
            if (everything || !object->SurvivesReload)
            {
                object->Destroy();
                found = true;
            }
        DestroyDoomed();
    }

    // A teardown may have started more.
    Scheduler::EndAll();
    Tween::EndAll();
    Time::SetScale(1);
    if (everything)
    {
        ++State().Generation;
        // A reload asked for by the run that ends here would otherwise be made under the next run's scene.
        State().ReloadRequested = false;
    }
}

unsigned Scene::Generation()
{
    return State().Generation;
}

Utility::Event<>& Scene::Unloading()
{
    return State().Unloading;
}

Utility::Event<>& Scene::Unloaded()
{
    return State().Unloaded;
}

void Scene::Wake(std::vector<Component*> components)
{
    std::ranges::stable_sort(components, {}, &Component::WakeOrder);
    for (Component* component : components)
    {
        State().Called.push_back(std::static_pointer_cast<Component>(component->shared_from_this()));
        Guarded([&] { component->Wake(); }, &component->Owner());
        component->_awake = true;
        component->RefreshRunning();
    }
}

void Scene::DestroyAtFrameEnd(Object& object)
{
    State().Doomed.emplace_back(object);
}

void Scene::RunFirstFrames()
{
    ForEachRunning([](Component& component) {
        if (!std::exchange(component._started, true))
            component.FirstFrame();
    });
}

void Scene::RunUpdates()
{
    ForEachRunning([](Component& component) {
        if (component._started && component._updates)
            component.Update();
    });
}

void Scene::RunLateUpdates()
{
    // What woke during this frame gets its first frame before it is drawn.
    RunFirstFrames();
    ForEachRunning([](Component& component) {
        if (component._started && component._lateUpdates)
            component.LateUpdate();
    });
}

void Scene::FinishFrame()
{
    DestroyDoomed();
    if (std::exchange(State().ReloadRequested, false))
    {
        Unload();
        Guarded([] { Load(std::string(State().Path)); });
        // The new scene is drawn in this frame: screens that hide themselves in their first frame must have done so.
        RunFirstFrames();
    }
}

void Scene::DestroyDoomed()
{
    SceneState& state = State();
    while (!state.Doomed.empty())
        for (const Ref<Object>& doomed : std::exchange(state.Doomed, {}))
        {
            if (const auto object = doomed.As<SceneObject>())
                object->DestroyNow();
            else if (const auto component = doomed.As<Component>())
                component->DestroyNow();
        }

    std::erase_if(state.Called, [](const auto& component) {
        return component->IsDestroyed() || (!component->_updates && !component->_lateUpdates);
    });
}
}
