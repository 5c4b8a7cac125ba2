#pragma once

#include "engine/render/Camera.h"
#include "engine/scene/Constraints.h"
#include "engine/scene/WiredEvent.h"
#include "scene-toolkit/references/ComponentRef.h"

namespace Game
{
class CameraShake;

// A camera, with the constraint that carries it and the component that shakes it.
class CameraRef : public ComponentRef<Engine::Camera>
{
public:
    DESCRIBED(CameraRef);

    // On the camera's object or above it; may be empty.
    Engine::Ref<Engine::ParentConstraint> parentConstraint;

    // On the camera's object; may be empty. Found on use, because the class belongs to a higher floor.
    template <class Shake = CameraShake>
    Engine::Ref<Shake> cameraShake() const
    {
        return Value ? Value->Owner().Get<Shake>() : nullptr;
    }
};

// Registers a component that has no code of its own to do so, then removes itself.
template <class T>
class ComponetRefGrabber : public Engine::Component
{
public:
    int WakeOrder() const override { return -1001; }

protected:
    virtual ComponentRef<T>& _componetRef() const = 0;
    virtual T* _component() const = 0;

    virtual void Setup()
    {
        _componetRef().Init(_component());
        Remove();
    }

private:
    void Wake() override { Setup(); }
};

class CameraRefGrabber : public ComponetRefGrabber<Engine::Camera>
{
public:
    DESCRIBED(CameraRefGrabber);

private:
    ComponentRef<Engine::Camera>& _componetRef() const override { return *_cameraRef; }
    Engine::Camera* _component() const override { return _camera.Get(); }
    void Setup() override;

    Engine::AssetRef<CameraRef> _cameraRef;
    Engine::Ref<Engine::Camera> _camera;
};

// Hands a registered component to an event wired in content, in its first frame, then removes itself.
template <class T>
class ComponentRefSetter : public Engine::Component
{
public:
    int WakeOrder() const override { return -1000; }

protected:
    virtual const ComponentRef<T>* _componentRef() const = 0;
    virtual const Engine::WiredEvent<Engine::Ref<T>>& _onStart() const = 0;

private:
    // An event field is always there, so one that content wired to nothing is how a scene leaves the event out. Either
    // missing keeps the setter on its object, where it does not run again.
    void FirstFrame() override
    {
        if (!_componentRef() || (_onStart().Wired.empty() && !_onStart().HasHandlers()))
            return;
        _onStart().Invoke(_componentRef()->Value);
        Remove();
    }
};

using CameraRefSetterEvent = Engine::WiredEvent<Engine::Ref<Engine::Camera>>;

class CameraRefSetter : public ComponentRefSetter<Engine::Camera>
{
public:
    DESCRIBED(CameraRefSetter);

    CameraRefSetterEvent SetCamera;

private:
    const ComponentRef<Engine::Camera>* _componentRef() const override { return _cameraRef.Get(); }
    const CameraRefSetterEvent& _onStart() const override { return SetCamera; }

    Engine::AssetRef<CameraRef> _cameraRef;
};
}
