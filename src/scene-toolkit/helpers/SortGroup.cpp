/*
 * On waking, a setter copies an asset's layer and offset order to a canvas or sorting group on its
 * object and then removes itself, so later changes to the asset do not reach that object.
 */
#include "scene-toolkit/helpers/SortGroup.h"

#include "engine/assets/ContentFields.h"
#include "engine/widgets/Canvas.h"
#include "utility/Wrapping.h"

namespace Utility::SceneKit
{
namespace
{
template <class T>
Engine::Sorted& GetOrAdd(Engine::SceneObject& object)
{
    // A component already on the object is reused, so its other settings stay.
    T* existing = object.Get<T>();
    return existing ? *existing : object.Add<T>();
}
}

DESCRIBE(SortGroup)
{
    BASE(Engine::Asset);
    FIELDS(SortingLayer, SortOrder);
}

DESCRIBE(SortGroupSetter)
{
    BASE(Engine::Component);
    FIELDS(_sortGroup, Offset, _useCanvas);
}

void SortGroupSetter::Wake()
{
    Engine::Sorted& sorted = _useCanvas ? GetOrAdd<Engine::Canvas>(Owner()) : GetOrAdd<Engine::SortingGroup>(Owner());
    sorted.SortingLayer = _sortGroup->SortingLayer;
    // Both come from content, so their sum may leave the range; it wraps.
    sorted.SortingOrder = Utility::Wrapping::Add(Offset, _sortGroup->SortOrder);
    Remove();
}
}
