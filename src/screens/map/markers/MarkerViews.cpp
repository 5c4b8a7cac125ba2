/*
 * Turns the counters' answers into the number on a badge. A view asks its counter now and then and
 * keeps the answer, while the badge adds up the kept answers on each update without causing a
 * count itself. A view whose counter is not set contributes 0.
 */
#include "screens/map/markers/MarkerViews.h"

#include "data-assets/board/ResourceIdWrapper.h"
#include "data-assets/visuals/VisualIdWrapper.h"
#include "engine/assets/ContentFields.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/Label.h"

namespace Game
{
// clang-format off
DESCRIBE(MarkerViewBase) { BASE(Engine::Component); }
DESCRIBE(MarkerView) { BASE(Engine::Component); FIELDS(markerImage, counterText, markerList); }
DESCRIBE(MarkerViewLootBoxCanOpen) { BASE(MarkerViewBase); FIELDS(Marker, argsList); }
DESCRIBE(MarkerViewLootBoxCanStart) { BASE(MarkerViewBase); FIELDS(Marker); }
DESCRIBE(MarkerViewShopFreeItem) { BASE(MarkerViewBase); FIELDS(Marker, argsList); }
DESCRIBE(MarkerViewSupportPlace) { BASE(MarkerViewBase); FIELDS(Marker); }
DESCRIBE(MarkerViewWeaponUpgrade) { BASE(MarkerViewBase); FIELDS(Marker); }
DESCRIBE(MarkerViewWeaponUpgradeResource) { BASE(MarkerViewBase); FIELDS(Marker, argsList); }
// clang-format on

void MarkerViewBase::Update()
{
    // The throttle starts at 0, so the first update counts at once. It is then set to 60, the next
    // 59 updates return here, and the 60th counts again.
    if (--_throttle > 0)
        return;
    _throttle = FramesBetweenCounts;
    GetCount();
}

void MarkerView::Update()
{
    int total = 0;
    for (const auto& view : markerList)
        total += view->MarkerCount();

    markerImage->Owner().SetActive(total > 0);
    // A total of 9 reads "9", and 12 reads "12+". At 0 the old text stays, since its image's
    // object is hidden.
    if (total > 0)
        counterText->Text = std::to_string(total) + (total < 10 ? "" : "+");
}

int MarkerViewLootBoxCanOpen::GetCommonCount() const
{
    // Entries are added without comparing them, so a slot listed twice counts twice.
    int sum = 0;
    for (const LootBoxCanOpenArgs& args : argsList)
        sum += Marker ? Marker->GetCountSlot(0, args.SlotIndex) : 0;
    return sum;
}

int MarkerViewShopFreeItem::GetCommonCount() const
{
    int sum = 0;
    for (const ShopGroupArgs& args : argsList)
        sum += Marker ? Marker->GetCountShopGroup(0, args.ShopGroupGuid) : 0;
    return sum;
}

int MarkerViewWeaponUpgradeResource::GetCommonCount() const
{
    int sum = 0;
    for (const WeaponUpgradeResourceArgs& args : argsList)
        sum += Marker ? Marker->GetCountWeaponResource(0, GetIdSafe(args.ResourceId)) : 0;
    return sum;
}
}
