#pragma once

#include "engine/assets/Asset.h"

namespace Utility::SceneKit
{
// The base of every designer data asset of the game. It adds nothing to the engine's asset.
class WindowedDataAsset : public Engine::Asset
{
public:
    DESCRIBED(WindowedDataAsset);
};
}
