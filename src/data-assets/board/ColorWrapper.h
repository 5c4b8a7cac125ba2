#pragma once

#include "data-assets/base/WindowedDataAsset.h"
#include "engine/math/Color.h"

namespace Game
{
// A colour that several assets share.
class ColorWrapper : public Utility::SceneKit::WindowedDataAsset
{
public:
    DESCRIBED(ColorWrapper);

    Engine::Color Color;
};
}
