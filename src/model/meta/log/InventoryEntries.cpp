/*
 * Gives the currency, item and loot-box entries their JSON fields, and builds new entries from
 * plain values. Each description names its base, so the loot-box entries share the three fields of
 * LBEntryBase and only LBOpenEntry adds its own. The strings given to Named belong to the stored
 * form, so a member can be renamed without touching them.
 */
#include "model/meta/log/InventoryEntries.h"

#include "model/meta/database/Database.h"
#include "model/meta/database/DBConfig.h"
#include "model/meta/inventory/LootBoxItem.h"
#include "utility/json/Fields.h"

namespace GameEngine
{
DESCRIBE(CurrencyEntry)
{
    BASE(LogEntryBase);
    FIELD(CurrencyGuid).Named("cg");
    FIELD(Old).Named("old");
    FIELD(New).Named("new");
}

DESCRIBE(ReceiveStaticItemEntry)
{
    BASE(LogEntryBase);
    // Has no short name, unlike the same member of BuildItemEntry and UpgradeItemEntry, which is
    // stored as "ig".
    FIELD(ItemGuid);
}

DESCRIBE(BuildItemEntry)
{
    BASE(LogEntryBase);
    FIELD(ItemGuid).Named("ig");
}

DESCRIBE(UpgradeItemEntry)
{
    BASE(LogEntryBase);
    FIELD(ItemGuid).Named("ig");
    FIELD(OldLevel).Named("old");
    FIELD(NewLevel).Named("new");
}

DESCRIBE(DoubleRewardEntry)
{
    BASE(LogEntryBase);
    FIELD(DoubleRewards);
}

DESCRIBE(LBEntryBase)
{
    BASE(LogEntryBase);
    FIELD(LBPrototypeGuid).Named("lbpg");
    FIELD(LBRewardGuid).Named("lbrg");
    FIELD(SlotIndex).Named("slot");
}

DESCRIBE(LBReceiveEntry)
{
    BASE(LBEntryBase);
}

DESCRIBE(LBStartOpenEntry)
{
    BASE(LBEntryBase);
}

DESCRIBE(LBOpenEntry)
{
    BASE(LBEntryBase);
    FIELD(RemainingTime).Named("rt");
    FIELD(CrystalsCost).Named("cc");
}

std::shared_ptr<CurrencyEntry> CurrencyEntry::Create(std::string guid, int oldValue, int newValue)
{
    auto entry = std::make_shared<CurrencyEntry>();
    entry->CurrencyGuid = std::move(guid);
    // Both values are kept, not the difference: a change from 50 to 30 is logged as old 50 and new
    // 30.
    entry->Old = oldValue;
    entry->New = newValue;
    return entry;
}

std::shared_ptr<CurrencyEntry> CurrencyEntry::Stamina(int oldValue, int newValue)
{
    // Stamina uses the same entry type as other currencies, told apart only by the GUID from the
    // database configuration.
    return Create(Database::DBConfig().StaminaGuid(), oldValue, newValue);
}

std::shared_ptr<ReceiveStaticItemEntry> ReceiveStaticItemEntry::Create(std::string guid)
{
    auto entry = std::make_shared<ReceiveStaticItemEntry>();
    entry->ItemGuid = std::move(guid);
    return entry;
}

std::shared_ptr<BuildItemEntry> BuildItemEntry::Create(std::string itemGuid)
{
    auto entry = std::make_shared<BuildItemEntry>();
    entry->ItemGuid = std::move(itemGuid);
    return entry;
}

std::shared_ptr<UpgradeItemEntry> UpgradeItemEntry::Create(std::string itemGuid, int oldLevel, int newLevel)
{
    auto entry = std::make_shared<UpgradeItemEntry>();
    entry->ItemGuid = std::move(itemGuid);
    // Both levels default to 0 in the declaration, so a caller that omits them logs 0 to 0.
    entry->OldLevel = oldLevel;
    entry->NewLevel = newLevel;
    return entry;
}

void LBEntryBase::Fill(LBEntryBase* lbEntry, const LootBoxItem* lootBoxItem)
{
    // LBEntry::Create(slotIndex) comes through here with a null box: both GUIDs then stay unset,
    // while the slot is already noted.
    if (!lbEntry || !lootBoxItem)
        return;
    lbEntry->LBPrototypeGuid = lootBoxItem->Key();
    lbEntry->LBRewardGuid = lootBoxItem->ContentGuid();
}
}
