#pragma once

#include "engine/scene/SceneObject.h"
#include "utility/json/ValueType.h"

namespace Engine
{
// One instantiation: copies a subtree and knows each original's copy, so that references can follow.
class SubtreeCopier : public Utility::CopyContext
{
public:
    SubtreeCopier(const SceneObject& original, SceneObject* parent);

    SceneObject& Copy() const { return *_copy; }
    // Wakes the copy and returns it.
    SceneObject& Finish() const;

    // The copy of an object within the subtree; any other object itself.
    static Object* Remap(Object* original, Utility::CopyContext& context);

private:
    std::shared_ptr<SceneObject> CopyStructure(const SceneObject& original);

    std::shared_ptr<SceneObject> _copy;
    std::unordered_map<const Object*, Object*> _copies;
};
}
