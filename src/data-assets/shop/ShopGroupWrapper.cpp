/*
 * Turns shop groups and their slots into the prototypes that the shop model uses. The base Fill
 * writes what all groups have, and a kind adds its own part, as CommonShopGroupWrapper does with
 * its list of items. Slots are plain values that unwrap from the inside out: the item with its
 * cost index, then the unlock condition around it. Validate follows the same nesting and gathers
 * its messages in one string.
 */
#include "data-assets/shop/ShopGroupWrapper.h"

#include "data-assets/conditions/ConditionPrototypeWrapper.h"
#include "data-assets/shop/ShopItemWrapper.h"
#include "data-assets/visuals/MetaVisualIds.h"
#include "engine/assets/ContentFields.h"

namespace Game
{
using GameEngine::ShopGroupPrototype;

DESCRIBE(ShopGroupWrapper::SlotItemWrapper)
{
    FIELDS(ShopItem, SelectedCostIndex);
}

ShopGroupPrototype::SlotItem ShopGroupWrapper::SlotItemWrapper::Unwrap() const
{
    return {Utility::UnwrapSafe(ShopItem), SelectedCostIndex};
}

// Returns true for a fault, not for success. With three prices, indexes 0 to 2 pass, while 3 and
// -1 are reported. An unset item or one without prices passes with any index, since there is no
// price to choose.
bool ShopGroupWrapper::SlotItemWrapper::Validate(std::string& sb) const
{
    // The signed size keeps the comparison below right for a negative index.
    const auto prices = ShopItem ? std::ssize(ShopItem->Cost.CurrencyCosts) : 0;
    const bool inRange = SelectedCostIndex >= 0 && SelectedCostIndex < prices;
    // Report comes last so that the message is written only when the other two tests have found a
    // fault.
    return prices > 0 && !inRange && Report(sb, "Selected cost out of range");
}

DESCRIBE(ShopGroupWrapper::UnlockeableSlotItemWrapper)
{
    FIELDS(SlotItem, UnlockCondition);
}

ShopGroupPrototype::UnlockeableSlotItem ShopGroupWrapper::UnlockeableSlotItemWrapper::Unwrap() const
{
    return {SlotItem.Unwrap(), Utility::UnwrapSafe(UnlockCondition)};
}

DESCRIBE(ShopGroupWrapper)
{
    BASE(DatabaseObjectWrapper);
    FIELD(VisualId);
}

// TimedShopGroupWrapper calls this from its own Fill, so what is added here reaches the timed
// groups as well.
void ShopGroupWrapper::Fill(Config& config)
{
    SetPrototypeData(config);
    config.VisualId = GetIdSafe(VisualId);
}

DESCRIBE(ShopGroupSlotConfigWrapper)
{
    BASE(WindowedDataAsset);
    FIELD(UnlockCondition);
}

void ShopGroupSlotConfigWrapper::Fill(Config& config)
{
    config.UnlockCondition = Utility::UnwrapSafe(UnlockCondition);
}

DESCRIBE(CommonShopGroupWrapper)
{
    BASE(ShopGroupWrapper);
    FIELD(ShopItems);
}

void CommonShopGroupWrapper::FillOwn(GameEngine::CommonShopGroupPrototype& config)
{
    Utility::Unwrap(ShopItems, config.ShopItems);
}

bool CommonShopGroupWrapper::Validate(std::string& sb)
{
    bool found = false;
    // The |= does not stop at the first fault, so one pass reports the bad slots together.
    for (const UnlockeableSlotItemWrapper& entry : ShopItems)
        found |= entry.SlotItem.Validate(sb);
    return found;
}
}
