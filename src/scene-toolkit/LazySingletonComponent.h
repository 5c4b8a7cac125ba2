#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Scene.h"
#include "utility/json/RecordType.h"
#include "utility/Log.h"

namespace Utility::SceneKit
{
// A component that makes its own object on first use, at most once while the scene lives, and survives a reload of
// the scene. Once destroyed it is not made again until the scene has been emptied of everything, as it is at the end
// of a run of the game. T is the described class itself.
template <class T>
class LazySingletonComponent : public Engine::Component
{
public:
    // Empty once it has been destroyed.
    static Engine::Ref<T> Instance()
    {
        if (_generation != Engine::Scene::Generation())
            _created = false;
        if (!_created)
        {
            Engine::SceneObject& object = Engine::SceneObject::Create(T::Schema().Name());
            object.SurvivesReload = true;
            _instnce = object.Add<T>();
            _created = true;
            _generation = Engine::Scene::Generation();
            Log::T("Singleton [" + object.Name + "] Created");
        }
        return _instnce;
    }

protected:
    void Teardown() override { Log::T("Singleton [" + Owner().Name + "] Destroyed"); }

    static inline bool _created = false;
    static inline Engine::Ref<T> _instnce;
    static inline unsigned _generation = 0;
};
}
