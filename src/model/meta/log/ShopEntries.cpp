/*
 * Describes the shop entries for JSON, where those about a group inherit its GUID from
 * ShopGroupEntry and the ads entries also inherit the drawn items from AdsShopGroupEntry.
 */
#include "model/meta/log/ShopEntries.h"

#include "utility/json/Fields.h"

namespace GameEngine
{
DESCRIBE(BuyShopItemEntry)
{
    BASE(LogEntryBase);
    FIELD(ShopItemGuid).Named("sg");
}

DESCRIBE(BuyShopItemEntryV2)
{
    BASE(LogEntryBase);
    FIELD(ShopBuyArgs).Named("ba");
}

DESCRIBE(ShopGroupEntry)
{
    BASE(LogEntryBase);
    FIELD(ShopGroupGuid).Named("guid");
}

DESCRIBE(UnlockDailyDealsEntry)
{
    // Adds no field, so the entry's type alone tells it from other group entries.
    BASE(ShopGroupEntry);
}

DESCRIBE(RefreshExpiredDealEntry)
{
    BASE(ShopGroupEntry);
    FIELD(CurrentDealIndex).Named("di");
    FIELD(ExpiredDuration).Named("ed");
}

DESCRIBE(AdsShopGroupEntry)
{
    BASE(ShopGroupEntry);
    FIELD(ShopItemIndexes).Named("si");
}

DESCRIBE(UnlockAdsEntry)
{
    BASE(AdsShopGroupEntry);
}

DESCRIBE(RefreshExpiredAdsEntry)
{
    BASE(AdsShopGroupEntry);
    FIELD(ExpiredDuration).Named("ed");
}
}
