/*
 * Describes the fields of two small assets to the content system: the versions and the
 * loading-stage texts.
 */
#include "app/ShellData.h"

#include "engine/assets/ContentFields.h"

namespace Game
{
DESCRIBE(AppVersions)
{
    BASE(Utility::SceneKit::WindowedDataAsset);
    FIELDS(API_Version, DisplayVersion);
}

DESCRIBE(CommonMessageLocalData)
{
    BASE(Utility::SceneKit::WindowedDataAsset);
    FIELDS(Connecting, ChekUpdates, Logging, GameLoading, Loading);
}
}
