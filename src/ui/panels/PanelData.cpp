/*
 * Names the fields through which content sets the timings, alphas and positions of panels.
 */
#include "ui/panels/PanelData.h"

#include "utility/json/Fields.h"

namespace Game
{
DESCRIBE(PanelData)
{
    BASE(WindowedDataAsset);
    FIELDS(visibleInTime, visibleOutTime, showAlpha, hideAlpha, showPos, hidePos, ToggleTime);
}

DESCRIBE(PositionData)
{
    BASE(WindowedDataAsset);
    FIELDS(position);
}
}
