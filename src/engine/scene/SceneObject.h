#pragma once

#include "engine/math/Vector.h"
#include "engine/scene/Ref.h"

#include <string>
#include <vector>

namespace Engine
{
class Component;

// Moves the point from which an object's position is measured. An anchored rectangle is one: it makes the anchored
// position and the local position two views of the same state.
class IPositionOrigin
{
public:
    // In the parent's space. Whoever changes it calls InvalidateTransform on the object.
    virtual Vector3 PositionOrigin() const = 0;

protected:
    ~IPositionOrigin() = default;
};

// A named place in the scene, with ordered children and the components that give it behaviour and a look.
// x points right, y up and z away from the viewer. The scene owns every object; others keep a Ref.
class SceneObject final : public Object
{
public:
    using ChildList = std::vector<std::shared_ptr<SceneObject>>;
    using ComponentList = std::vector<std::shared_ptr<Component>>;

    static SceneObject& Create(std::string name, SceneObject* parent = nullptr);
    // At the end of the frame, with its components and children.
    void Destroy();

    std::string Name;
    // For an object without a parent: reloading the scene spares it.
    bool SurvivesReload = false;

    // The names from the top down, with slashes.
    std::string Path() const;
    // Its own layer if it was given one, otherwise its parent's.
    int Layer() const;
    void SetLayer(int layer) { _layer = layer; }

    bool IsActiveSelf() const { return _activeSelf; }
    // Whether it and all its ancestors are active.
    bool IsActive() const { return _active; }
    void SetActive(bool active);

    // Hierarchy

    SceneObject* Parent() const;
    // Null takes it to the top. It becomes the last child.
    void SetParent(SceneObject* parent, bool keepWorldPlacement = true);
    const ChildList& Children() const { return _children; }
    int ChildCount() const { return static_cast<int>(_children.size()); }
    SceneObject& Child(int index) const;
    int SiblingIndex() const;
    void SetSiblingIndex(int index);
    // True for itself too.
    bool IsWithin(const SceneObject& ancestor) const;
    // The nearest descendant of that name; "A/B" is the nearest B under the nearest A that has one, where an A that
    // lies within another A is not tried. Null if there is none.
    SceneObject* Find(std::string_view path) const;

    // Components. The look-ups give null when there is none, and include inactive objects unless told otherwise.

    const ComponentList& Components() const { return _components; }

    // It wakes before this returns.
    template <class T>
    T& Add()
    {
        const auto component = std::make_shared<T>();
        AddAndWake(component);
        return *component;
    }

    template <class T>
    T* Get() const
    {
        for (const auto& component : _components)
            if (T* found = dynamic_cast<T*>(component.get()))
                return found;
        return nullptr;
    }

    // On itself or its ancestors.
    template <class T>
    T* GetInParents() const
    {
        T* found = Get<T>();
        return found || !_parent ? found : _parent->GetInParents<T>();
    }

    // On itself or its descendants.
    template <class T>
    T* GetInChildren() const
    {
        T* found = Get<T>();
        for (auto child = _children.begin(); !found && child != _children.end(); ++child)
            found = (*child)->GetInChildren<T>();
        return found;
    }

    template <class T>
    std::vector<T*> GetAllInChildren(bool includeInactive = true) const
    {
        std::vector<T*> all;
        for (Component* component : AllComponents(includeInactive))
            if (T* found = dynamic_cast<T*>(component))
                all.push_back(found);
        return all;
    }

    // Those of the whole subtree, parents first.
    std::vector<Component*> AllComponents(bool includeInactive = true) const;

    // Placement within the parent

    Vector3 LocalPosition() const { return _origin ? _offset + _origin->PositionOrigin() : _offset; }
    void SetLocalPosition(Vector3 position) { SetOffset(_origin ? position - _origin->PositionOrigin() : position); }
    Quaternion LocalRotation() const { return _rotation; }
    void SetLocalRotation(Quaternion rotation);
    Vector3 LocalEulerAngles() const;
    void SetLocalEulerAngles(Vector3 degrees);
    Vector3 LocalScale() const { return _scale; }
    void SetLocalScale(Vector3 scale);

    // The local position as measured from the position origin: a widget's anchored position.
    Vector3 Offset() const { return _offset; }
    void SetOffset(Vector3 offset);
    const IPositionOrigin* GetPositionOrigin() const { return _origin; }
    // A component that is an IPositionOrigin is set here when it is attached, before anything wakes.
    void SetPositionOrigin(const IPositionOrigin* origin);
    void InvalidateTransform();

    // Placement in the world. A zero scale loses information but never gives NaN.

    Vector3 Position() const { return Vector3(WorldMatrix()[3]); }
    void SetPosition(Vector3 position);
    Quaternion Rotation() const;
    void SetRotation(Quaternion rotation);
    Vector3 EulerAngles() const;
    void SetEulerAngles(Vector3 degrees);
    Vector3 WorldScale() const;
    Vector3 Up() const { return Rotation() * Vector3(0, 1, 0); }
    Vector3 Forward() const { return Rotation() * Vector3(0, 0, 1); }

    const Matrix4& WorldMatrix() const;
    Vector3 ToWorld(Vector3 localPoint) const { return Vector3(WorldMatrix() * Vector4(localPoint, 1)); }
    Vector3 ToLocal(Vector3 worldPoint) const;

private:
    friend class Component;
    friend class Scene;
    friend class SceneBuilder;
    friend class SubtreeCopier;

    void AddAndWake(std::shared_ptr<Component> component);
    void Attach(std::shared_ptr<Component> component);
    void Adopt(std::shared_ptr<SceneObject> child);
    std::shared_ptr<SceneObject> Detach();
    void RefreshActive();
    void SpreadActive();
    void DestroyNow();
    void Dismantle();

    SceneObject* _parent = nullptr; // a top object's is the scene's hidden root; a template's is null
    ChildList _children;
    ComponentList _components;
    int _layer = -1;
    bool _activeSelf = true;
    bool _active = false;
    bool _isSceneRoot = false;

    const IPositionOrigin* _origin = nullptr;
    Vector3 _offset{0};
    Quaternion _rotation{1, 0, 0, 0};
    Vector3 _scale{1};
    mutable Matrix4 _world{1};
    mutable bool _worldIsStale = true;
};

// Copies an object with its children, as the last child of `parent` and with the same local placement. References
// into the subtree lead into the copy; all others are shared. The copy is awake when this returns.
SceneObject& Instantiate(const SceneObject& original, SceneObject* parent = nullptr);
// The same, with the copy placed in the world before it wakes.
SceneObject& Instantiate(const SceneObject& original, Vector3 position, Quaternion rotation,
                         SceneObject* parent = nullptr);
}
