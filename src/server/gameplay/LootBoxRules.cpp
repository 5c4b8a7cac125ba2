/*
 * Starts and finishes the opening of loot boxes in the player's slots. Each request goes through
 * FindSlot first, which refuses a bad index, and then decides by the slot's state. Both ways of
 * opening end in Open, which logs the opening and grants the content; the paid one charges before
 * that.
 */
#include "server/gameplay/Rules.h"

#include "model/meta/database/Database.h"
#include "model/meta/database/SerializationUtils.h"
#include "model/meta/inventory/LootBoxItem.h"
#include "model/meta/inventory/LootBoxItemExtensions.h"
#include "model/meta/inventory/LootBoxPrototype.h"
#include "model/meta/log/InventoryEntries.h"
#include "server/gameplay/Worth.h"

namespace Server::Rules
{
using namespace GameEngine;

namespace
{
// An empty slot is a null entry and is refused like an index out of range. With 4 entries, 0 to 3
// can pass; the range is tested first because the last test reads boxes[index].
LBSlotStateInfo FindSlot(const Inventory& inventory, int index)
{
    const auto boxes = Utility::ToVector(inventory.LootBoxes());
    if (index < 0 || index >= std::ssize(boxes) || !boxes[index])
        throw Refusal("There is no loot box in slot {0}", index);
    return LBGetState(boxes[index]);
}

// The box leaves its slot before its content is granted, so a box inside it has room there.
bool IsSureToGiveNothing(const Inventory& inventory, int index, const LBSlotStateInfo& slot)
{
    const auto content = Database::Get<LootBoxRewardPrototype>(slot.LootBoxItem->ContentGuid());
    // Unknown content is not sure to be nothing, so it does not cause a refusal here.
    if (!content)
        return false;
    // Writing the inventory as JSON and reading it back gives a separate copy, so the box can be
    // removed for the trial while the player's own inventory stays as it is.
    const auto after = SerializationUtils::DeserializeObject<Inventory>(SerializationUtils::SerializeObject(inventory));
    after->RemoveLootBox(index);
    return IsSureToGrantNothing(content->RewardConfig, *after);
}

void Open(Action& action, int index, const LBSlotStateInfo& slot, int crystalsPaid)
{
    const auto entry = action.Log.Schedule(LBOpenEntry::Create(index));
    // The slot was read before the box is opened, so this is the time that was still left then.
    entry->RemainingTime = slot.RemainingTime;
    entry->CrystalsCost = crystalsPaid;
    action.Grant(action.User.Inventory.OpenLootBox(index, entry.get()));
}
}

void StartOpeningLootBox(Action& action, int index)
{
    Inventory& inventory = action.User.Inventory;
    // Only a closed box is held back by the others; one in another state goes straight on to the
    // model.
    if (FindSlot(inventory, index).State == LBSlotState::Closed &&
        !LBCanStartOpenAny(Utility::ToVector(LBGetStates(inventory))))
        throw Refusal("Another loot box is opening");
    inventory.StartOpeningLootBox(index, action.Log.Schedule(LBStartOpenEntry::Create(index)).get());
}

void OpenLootBoxFree(Action& action, int index)
{
    const LBSlotStateInfo slot = FindSlot(action.User.Inventory, index);
    if (!CanOpenLootBoxFree(slot))
        throw Refusal("The loot box is not open yet");
    Open(action, index, slot, 0);
}

void OpenLootBoxCrystals(Action& action, int index, int agreedCrystals)
{
    const LBSlotStateInfo slot = FindSlot(action.User.Inventory, index);
    int price = 0;
    // Fills in the price as well, which the steps below rely on.
    if (!CanOpenLootBoxCrystals(slot, price))
        throw Refusal("The loot box cannot be opened");
    // Waiting costs nothing, so no price is taken for a box that would give nothing.
    if (price > 0 && IsSureToGiveNothing(action.User.Inventory, index, slot))
        throw Refusal("The loot box in slot {0} would give nothing now", index);
    action.Charge(Database::DBConfig().CrystalsGuid(), price, agreedCrystals);
    Open(action, index, slot, price);
}
}
