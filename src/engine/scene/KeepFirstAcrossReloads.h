#pragma once

#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"

namespace Engine
{
// For a component that a scene brings and that must outlive it. The first one leaves its parent and stays through every
// reload, and the ones that reloaded scenes bring again destroy their objects. True for the one that is kept.
template <class T>
bool KeepFirstAcrossReloads(Ref<T>& first, T& self)
{
    if (first)
    {
        self.Owner().Destroy();
        return false;
    }
    first = &self;
    self.Owner().SetParent(nullptr);
    self.Owner().SurvivesReload = true;
    return true;
}
}
