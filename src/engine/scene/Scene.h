#pragma once

#include "engine/scene/SceneObject.h"
#include "utility/Event.h"

namespace Engine
{
// The one tree of live objects, and the order in which their components are called.
class Scene
{
public:
    // The hidden object above the top ones: walk or search the scene from here.
    static SceneObject& Root();

    // Adds the objects of a content file, such as "scenes/main". All fields are filled before anything wakes.
    static SceneObject& Load(const std::string& path);
    // At the end of the frame: unloads, then loads the last scene again.
    static void Reload();
    // At once, between frames: ends every task and tween, destroys the objects and sets the time scale back to 1.
    // Assets stay, and so do objects marked SurvivesReload unless `everything` is set, which also drops a reload
    // still to come.
    static void Unload(bool everything = false);
    // Counts the unloads of everything, such as the end of a run of the game. What is meant to be made once and kept
    // for the life of the scene belongs to the generation that made it.
    static unsigned Generation();

    // Raised at the start of an unload, for whatever outlives the scene to drop what it holds of it.
    static Utility::Event<>& Unloading();
    // Raised at the end of an unload, once the objects of the scene are gone.
    static Utility::Event<>& Unloaded();

private:
    friend class Component;
    friend class Frame;
    friend class SceneObject;
    friend class SubtreeCopier;

    static void Wake(std::vector<Component*> components);
    static void DestroyAtFrameEnd(Object& object);
    static void RunFirstFrames();
    static void RunUpdates();
    static void RunLateUpdates();
    static void FinishFrame();
    static void DestroyDoomed();
};
}
