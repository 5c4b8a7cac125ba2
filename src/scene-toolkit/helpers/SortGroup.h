#pragma once

#include "engine/assets/Asset.h"
#include "engine/scene/Component.h"

namespace Utility::SceneKit
{
// A named place in the drawing order. The game's are in content/sorting.yaml.
class SortGroup final : public Engine::Asset
{
public:
    DESCRIBED(SortGroup);

    int SortingLayer = 0;
    int SortOrder = 0;
};

// Gives its object a group's place, through a canvas or a sorting group, when it wakes.
class SortGroupSetter : public Engine::Component
{
public:
    DESCRIBED(SortGroupSetter);

    int Offset = 0;

    // A canvas that it adds must be there before the widgets wake.
    int WakeOrder() const override { return -30'000; }

private:
    void Wake() override;

    Engine::AssetRef<SortGroup> _sortGroup;
    bool _useCanvas = false;
};
}
