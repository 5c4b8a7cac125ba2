#include "server/gameplay/Worth.h"

#include "model/meta/database/Database.h"
#include "model/meta/database/SerializationUtils.h"
#include "model/meta/inventory/CurrencyItem.h"
#include "model/meta/inventory/CurrencyPrototype.h"
#include "model/meta/inventory/Inventory.h"
#include "model/meta/inventory/LootBoxItemExtensions.h"
#include "model/meta/inventory/UpgradeableStaticItem.h"
#include "model/meta/rewards/RewardConfig.h"

#include <unordered_map>

namespace Server
{
using namespace GameEngine;

namespace
{
// Whether a currency reward would leave the balance as it is: a balance with a cap may be full, and any balance stops
// at the most that an int holds. Each kind of balance has its own rules, so a copy of it is given the reward.
bool IsSureToLeaveAsItIs(const RewardConfig& reward, const Inventory& inventory)
{
    if (reward.Amount <= 0)
        return true;
    std::shared_ptr<CurrencyItem> trial;
    if (const auto held = inventory.GetValue<CurrencyItem>(reward.Guid))
        trial = std::dynamic_pointer_cast<CurrencyItem>(
            SerializationUtils::DeserializeObject<InventoryItem>(SerializationUtils::SerializeObject(held)));
    else if (const auto currency = Database::Get<CurrencyPrototype>(reward.Guid))
        trial = currency->CreateItem();
    // What is no currency is refused by the grant itself.
    if (!trial)
        return false;
    const int before = trial->Quantity();
    trial->Inc(reward.Amount, reward.AllowOverflow);
    return trial->Quantity() == before;
}

using Judged = std::unordered_map<const RewardConfig*, bool>;

// Judged before granting, not after: refusing an unlucky draw would let the player roll again for free. A reward that
// is shared is judged once; one that holds itself is left to the grant, which refuses it.
bool IsSureToGrantNothing(const std::shared_ptr<RewardConfig>& reward, const Inventory& inventory, Judged& judged)
{
    if (!reward)
        return true;
    if (const auto found = judged.find(reward.get()); found != judged.end())
        return found->second;
    judged[reward.get()] = false;

    bool nothing = false;
    switch (reward->Type)
    {
    case RewardType::Empty: nothing = true; break;
    case RewardType::Currency: nothing = IsSureToLeaveAsItIs(*reward, inventory); break;
    case RewardType::Lootbox: nothing = !LBHasEmptySlots(inventory); break;
    case RewardType::StaticItem: {
        // A held item comes again only as fragments, and only an upgradeable one whose kind is still known has them.
        if (!inventory.Contains(reward->Guid))
            break;
        const auto owned = inventory.GetValue<UpgradeableStaticItem>(reward->Guid);
        const auto prototype = owned ? owned->Prototype() : nullptr;
        nothing = !prototype || !prototype->IsFragmentsUsed() ||
                  IsSureToLeaveAsItIs({.Guid = prototype->FragmentsGuid, .Amount = reward->Amount}, inventory);
        break;
    }
    case RewardType::Multiple: {
        const auto info = reward->MultipleRewardInfo();
        const auto isWorthless = [&](const auto& part) { return IsSureToGrantNothing(part, inventory, judged); };
        nothing = !info || std::ranges::all_of(info->Rewards, isWorthless);
        break;
    }
    case RewardType::Random: {
        // No draw at all, or nothing that a draw can land on gives anything. Only a positive weight is ever drawn.
        const auto info = reward->RandomRewardInfo();
        const auto isWorthless = [&](const WeightedReward& choice) {
            return !(choice.Probability > 0) || IsSureToGrantNothing(choice.Value, inventory, judged);
        };
        nothing = reward->Amount <= 0 || !info || std::ranges::all_of(info->Rewards, isWorthless);
        break;
    }
    // A kind that a database carries as a number the game does not know: the grant passes it over.
    default: nothing = true; break;
    }
    return judged[reward.get()] = nothing;
}
}

bool IsSureToGrantNothing(const std::shared_ptr<RewardConfig>& reward, const Inventory& inventory)
{
    Judged judged;
    return IsSureToGrantNothing(reward, inventory, judged);
}
}
