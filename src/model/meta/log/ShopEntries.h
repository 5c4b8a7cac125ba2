#pragma once

#include "model/meta/log/LogEntries.h"
#include "utility/time/TimeSpan.h"

#include <vector>

// The log entries for purchases, and for shop groups being unlocked and refreshed.
namespace GameEngine
{
class BuyShopItemEntry : public LogEntryBase
{
public:
    DESCRIBED(BuyShopItemEntry);

    std::string ShopItemGuid;
};

class BuyShopItemEntryV2 : public LogEntryBase
{
public:
    DESCRIBED(BuyShopItemEntryV2);

    // The request, as JSON text.
    std::string ShopBuyArgs;
};

class ShopGroupEntry : public LogEntryBase
{
public:
    DESCRIBED(ShopGroupEntry);

    std::string ShopGroupGuid;
};

class UnlockDailyDealsEntry : public ShopGroupEntry
{
public:
    DESCRIBED(UnlockDailyDealsEntry);
};

class RefreshExpiredDealEntry : public ShopGroupEntry
{
public:
    DESCRIBED(RefreshExpiredDealEntry);

    // The deal that begins.
    int CurrentDealIndex = 0;
    // How long the group stood expired.
    Utility::TimeSpan ExpiredDuration;
};

class AdsShopGroupEntry : public ShopGroupEntry
{
public:
    DESCRIBED(AdsShopGroupEntry);

    // The GUIDs of the items that were drawn.
    std::vector<std::string> ShopItemIndexes;
};

class UnlockAdsEntry : public AdsShopGroupEntry
{
public:
    DESCRIBED(UnlockAdsEntry);
};

class RefreshExpiredAdsEntry : public AdsShopGroupEntry
{
public:
    DESCRIBED(RefreshExpiredAdsEntry);

    Utility::TimeSpan ExpiredDuration;
};
}
