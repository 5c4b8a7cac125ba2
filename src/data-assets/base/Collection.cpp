/*
 * Binds the content fields of both collection types; Version comes in through BaseCollection.
 */
#include "data-assets/base/Collection.h"

#include "engine/assets/ContentFields.h"

namespace Utility::SceneKit
{
DESCRIBE(BaseCollection)
{
    BASE(WindowedDataAsset);
    FIELD(Version);
}

DESCRIBE(DataAssetCollection)
{
    BASE(BaseCollection);
    FIELD(Items);
}
}
