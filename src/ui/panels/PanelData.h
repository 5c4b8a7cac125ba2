#pragma once

#include "data-assets/base/WindowedDataAsset.h"
#include "engine/math/Vector.h"

namespace Game
{
using Utility::SceneKit::WindowedDataAsset;

// How a panel comes and goes. Times are seconds; positions are a local y.
class PanelData : public WindowedDataAsset
{
public:
    DESCRIBED(PanelData);

    float visibleInTime = 0;
    float visibleOutTime = 0;
    float showAlpha = 0;
    float hideAlpha = 0;
    float showPos = 0;
    float hidePos = 0;
    // The on/off blend of a navigation button.
    float ToggleTime = 0;

    float AlphaFor(bool visible) const { return visible ? showAlpha : hideAlpha; }
    float PositionFor(bool visible) const { return visible ? showPos : hidePos; }
    float TimeFor(bool visible) const { return visible ? visibleInTime : visibleOutTime; }
};

class PositionData : public WindowedDataAsset
{
public:
    DESCRIBED(PositionData);

    Engine::Vector3 position{0};
};

// The root of a panel's look, for content that wants a kind of its own. It holds no fields itself.
class VisualData : public Engine::Asset
{
protected:
    VisualData() = default;
};
}
