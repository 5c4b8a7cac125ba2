/*
 * Holds a player's items and loot-box slots and carries out the changes to them. Items sit both in
 * a list, which is stored and keeps their order, and in a map by GUID, which is rebuilt after
 * reading and answers lookups. Both point to the same objects, so Append and RemoveEntry change
 * the two together. Loot boxes stay outside the map and are addressed by slot index. Methods that
 * add or spend make their checks first, then make the change and schedule a log entry.
 */
#include "model/meta/inventory/Inventory.h"

#include "model/battle/ship/PlayerShipPrototype.h"
#include "model/battle/ship/WeaponPrototype.h"
#include "model/meta/database/Database.h"
#include "model/meta/inventory/LootBoxItem.h"
#include "model/meta/inventory/LootBoxItemExtensions.h"
#include "model/meta/inventory/ShipItem.h"
#include "model/meta/inventory/StaminaCurrencyItem.h"
#include "model/meta/inventory/WeaponItem.h"
#include "model/meta/log/ILogTransaction.h"
#include "model/meta/log/InventoryEntries.h"
#include "model/meta/shop/DailyDealsShopGroupPrototype.h"
#include "utility/GameEngineException.h"
#include "utility/json/Fields.h"
#include "utility/Log.h"
#include "utility/Saturating.h"
#include "utility/time/DateTimeService.h"

#include <algorithm>

