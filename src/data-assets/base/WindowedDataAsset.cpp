/*
 * Binds the engine asset's fields and adds none of its own.
 */
#include "data-assets/base/WindowedDataAsset.h"

#include "utility/json/Fields.h"

namespace Utility::SceneKit
{
DESCRIBE(WindowedDataAsset)
{
    BASE(Engine::Asset);
}
}
