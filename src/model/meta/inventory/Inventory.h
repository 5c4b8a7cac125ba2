#pragma once

#include "model/meta/inventory/InventoryItem.h"
#include "model/meta/rewards/RewardInfo.h"
#include "utility/collections/LiveSequence.h"

#include <optional>
#include <unordered_map>
#include <vector>

namespace GameEngine
{
class CurrencyItem;
class ILogTransaction;
class LBOpenEntry;
class LBStartOpenEntry;
class LootBoxItem;
class LootBoxRewardInfo;
class ShipItem;
class StaminaCurrencyItem;
class StaticItem;
class UpgradeItemEntry;
class WeaponItem;
struct RewardConfig;

// What a player owns: at most one item for each prototype, in the order received, and a row of loot-box slots.
// The client only reads it. Each change is a rule of the server, which throws GameEngineException before it touches
// anything if it must refuse, and logs to `tt` or fills `entry` unless that is null.
class Inventory
{
public:
    DESCRIBED(Inventory);

    bool Contains(const std::optional<std::string>& guid) const { return Find(guid) != nullptr; }

    // Null when the player has no item of that prototype, or it is not a T.
    template <class T>
    std::shared_ptr<T> GetValue(const std::optional<std::string>& guid) const
    {
        return std::dynamic_pointer_cast<T>(Find(guid));
    }

    template <class T>
    bool TryGetValue(const std::optional<std::string>& guid, std::shared_ptr<T>& item) const
    {
        item = GetValue<T>(guid);
        return item != nullptr;
    }

    template <class T>
    struct ItemsOf
    {
        const Inventory* Owner = nullptr;

        std::size_t Count() const { return Owner ? Owner->_items.size() : 0; }
        std::shared_ptr<T> At(std::size_t index) const { return std::dynamic_pointer_cast<T>(Owner->_items[index]); }
        bool Wanted(std::size_t index) const { return dynamic_cast<const T*>(Owner->_items[index].get()) != nullptr; }
    };
    // The items that are a T, in the order received. It walks the list itself when it is walked, so it shows what
    // was received after it was made.
    template <class T>
    using Items = Utility::LiveSequence<ItemsOf<T>>;
    template <class T>
    Items<T> GetItems() const
    {
        return Items<T>({this});
    }

    Items<InventoryItem> InventoryItems() const { return GetItems<InventoryItem>(); }
    Items<StaticItem> StaticItems() const { return GetItems<StaticItem>(); }
    Items<ShipItem> Ships() const { return GetItems<ShipItem>(); }
    Items<WeaponItem> Weapons() const { return GetItems<WeaponItem>(); }
    Items<CurrencyItem> CurrencyItems() const { return GetItems<CurrencyItem>(); }

    // Null when the player has never held the currency.
    std::shared_ptr<CurrencyItem> Coins() const;
    std::shared_ptr<CurrencyItem> Crystalls() const;
    std::shared_ptr<StaminaCurrencyItem> Stamina() const;

    // Adds the ship or weapon of that prototype, at level 0.
    RewardInfo AddStaticItem(const std::string& guid, ILogTransaction* tt);
    RewardInfo AddStaticItem(std::shared_ptr<StaticItem> staticItem, ILogTransaction* tt);
    RewardInfo AddStaticItem(std::shared_ptr<StaticItem> staticItem, bool checksEnabled, ILogTransaction* tt);
    // The caller charges for it: see CanUpgrade.
    void UpgradeItemNoCost(const std::string& itemGuid, UpgradeItemEntry* entry);
    void RemoveEntry(const std::string& guid);

    // Creates the currency's item if it is missing, even for a quantity of 0.
    RewardInfo AddCurrencyItem(const std::string& guid, int quantity, bool allowOverflow, ILogTransaction* tt);
    bool CanConsumeCurrency(const std::string& guid, int quantity) const;
    void ConsumeCurrencyItem(const std::string& guid, int quantity, bool allowUnderflow, ILogTransaction* tt);

    struct SlotsOf
    {
        const Inventory* Owner = nullptr;

        std::size_t Count() const;
        std::shared_ptr<LootBoxItem> At(std::size_t index) const;
    };
    // One entry for each slot that the player has; null is an empty slot. Like the items, it is read as it is walked.
    using Slots = Utility::LiveSequence<SlotsOf>;
    Slots LootBoxes() const { return Slots({this}); }
    int LBBoughtSlots() const { return _lootBoxesBoughtSlots; }

    // These charge nothing. Starting to open a box does not ask whether another is opening, and opening one does not
    // ask whether its timer has run out: those questions are the caller's (see LootBoxItemExtensions.h).
    void AddLootBoxSlot();
    RewardInfo AddLootBox(const std::optional<std::string>& guid, std::shared_ptr<LootBoxRewardInfo> rewardInfo,
                          ILogTransaction* tt);
    void StartOpeningLootBox(int index, LBStartOpenEntry* entry);
    // Empties the slot and returns the box's content, for the caller to grant.
    std::shared_ptr<RewardConfig> OpenLootBox(int index, LBOpenEntry* entry);
    void RemoveLootBox(int index);

private:
    std::shared_ptr<InventoryItem> Find(const std::optional<std::string>& guid) const;
    void Append(std::shared_ptr<InventoryItem> item);
    std::shared_ptr<LootBoxItem>& StoredSlot(int index);
    void OnDeserializedMethod();

    std::vector<std::shared_ptr<InventoryItem>> _items;
    std::unordered_map<std::string, std::shared_ptr<InventoryItem>> _cache;
    // Only as long as it ever had to be: the player may have further, empty slots.
    std::vector<std::shared_ptr<LootBoxItem>> _lootBoxes;
    int _lootBoxesBoughtSlots = 0;
};
}
