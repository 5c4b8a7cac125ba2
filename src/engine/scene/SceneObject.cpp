/*
 * Keeps the tree of scene objects, along with the active flags and world matrices that follow from
 * it. A parent owns its children through shared pointers and a child points back plainly, so both
 * sides have to change together. A change of placement only marks the subtree stale, and the
 * matrix is worked out when it is next asked for. Destroying is put off too: Destroy queues the
 * object, and the scene later calls DestroyNow, which takes the subtree apart.
 */
#include "engine/scene/SceneObject.h"

#include "engine/math/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Scene.h"

#include <algorithm>

namespace Engine
{
namespace
{
// Divides axis by axis, with 0 where the divisor is next to nothing: (6, 4, 5) by (2, 0, 1) gives
// (3, 0, 5).
Vector3 DivideOrZero(Vector3 value, Vector3 divisor)
{
    for (int axis = 0; axis < 3; ++axis)
        value[axis] = std::abs(divisor[axis]) > 1e-12f ? value[axis] / divisor[axis] : 0;
    return value;
}
}

SceneObject& SceneObject::Create(std::string name, SceneObject* parent)
{
    const auto object = std::make_shared<SceneObject>();
    object->Name = std::move(name);
    (parent ? *parent : Scene::Root()).Adopt(object);
    return *object;
}

void SceneObject::Destroy()
{
    Scene::DestroyAtFrameEnd(*this);
}

std::string SceneObject::Path() const
{
    // Parent() hides the scene root, so the path of a top object is just its name.
    return Parent() ? Parent()->Path() + "/" + Name : Name;
}

int SceneObject::Layer() const
{
    // A negative number means that no layer was given, and the search ends at 0 above the topmost
    // object.
    return _layer >= 0 ? _layer : _parent ? _parent->Layer() : 0;
}

void SceneObject::SetActive(bool active)
{
    _activeSelf = active;
    RefreshActive();
}

// All flags change before any hook runs, so that a hook sees the finished state.
void SceneObject::RefreshActive()
{
    // If the object's own state stays as it was, nothing below it can have changed either.
    if (_active == (_activeSelf && _parent && _parent->_active))
        return;
    SpreadActive();
    // Inactive objects are included here, because the components that were just switched off have
    // to hear of it too.
    for (Component* component : AllComponents())
        component->RefreshRunning();
}

void SceneObject::SpreadActive()
{
    // Set before the children are visited, since each of them reads its parent's flag.
    _active = _activeSelf && _parent && _parent->_active;
    for (const auto& child : _children)
        child->SpreadActive();
}

SceneObject* SceneObject::Parent() const
{
    return _parent && !_parent->_isSceneRoot ? _parent : nullptr;
}

void SceneObject::SetParent(SceneObject* parent, bool keepWorldPlacement)
{
    SceneObject& target = parent ? *parent : Scene::Root();
    // An object cannot go under itself or its own descendant, which would cut the ring off from
    // the root.
    if (target.IsWithin(*this) || IsDestroyed() || target.IsDestroyed())
        throw Utility::InvalidOperationException("Cannot put " + Path() + " under " + target.Path());

    // Read before the move, because afterwards the same local values would be measured from the
    // new parent.
    const Vector3 position = Position();
    const Quaternion rotation = Rotation();
    const Vector3 scale = WorldScale();
    // Detach clears _parent, so the new one is set only after it. Under the same parent this moves
    // the object to the end.
    target._children.push_back(Detach());
    _parent = &target;
    InvalidateTransform();
    if (keepWorldPlacement)
    {
        SetPosition(position);
        SetRotation(rotation);
        // Under a parent of no size any scale looks the same, so the object keeps its own.
        const Vector3 parentScale = target.WorldScale();
        // A world scale of 6 under a parent of scale 2 becomes a local scale of 3.
        if (parentScale.x != 0 && parentScale.y != 0 && parentScale.z != 0)
            SetLocalScale(scale / parentScale);
    }
    RefreshActive();
}

// Expects a child without a parent, as it takes it off no other list. It sets the active flags but
// calls no hooks.
void SceneObject::Adopt(std::shared_ptr<SceneObject> child)
{
    if (IsDestroyed())
        throw Utility::InvalidOperationException("Cannot put " + child->Name + " under the destroyed " + Name);
    child->_parent = this;
    child->InvalidateTransform();
    child->SpreadActive();
    _children.push_back(std::move(child));
}

std::shared_ptr<SceneObject> SceneObject::Detach()
{
    // Taken before the erase, which may drop the last other owner. The caller has to keep the
    // result for as long as it uses the object.
    auto self = std::static_pointer_cast<SceneObject>(shared_from_this());
    if (_parent)
        std::erase(_parent->_children, self);
    _parent = nullptr;
    return self;
}

SceneObject& SceneObject::Child(int index) const
{
    if (index < 0 || index >= ChildCount())
        throw Utility::ArgumentOutOfRangeException(Path() + " has no child " + std::to_string(index));
    return *_children[index];
}

int SceneObject::SiblingIndex() const
{
    if (!_parent)
        return 0;
    const ChildList& siblings = _parent->_children;
    return static_cast<int>(std::ranges::find(siblings, this, &std::shared_ptr<SceneObject>::get) - siblings.begin());
}

void SceneObject::SetSiblingIndex(int index)
{
    if (!_parent)
        return;
    ChildList& siblings = _parent->_children;
    // A copy of the pointer, so that the object outlives its removal from the list.
    const auto self = siblings[SiblingIndex()];
    std::erase(siblings, self);
    // The count is already one less here, so the index is the final place: A moved to 2 in A, B, C
    // gives B, C, A, and so does any larger index.
    siblings.insert(siblings.begin() + std::clamp(index, 0, _parent->ChildCount()), self);
}

bool SceneObject::IsWithin(const SceneObject& ancestor) const
{
    return this == &ancestor || (_parent && _parent->IsWithin(ancestor));
}

SceneObject* SceneObject::Find(std::string_view path) const
{
    const std::size_t slash = path.find('/');
    const std::string_view name = path.substr(0, slash);

    // The queue grows while it is walked, level by level, which is why nearer objects are found
    // first.
    std::vector<const SceneObject*> queue{this};
    for (std::size_t next = 0; next < queue.size(); ++next)
        for (const auto& child : queue[next]->_children)
        {
            // Where the rest of the path is not below one of that name, it is not below its namesakes within it
            // either. Searching those too would take time without end for a path through many objects of one name.
            if (child->Name != name)
                queue.push_back(child.get());
            else if (SceneObject* found = slash == path.npos ? child.get() : child->Find(path.substr(slash + 1)))
                return found;
        }
    return nullptr;
}

std::vector<Component*> SceneObject::AllComponents(bool includeInactive) const
{
    std::vector<Component*> all;
    const auto collect = [&](const auto& recurse, const SceneObject& object) -> void {
        // Nothing below an inactive object is active, so the whole branch can be left out.
        if (!includeInactive && !object._active)
            return;
        for (const auto& component : object._components)
            all.push_back(component.get());
        for (const auto& child : object._children)
            recurse(recurse, *child);
    };
    collect(collect, *this);
    return all;
}

void SceneObject::Attach(std::shared_ptr<Component> component)
{
    if (IsDestroyed())
        throw Utility::InvalidOperationException("Cannot add a component to the destroyed " + Name);
    component->_owner = std::static_pointer_cast<SceneObject>(shared_from_this());
    if (const auto* origin = dynamic_cast<const IPositionOrigin*>(component.get()))
        SetPositionOrigin(origin);
    _components.push_back(std::move(component));
}

void SceneObject::AddAndWake(std::shared_ptr<Component> component)
{
    // Passes a copy of the pointer, as the component is still needed for waking. It must have its
    // owner before Wake runs.
    Attach(component);
    Scene::Wake({component.get()});
}

// Every teardown runs while the whole subtree is still there to be looked at.
void SceneObject::DestroyNow()
{
    for (Component* component : AllComponents())
        component->RunTeardown();
    // The pointer from Detach keeps the object's memory valid until Dismantle has returned.
    Detach()->Dismantle();
}

// Works from the bottom up: the children go first, then the object's own components, the last
// attached first.
void SceneObject::Dismantle()
{
    for (const auto& child : std::exchange(_children, {}))
        child->Dismantle();
    // The loop relies on DestroyNow taking the component off this list.
    while (!_components.empty())
        _components.back()->DestroyNow();
    _parent = nullptr;
    _active = false;
    // Comes last, so that references to the object still lead to it while its children and
    // components go.
    MarkDestroyed();
}

void SceneObject::SetOffset(Vector3 offset)
{
    _offset = offset;
    InvalidateTransform();
}

void SceneObject::SetPositionOrigin(const IPositionOrigin* origin)
{
    // The pointer is not owned. With null, the offset is measured from the parent's own origin.
    _origin = origin;
    InvalidateTransform();
}

void SceneObject::SetLocalRotation(Quaternion rotation)
{
    _rotation = rotation;
    InvalidateTransform();
}

Vector3 SceneObject::LocalEulerAngles() const
{
    return ToEuler(_rotation);
}

void SceneObject::SetLocalEulerAngles(Vector3 degrees)
{
    SetLocalRotation(FromEuler(degrees));
}

void SceneObject::SetLocalScale(Vector3 scale)
{
    _scale = scale;
    InvalidateTransform();
}

// A stale object has only stale descendants, so the walk can stop there.
void SceneObject::InvalidateTransform()
{
    if (std::exchange(_worldIsStale, true))
        return;
    for (const auto& child : _children)
        child->InvalidateTransform();
}

const Matrix4& SceneObject::WorldMatrix() const
{
    // The parent's matrix is brought up to date first, so a fresh object never has a stale
    // ancestor. InvalidateTransform depends on that when it stops early.
    if (_worldIsStale)
    {
        const glm::mat3 axes = glm::mat3_cast(_rotation);
        // The columns are the turned axes, each times its scale, and then the position: a point is
        // scaled, turned and moved, in that order.
        const Matrix4 local(Vector4(axes[0] * _scale.x, 0), Vector4(axes[1] * _scale.y, 0),
                            Vector4(axes[2] * _scale.z, 0), Vector4(LocalPosition(), 1));
        _world = _parent ? _parent->WorldMatrix() * local : local;
        _worldIsStale = false;
    }
    return _world;
}

// Undoes the placements from the topmost ancestor down, each by moving, turning back and
// unscaling. With an unturned parent at x = 10 of scale 2, the world x of 16 becomes (16 - 10) / 2
// = 3 in its space.
Vector3 SceneObject::ToLocal(Vector3 worldPoint) const
{
    const Vector3 inParent = _parent ? _parent->ToLocal(worldPoint) : worldPoint;
    return DivideOrZero(glm::conjugate(_rotation) * (inParent - LocalPosition()), _scale);
}

void SceneObject::SetPosition(Vector3 position)
{
    SetLocalPosition(_parent ? _parent->ToLocal(position) : position);
}

Quaternion SceneObject::Rotation() const
{
    return _parent ? _parent->Rotation() * _rotation : _rotation;
}

void SceneObject::SetRotation(Quaternion rotation)
{
    // Takes the parent's turn off from the left, the reverse of Rotation(). Under a parent turned
    // by 90 degrees about y, a wanted 120 about y leaves 30. The conjugate is the inverse only for
    // quaternions of unit length.
    SetLocalRotation(_parent ? glm::conjugate(_parent->Rotation()) * rotation : rotation);
}

Vector3 SceneObject::EulerAngles() const
{
    return ToEuler(Rotation());
}

void SceneObject::SetEulerAngles(Vector3 degrees)
{
    SetRotation(FromEuler(degrees));
}

Vector3 SceneObject::WorldScale() const
{
    // Multiplies axis by axis and leaves rotation out, so the skew of a turned child under an
    // unevenly scaled parent shows only in WorldMatrix.
    return _parent ? _parent->WorldScale() * _scale : _scale;
}
}
