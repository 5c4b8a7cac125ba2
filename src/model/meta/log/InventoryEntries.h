#pragma once

#include "model/meta/log/LogEntries.h"
#include "utility/time/TimeSpan.h"

#include <concepts>
#include <memory>

// The log entries for currencies, items and loot boxes.
namespace GameEngine
{
class LootBoxItem;

class CurrencyEntry : public LogEntryBase
{
public:
    DESCRIBED(CurrencyEntry);

    std::string CurrencyGuid;
    int Old = 0;
    int New = 0;

    static std::shared_ptr<CurrencyEntry> Create(std::string guid, int oldValue, int newValue);
    static std::shared_ptr<CurrencyEntry> Stamina(int oldValue, int newValue);
};

class ReceiveStaticItemEntry : public LogEntryBase
{
public:
    DESCRIBED(ReceiveStaticItemEntry);

    std::string ItemGuid;

    static std::shared_ptr<ReceiveStaticItemEntry> Create(std::string guid);
};

class BuildItemEntry : public LogEntryBase
{
public:
    DESCRIBED(BuildItemEntry);

    std::string ItemGuid;

    static std::shared_ptr<BuildItemEntry> Create(std::string itemGuid);
};

class UpgradeItemEntry : public LogEntryBase
{
public:
    DESCRIBED(UpgradeItemEntry);

    std::string ItemGuid;
    int OldLevel = 0;
    int NewLevel = 0;

    static std::shared_ptr<UpgradeItemEntry> Create(std::string itemGuid, int oldLevel = 0, int newLevel = 0);
};

class DoubleRewardEntry : public LogEntryBase
{
public:
    DESCRIBED(DoubleRewardEntry);

    // The number of report lines offered for doubling.
    int DoubleRewards = 0;
};

class LBEntryBase : public LogEntryBase
{
public:
    DESCRIBED(LBEntryBase);

    std::optional<std::string> LBPrototypeGuid;
    std::optional<std::string> LBRewardGuid;
    int SlotIndex = 0;

    // Notes the kind of box and its content. Does nothing if either argument is null.
    static void Fill(LBEntryBase* lbEntry, const LootBoxItem* lootBoxItem);
    // A new entry of that kind about the slot, yet without a box.
    template <std::derived_from<LBEntryBase> T>
    static std::shared_ptr<T> Create(int slotIndex)
    {
        auto entry = std::make_shared<T>();
        entry->SlotIndex = slotIndex;
        return entry;
    }
};

// Gives each of the loot-box entries its factories.
template <class T>
class LBEntry : public LBEntryBase
{
public:
    static std::shared_ptr<T> Create(int slotIndex) { return Create(nullptr, slotIndex); }

    static std::shared_ptr<T> Create(const LootBoxItem* lootBoxItem, int slotIndex)
    {
        auto entry = LBEntryBase::Create<T>(slotIndex);
        Fill(entry.get(), lootBoxItem);
        return entry;
    }
};

class LBReceiveEntry : public LBEntry<LBReceiveEntry>
{
public:
    DESCRIBED(LBReceiveEntry);
};

class LBStartOpenEntry : public LBEntry<LBStartOpenEntry>
{
public:
    DESCRIBED(LBStartOpenEntry);
};

class LBOpenEntry : public LBEntry<LBOpenEntry>
{
public:
    DESCRIBED(LBOpenEntry);

    // The wait that was skipped and what it cost. Whoever charges the crystals fills these.
    Utility::TimeSpan RemainingTime;
    int CrystalsCost = 0;
};
}
