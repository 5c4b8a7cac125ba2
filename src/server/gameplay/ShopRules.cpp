#include "server/gameplay/Rules.h"

#include "model/meta/database/Database.h"
#include "model/meta/database/SerializationUtils.h"
#include "model/meta/inventory/CurrencyPrototype.h"
#include "model/meta/inventory/LootBoxItemExtensions.h"
#include "model/meta/inventory/UpgradeableStaticItem.h"
#include "model/meta/log/ShopEntries.h"
#include "model/meta/rewards/RewardConfig.h"
#include "model/meta/shop/TimedShopGroupController.h"

#include <unordered_map>

namespace Server::Rules
{
using namespace GameEngine;

namespace
{
std::shared_ptr<ShopGroupController> OpenGroup(Action& action, const std::optional<std::string>& groupGuid)
{
    const auto group = Database::Get<ShopGroupPrototype>(groupGuid);
    if (!group)
        throw Refusal("Shop group {0} not found", groupGuid);
    return CreateController(group, action.Answer.User, true);
}

template <class Ability>
std::shared_ptr<Ability> OpenTimedGroup(Action& action, const std::string& groupGuid)
{
    auto controller = std::dynamic_pointer_cast<Ability>(OpenGroup(action, groupGuid));
    if (!controller)
        throw Refusal("Shop group {0} is always open", groupGuid);
    return controller;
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
    case RewardType::Lootbox: nothing = !LBHasEmptySlots(inventory); break;
    case RewardType::StaticItem: {
        // A held item comes again only as fragments, and only an upgradeable one whose kind is still known has them.
        if (!inventory.Contains(reward->Guid))
            break;
        const auto owned = inventory.GetValue<UpgradeableStaticItem>(reward->Guid);
        const auto prototype = owned ? owned->Prototype() : nullptr;
        nothing = !prototype || !prototype->IsFragmentsUsed();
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
    case RewardType::Currency: break;
    // A kind that a database carries as a number the game does not know: the grant passes it over.
    default: nothing = true; break;
    }
    return judged[reward.get()] = nothing;
}

bool IsSureToGrantNothing(const std::shared_ptr<RewardConfig>& reward, const Inventory& inventory)
{
    Judged judged;
    return IsSureToGrantNothing(reward, inventory, judged);
}

ShopBuyArgs ReadArgs(std::string_view json)
{
    ShopBuyArgs args;
    SerializationUtils::PopulateObject(json, args);
    return args;
}

void Buy(Action& action, const ShopBuyArgs& args)
{
    const auto group = OpenGroup(action, args.GroupGuid);
    if (std::string message; !group->CanBuyItem(args, message))
        throw Refusal(message);

    // The common group takes any of an item's prices, including those that its slots would hide.
    const auto item = group->GetShopItemPrototype(args);
    const ShopItemController asRequested(*group, item, nullptr, args.SlotIndex, args.SelectedCostIndex);
    if (asRequested.SlotType() == ItemSlotType::Invisible)
        throw Refusal("{0} is not for sale at that price yet", item->Guid);
    if (IsSureToGrantNothing(item->RewardConfig, action.User.Inventory))
        throw Refusal("{0} would give nothing now", item->Guid);

    RewardReport::Builder builder;
    group->SS_BuyItem(args, &builder, &action.Log);
    action.Report(item->RewardConfig, builder);
}
}

void BuyShopItem(Action& action, std::string_view argsJson)
{
    const ShopBuyArgs args = ReadArgs(argsJson);
    action.Log.Add<BuyShopItemEntry>().ShopItemGuid = args.ItemGuid.value_or("");
    Buy(action, args);
}

void BuyShopItemV2(Action& action, std::string_view argsJson)
{
    // Written anew, so that the log gets nothing but what was understood.
    const ShopBuyArgs args = ReadArgs(argsJson);
    action.Log.Add<BuyShopItemEntryV2>().ShopBuyArgs = SerializationUtils::SerializeObject(args);
    Buy(action, args);
}

void UnlockShopGroup(Action& action, const std::string& groupGuid)
{
    OpenTimedGroup<IUnlockable>(action, groupGuid)->SS_Unlock(&action.Log);
}

void RefreshExpiredShopGroup(Action& action, const std::string& groupGuid)
{
    const auto group = OpenTimedGroup<TimedShopGroupController>(action, groupGuid);
    // Renewed already, from another device: the answer brings this device's copy up to date. A refusal would leave it
    // run out there, and its shelf would ask again, and be refused again, for as long as it is shown.
    if (group->IsUnlocked() && !group->IsExpired())
        return;
    group->SS_RefreshExpired(&action.Log);
}
}