namespace GameEngine
{
using namespace Utility;

namespace
{
// Turns a failed lookup into an exception, so callers can use the result without a null check.
template <class T>
std::shared_ptr<T> PrototypeToAdd(const std::string& guid)
{
    auto prototype = Database::Get<T>(guid);
    if (!prototype)
        throw GameEngineException("Can't add item ({0}). Prototype not found in database", guid);
    return prototype;
}

// The prototype's class decides the item's class; one that is neither a weapon nor a ship throws.
std::shared_ptr<StaticItem> CreateStaticItem(const std::shared_ptr<Prototype>& prototype)
{
    if (auto weapon = std::dynamic_pointer_cast<WeaponPrototype>(prototype))
        return std::make_shared<WeaponItem>(std::move(weapon));
    if (auto ship = std::dynamic_pointer_cast<PlayerShipPrototype>(prototype))
        return std::make_shared<ShipItem>(std::move(ship));
    throw GameEngineException("Can't add item ({0}). {1} is neither a ship nor a weapon", prototype->Guid,
                              prototype->SubType());
}

// An item of another kind under this GUID counts as held too, since a GUID can have only one
// entry.
void RequireNotHeld(const Inventory& inventory, const std::string& guid)
{
    if (inventory.Contains(guid))
        throw GameEngineException("Can't add item ({0}). Static item already added", guid);
}

// Zero passes; only a negative quantity is refused.
void RequireConsumable(const std::string& guid, int quantity)
{
    if (quantity < 0)
        throw GameEngineException("Can't consume currency item ({0}). Quantity {1} is negative", guid, quantity);
}

// Content changes between versions of the game, and a profile must still load when it holds something that is gone.
bool MustBeDropped(const std::shared_ptr<InventoryItem>& item)
{
    if (item && item->HasUsablePrototype())
        return false;

    // The order of the branches matters: Key() throws for an item without a prototype, so it is
    // used only in the last one. Prototype() is the base class's getter here, so it still returns
    // a prototype of the wrong kind, which that branch can then name.
    if (!item)
        Log::E("Dropped an inventory item: it is null");
    else if (!item->Prototype())
        Log::E(Format("Dropped a {0}: its prototype is unknown", item->SubType()));
    else
        Log::E(Format("Dropped a {0}: its prototype {1} is a {2}", item->SubType(), item->Key(),
                      item->Prototype()->SubType()));
    return true;
}

// The shelf of daily deals shows the nearest deal to the one it is at, and that is the one it sells too.
void ClampDeal(InventoryItem& item)
{
    auto* deals = dynamic_cast<DailyDealsShopGroupState*>(&item);
    const auto prototype = deals ? deals->Prototype() : nullptr;
    if (!prototype)
        return;
    // Four deals give a last index of 3, so a stored 7 becomes 3 and a stored -2 becomes 0. A
    // shelf without deals gives 0 instead of -1, which keeps the range for clamp valid.
    const int last = std::max(static_cast<int>(std::ssize(prototype->DailyDeals)) - 1, 0);
    if (deals->CurrentDealIndex >= 0 && deals->CurrentDealIndex <= last)
        return;
    Log::E(Format("{0} was at deal {1}, which it does not have, and is taken at {2}", item.Key(),
                  deals->CurrentDealIndex, std::clamp(deals->CurrentDealIndex, 0, last)));
    deals->CurrentDealIndex = std::clamp(deals->CurrentDealIndex, 0, last);
}
}

DESCRIBE(Inventory)
{
    FIELDS(_items, _lootBoxes, _lootBoxesBoughtSlots);
    fields.AfterReading(&Inventory::OnDeserializedMethod);
}

void Inventory::OnDeserializedMethod()
{
    _cache.clear();
    // The list is moved out first because Append pushes each kept item back into _items, which
    // must not be the list being walked. Two stored items with the same GUID make Append throw.
    for (auto& item : std::exchange(_items, {}))
        if (!MustBeDropped(item))
        {
            ClampDeal(*item);
            Append(std::move(item));
        }

    // A box that is dropped leaves a null in its place, so the boxes after it keep their slot
    // indexes. A null here is an ordinary empty slot and is not logged.
    for (auto& box : _lootBoxes)
        if (box && MustBeDropped(box))
            box = nullptr;
}

// A guid without a value is treated like an unknown one and gives null.
std::shared_ptr<InventoryItem> Inventory::Find(const std::optional<std::string>& guid) const
{
    const auto found = guid ? _cache.find(*guid) : _cache.end();
    return found != _cache.end() ? found->second : nullptr;
}

void Inventory::Append(std::shared_ptr<InventoryItem> item)
{
    // The map decides whether the item is new. For a duplicate, emplace inserts nothing and the
    // exception leaves the list untouched as well.
    if (!_cache.emplace(Require(item, "The item to add").Key(), item).second)
        throw GameEngineException("Can't add item ({0}). The inventory already holds one", item->Key());
    _items.push_back(std::move(item));
}

void Inventory::RemoveEntry(const std::string& guid)
{
    // The extracted node still holds the pointer, which is what finds the item in the list. An
    // unknown GUID changes nothing.
    if (const auto removed = _cache.extract(guid))
        std::erase(_items, removed.mapped());
}

std::shared_ptr<CurrencyItem> Inventory::Coins() const
{
    // The database's config says which GUID stands for the coins.
    return GetValue<CurrencyItem>(Database::DBConfig().CoinsGuid());
}

std::shared_ptr<CurrencyItem> Inventory::Crystalls() const
{
    return GetValue<CurrencyItem>(Database::DBConfig().CrystalsGuid());
}

std::shared_ptr<StaminaCurrencyItem> Inventory::Stamina() const
{
    return GetValue<StaminaCurrencyItem>(Database::DBConfig().StaminaGuid());
}

RewardInfo Inventory::AddStaticItem(const std::string& guid, ILogTransaction* tt)
{
    RequireNotHeld(*this, guid);
    // The checks are switched off because the GUID was tested above, before an item was built for
    // it.
    return AddStaticItem(CreateStaticItem(PrototypeToAdd<Prototype>(guid)), false, tt);
}

RewardInfo Inventory::AddStaticItem(std::shared_ptr<StaticItem> staticItem, ILogTransaction* tt)
{
    return AddStaticItem(std::move(staticItem), true, tt);
}

// Without the checks, a null or a duplicate is still refused by Append, only with a different
// message.
RewardInfo Inventory::AddStaticItem(std::shared_ptr<StaticItem> staticItem, bool checksEnabled, ILogTransaction* tt)
{
    if (checksEnabled)
    {
        if (!staticItem)
            throw GameEngineException("Can't add item (null).");
        RequireNotHeld(*this, staticItem->Key());
    }

    // Passed as a copy of the pointer, since the key is still needed for the log and the result.
    Append(staticItem);
    Schedule(tt, ReceiveStaticItemEntry::Create(staticItem->Key()));
    return {RewardType::StaticItem, staticItem->Key(), 0, 1};
}

void Inventory::UpgradeItemNoCost(const std::string& itemGuid, UpgradeItemEntry* entry)
{
    if (itemGuid.empty())
        throw GameEngineException("Item guid is null");
    // Null means either that nothing is held under this GUID or that the item has no levels.
    const auto item = GetValue<UpgradeableStaticItem>(itemGuid);
    if (!item)
        throw GameEngineException("Item {0} not found or not upgradeable", itemGuid);
    if (item->IsMaxLevel())
        throw GameEngineException("Item {0} at max level", itemGuid);

    // The old level is kept for the entry: from 4 it records 4 and 5.
    const int oldLevel = item->Level++;
    if (entry)
    {
        entry->OldLevel = oldLevel;
        entry->NewLevel = item->Level;
    }
}

RewardInfo Inventory::AddCurrencyItem(const std::string& guid, int quantity, bool allowOverflow, ILogTransaction* tt)
{
    // Refused before an item can be created. If it were left to Inc, the exception would come
    // after Append and leave a new, empty item behind.
    if (quantity < 0)
        throw GameEngineException("Can't add currency ({0}). Quantity {1} is negative", guid, quantity);

    auto item = GetValue<CurrencyItem>(guid);
    if (!item)
    {
        // GetValue gives null for an item of another class too, so Find tells a GUID that is taken
        // from one that is free.
        if (const auto other = Find(guid))
            throw GameEngineException("Can't add currency ({0}). It already added as {1}", guid, other->SubType());
        item = PrototypeToAdd<CurrencyPrototype>(guid)->CreateItem();
        Append(item);
    }

    // The balance is read on both sides of Inc because a currency may take less than it is given:
    // an ad allowance at 2 of 3 that receives 5 reports 2 and 3.
    const int before = item->Quantity();
    item->Inc(quantity, allowOverflow);
    const int after = item->Quantity();
    Schedule(tt, CurrencyEntry::Create(guid, before, after));
    return {RewardType::Currency, guid, before, after};
}

bool Inventory::CanConsumeCurrency(const std::string& guid, int quantity) const
{
    RequireConsumable(guid, quantity);
    const auto item = GetValue<CurrencyItem>(guid);
    // A currency that was never held gives false even for a quantity of 0, and ConsumeCurrencyItem
    // throws in the same case.
    return item && item->Quantity() >= quantity;
}

void Inventory::ConsumeCurrencyItem(const std::string& guid, int quantity, bool allowUnderflow, ILogTransaction* tt)
{
    RequireConsumable(guid, quantity);
    const auto item = GetValue<CurrencyItem>(guid);
    if (!item)
        throw GameEngineException("Can't consume currency item ({0}). Not found in inventory", guid);
    // Quantity() includes what time has added, so a refill that is not stored yet can be spent. A
    // balance equal to the quantity is enough.
    const int before = item->Quantity();
    if (before < quantity)
        throw GameEngineException("Can't consume currency item ({0}). Not enough (current: {1}, required {2})", guid,
                                  before, quantity);

    item->Dec(quantity, allowUnderflow);
    Schedule(tt, CurrencyEntry::Create(guid, before, item->Quantity()));
}

// Every slot that the player holds is listed, even beyond those that can be bought. A damaged profile may claim
// billions, though, so no more are listed than any database may have.
std::size_t Inventory::SlotsOf::Count() const
{
    if (!Owner)
        return 0;
    const int userSlots = std::min(LBUserSlotsCount(*Owner), DBConfig::MostLootBoxSlots);
    // A negative count becomes 0 before the cast, which would otherwise make it huge. The larger
    // number wins: 2 stored slots and a count of 4 list 4, while 6 stored and a count of 4 list 6.
    return std::max(Owner->_lootBoxes.size(), static_cast<std::size_t>(std::max(userSlots, 0)));
}

std::shared_ptr<LootBoxItem> Inventory::SlotsOf::At(std::size_t index) const
{
    // Slots past the stored ones are the player's further empty slots. Owner is not tested, as a
    // sequence without one has a Count of 0 and so no index to ask for.
    return index < Owner->_lootBoxes.size() ? Owner->_lootBoxes[index] : nullptr;
}

// Returns a reference so that a caller can replace what the slot holds; it must not be kept while
// _lootBoxes grows. A slot that is listed but not yet stored is out of range here.
std::shared_ptr<LootBoxItem>& Inventory::StoredSlot(int index)
{
    if (index < 0 || index >= std::ssize(_lootBoxes))
        throw GameEngineException("Loot box slot {0} out of range [0..{1}]", index, _lootBoxes.size());
    return _lootBoxes[index];
}

void Inventory::AddLootBoxSlot()
{
    // Only the count changes; _lootBoxes grows when a box needs the place.
    Saturating::Increment(_lootBoxesBoughtSlots);
}

RewardInfo Inventory::AddLootBox(const std::optional<std::string>& guid, std::shared_ptr<LootBoxRewardInfo> rewardInfo,
                                 ILogTransaction* tt)
{
    if (!LBHasEmptySlots(*this))
        throw GameEngineException("Can't add lootbox: No available slots");
    if (!guid)
        throw GameEngineException("Can't add lootbox: Guid is null");
    const auto prototype = Database::Get<LootBoxPrototype>(guid);
    if (!prototype)
        throw GameEngineException("Can't add lootbox: lootbox not found");

    // The first empty slot is used: box, null, box gives 1. With two boxes and no gap the search
    // ends at 2, the size of the row, and a slot is added there.
    const auto index = static_cast<int>(std::ranges::find(_lootBoxes, nullptr) - _lootBoxes.begin());
    if (index == std::ssize(_lootBoxes))
        _lootBoxes.emplace_back();
    _lootBoxes[index] = std::make_shared<LootBoxItem>(prototype, std::move(rewardInfo));

    Schedule(tt, LBReceiveEntry::Create(_lootBoxes[index].get(), index));
    return {RewardType::Lootbox, *guid, 0, 1};
}

void Inventory::StartOpeningLootBox(int index, LBStartOpenEntry* entry)
{
    const auto box = StoredSlot(index);
    LBEntryBase::Fill(entry, box.get());
    // An empty slot must not come out as Closed, since box is dereferenced below.
    if (const LBSlotState state = LBGetState(box).State; state != LBSlotState::Closed)
        throw GameEngineException("Can't start opening lootBox: wrong state {0}", state);

    // box is a copy of the pointer, so these writes reach the box in the slot.
    box->OpenStarted = true;
    box->OpenStartTime = DateTimeService::GetDateTime();
}

std::shared_ptr<RewardConfig> Inventory::OpenLootBox(int index, LBOpenEntry* entry)
{
    const auto box = StoredSlot(index);
    LBEntryBase::Fill(entry, box.get());
    if (!box)
        throw GameEngineException("Can't open lootBox: wrong state {0}", LBSlotState::Empty);
    // Looked up while the box is still in its slot, so that the player keeps the box if its
    // content is not in the database.
    const auto content = Database::Get<LootBoxRewardPrototype>(box->ContentGuid());
    if (!content)
        throw GameEngineException("Loot box reward not found");

    RemoveLootBox(index);
    return content->RewardConfig;
}

void Inventory::RemoveLootBox(int index)
{
    // The slot is cleared, not erased, so that the other boxes keep their indexes; AddLootBox can
    // then fill it again.
    StoredSlot(index) = nullptr;
}
}
