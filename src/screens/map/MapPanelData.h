#pragma once

#include "engine/tween/Ease.h"
#include "ui/localization/Localization.h"
#include "ui/panels/PanelData.h"

namespace Game
{
// The timings and the geometry of the map screen. Times are seconds, and lengths world units.
class MapPanelData : public PanelData
{
public:
    DESCRIBED(MapPanelData);

    // How the map comes and goes. scaleTime is also the wait before a pin's first pulse.
    float scaleTime = 0;
    float moveTime = 0;
    float contentFadeTime = 0;
    float hidePosY = 0;
    float showPosY = 0;
    float hideMapScale = 0;
    float showMapScale = 0;

    // Nodes have their full size on the focus line, and shrink to nothing at the eye's height.
    float eyeHeight = 0;
    float focusedCoordY = 0;

    // The pulse of a pin or a chest.
    float blinckingPauseTime = 0;
    float bubbleScale = 0;
    float scaleUpTime = 0;
    float scaleDownTime = 0;

    // The arrows of a gate. An ease that content leaves out is the animations' usual one.
    float linkAlphaUpTime = 0;
    float linkAlphaDownTime = 0;
    float linkMainInterval = 0;
    float linkArrowInterval = 0;
    Engine::Ease linkAlphaUpEase = Engine::Ease::Default;
    Engine::Ease linkAlphaDownEase = Engine::Ease::Default;
};

// What a chest says when it is tapped too early.
class MapHintLocalData : public WindowedDataAsset
{
public:
    DESCRIBED(MapHintLocalData);

    LocalizedText supportPlaceNeedKeysLocal;
    // The name of a level follows it.
    LocalizedText supportPlaceLockedLocal;
};
}
