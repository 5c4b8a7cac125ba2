/*
 * Holds the list of classes that JSON may name and looks them up for the readers. The registry is
 * built on the first call of SubtypesSerializer and shared from then on. Writers call that
 * function to have the classes registered, and readers pass FindSubtype along to turn a stored
 * name into a class. A new concrete subtype has to be added here, or texts that name it cannot be
 * read.
 */
#include "model/meta/database/SerializationUtils.h"

#include "model/battle/ship/PlayerShipPrototype.h"
#include "model/battle/ship/WeaponAbilityConfig.h"
#include "model/battle/ship/WeaponPrototype.h"
#include "model/meta/conditions/ComparingConditions.h"
#include "model/meta/conditions/MultiConditionPrototype.h"
#include "model/meta/conditions/ProgressConditions.h"
#include "model/meta/database/DBConfig.h"
#include "model/meta/inventory/AdCurrencyItem.h"
#include "model/meta/inventory/LootBoxItem.h"
#include "model/meta/inventory/ShipItem.h"
#include "model/meta/inventory/StaminaCurrencyItem.h"
#include "model/meta/inventory/WeaponItem.h"
#include "model/meta/log/InventoryEntries.h"
#include "model/meta/log/ProgressEntries.h"
#include "model/meta/log/ShopEntries.h"
#include "model/meta/profile/GenericGameplayData.h"
#include "model/meta/progress/EpisodeConfig.h"
#include "model/meta/shop/AdsShopGroupPrototype.h"
#include "model/meta/shop/DailyDealsShopGroupPrototype.h"
#include "utility/GameEngineException.h"

namespace GameEngine::SerializationUtils
{
namespace SerializationUtilsGenerated
{
// Builds the registry of every subtype, once, for SubtypesSerializer.
Utility::TypeRegistry Get()
{
    Utility::TypeRegistry types;

    // The database.
    types.Add<PlayerShipPrototype, WeaponPrototype, ShopItemPrototype, CurrencyPrototype, AdCurrencyPrototype,
              StaminaCurrencyPrototype, LootBoxPrototype, LootBoxRewardPrototype, DailyDealsShopGroupPrototype,
              AdsShopGroupPrototype, CommonShopGroupPrototype>();
    // EpisodeConditionPrototype is left out because it only serves as a base: stored conditions
    // name one of its concrete kinds.
    types.Add<AccountCreatedConditionPrototype, EpisodeCompletedConditionPrototype, LevelCompletedConditionPrototype,
              SPUnlockedConditionPrototype, ComingSoonConditionPrototype, MultiConditionPrototype,
              SessionCountConditionPrototype, SessionLengthConditionPrototype>();
    types.Add<ShapeSpawnAbilityConfig, EpisodeConfig, EntryNodeConfig, ExitNodeConfig, LevelNodeConfig, DecorNodeConfig,
              EpisodeLinkNodeConfig, SupportPlaceNodeConfig>();

    // Answers, rewards and the profile.
    types.Add<CompleteLevelData, MultipleRewardInfo, RandomRewardInfo, LootBoxRewardInfo>();
    // Derived items and groups are listed beside their bases, since a record is written and read
    // back as its exact run-time class.
    types.Add<CurrencyItem, AdCurrencyItem, StaminaCurrencyItem, StaticItem, ShipItem, WeaponItem, ShopGroupState,
              AdsShopGroupState, DailyDealsShopGroupState, LootBoxItem>();

    // The configuration sits in the database's object list like any prototype, so Database::Parse
    // needs its name too.
    types.Add<DBConfig>();

    // The transaction log.
    types.Add<BuildItemEntry, BuyShopItemEntry, BuyShopItemEntryV2, CurrencyEntry, DoubleRewardEntry, ErrorEntry,
              ExceptionEntry, LBReceiveEntry, LBStartOpenEntry, LBOpenEntry, StartLevelEntry, CompleteLevelEntry,
              RandomRewardEntry, ReceiveStaticItemEntry, SPGetRewardEntry, SPOpenEntry, UnlockDailyDealsEntry,
              RefreshExpiredDealEntry, AdsShopGroupEntry, UnlockAdsEntry, RefreshExpiredAdsEntry, TextEntry,
              TransactionBeginEntry, TransactionEndEntry, UpgradeItemEntry>();
    return types;
}
}

const Utility::TypeRegistry& SubtypesSerializer()
{
    // A local static is built on first use, even when that happens during the start-up of another
    // source file, and the language guarantees a single construction when threads race for it.
    static const Utility::TypeRegistry types = SerializationUtilsGenerated::Get();
    return types;
}

const Utility::RecordType* FindSubtype(std::string_view name)
{
    if (const Utility::RecordType* type = SubtypesSerializer().Find(name))
        return type;
    // Throwing stops the whole read, so that an unknown record is not silently dropped; in
    // Database::Load this happens before Init, and the old content stays.
    throw GameEngineException("Subtype {0} not registered", name);
}
}
