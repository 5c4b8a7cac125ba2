/*
 * Looks up whether a navigation bar tab is active in a list that content supplies; if a tab is
 * listed twice, the first entry decides.
 */
#include "ui/navigation/HudController.h"

#include "engine/assets/ContentFields.h"

namespace Game
{
DESCRIBE(NaviButtonActive)
{
    FIELDS(isActive, naviButtonRef);
}

DESCRIBE(NaviBarData)
{
    BASE(WindowedDataAsset);
    FIELDS(buttonsData);
}

bool NaviBarData::GetStatus(Engine::AssetRef<GenericPanelRef> panelRef) const
{
    const auto found = std::ranges::find(buttonsData, panelRef, &NaviButtonActive::naviButtonRef);
    return found != buttonsData.end() && found->isActive;
}
}
