/*
 * Lists the fields of the map's two data assets for the content system, so that content can set
 * them; each asset also takes in what its base class describes.
 */
#include "screens/map/MapPanelData.h"

#include "engine/assets/ContentFields.h"

namespace Game
{
DESCRIBE(MapPanelData)
{
    BASE(PanelData);
    FIELDS(scaleTime, moveTime, contentFadeTime, hidePosY, showPosY, hideMapScale, showMapScale);
    FIELDS(eyeHeight, focusedCoordY, blinckingPauseTime, bubbleScale, scaleUpTime, scaleDownTime);
    FIELDS(linkAlphaUpTime, linkAlphaDownTime, linkMainInterval, linkArrowInterval, linkAlphaUpEase, linkAlphaDownEase);
}

DESCRIBE(MapHintLocalData)
{
    BASE(WindowedDataAsset);
    FIELDS(supportPlaceNeedKeysLocal, supportPlaceLockedLocal);
}
}
