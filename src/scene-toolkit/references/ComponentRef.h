#pragma once

#include "engine/assets/Asset.h"
#include "engine/scene/Ref.h"

namespace Game
{
// Scene objects do not search for each other. Each registers itself in a reference asset when it wakes, and whoever
// needs it keeps the asset and reads Value at the moment of use. The assets are listed in content/refs.yaml.
class ComponentRefBase : public Engine::Asset
{
public:
    DESCRIBED(ComponentRefBase);
};

// T may be only forward-declared until Value is used.
template <class T>
class ComponentRef : public ComponentRefBase
{
public:
    // Empty until something registers, and again once that is destroyed.
    Engine::Ref<T> Value;

    void Init(T* value) { Value = value; }
};
}
