/*
 * Copies a scene object, its components and its descendants in two passes. CopyStructure first
 * builds each object and a fresh component of the same type, and notes in _copies which copy
 * belongs to which original. The constructor then copies the components' fields, passing itself as
 * the context in which Remap looks references up. The copy is in the scene before Finish wakes it,
 * so a caller can still place it in between.
 */
#include "engine/scene/SubtreeCopier.h"

#include "engine/scene/Component.h"
#include "engine/scene/Scene.h"
#include "utility/json/RecordType.h"

namespace Engine
{
SubtreeCopier::SubtreeCopier(const SceneObject& original, SceneObject* parent)
{
    _copy = CopyStructure(original);
    for (const Component* component : original.AllComponents())
    {
        const auto [whole, type] = Component::Schema().Actual(component);
        // Fields wait until the whole structure exists, because a component may refer to one that
        // comes later in the subtree. The cast to void* yields the start of the complete object,
        // even where its Component base lies further in.
        type->Copy(dynamic_cast<void*>(_copies.at(component)), whole, *this);
    }
    (parent ? *parent : Scene::Root()).Adopt(_copy);
}

std::shared_ptr<SceneObject> SubtreeCopier::CopyStructure(const SceneObject& original)
{
    const auto copy = std::make_shared<SceneObject>();
    _copies.emplace(&original, copy.get());
    copy->Name = original.Name;
    copy->_layer = original._layer;
    copy->_activeSelf = original._activeSelf;
    copy->_offset = original._offset;
    copy->_rotation = original._rotation;
    copy->_scale = original._scale;

    for (const auto& component : original._components)
    {
        const Utility::RecordType& type = *Component::Schema().Actual(component.get()).second;
        const std::shared_ptr<void> whole = type.Create();
        auto* part = static_cast<Component*>(type.Upcast(whole.get(), Component::Schema()));
        copy->Attach({whole, part});
        _copies.emplace(component.get(), part);
    }
    for (const auto& child : original._children)
        copy->Adopt(CopyStructure(*child));
    return copy;
}

SceneObject& SubtreeCopier::Finish() const
{
    Scene::Wake(_copy->AllComponents());
    return *_copy;
}

Object* SubtreeCopier::Remap(Object* original, Utility::CopyContext& context)
{
    // Null is not in the map and so comes back as null.
    if (const auto* copier = dynamic_cast<SubtreeCopier*>(&context))
        if (const auto found = copier->_copies.find(original); found != copier->_copies.end())
            return found->second;
    return original;
}

SceneObject& Instantiate(const SceneObject& original, SceneObject* parent)
{
    return SubtreeCopier(original, parent).Finish();
}

SceneObject& Instantiate(const SceneObject& original, Vector3 position, Quaternion rotation, SceneObject* parent)
{
    const SubtreeCopier copier(original, parent);
    copier.Copy().SetPosition(position);
    copier.Copy().SetRotation(rotation);
    return copier.Finish();
}
}
