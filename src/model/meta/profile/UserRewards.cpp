// The part of User that grants rewards and offers them for doubling.
#include "model/meta/profile/User.h"

#include "model/meta/database/Database.h"
#include "model/meta/database/DBConfig.h"
#include "model/meta/inventory/CurrencyPrototype.h"
#include "model/meta/inventory/LootBoxItemExtensions.h"
#include "model/meta/inventory/UpgradeableStaticItem.h"
#include "model/meta/log/ILogTransaction.h"
#include "model/meta/log/InventoryEntries.h"
#include "model/meta/rewards/Dice.h"
#include "model/meta/rewards/RewardConfig.h"
#include "model/meta/shop/ShopItemPrototype.h"
#include "utility/GameEngineException.h"

#include <unordered_map>

namespace GameEngine
{
namespace
{
// One reward on its way into an inventory, with all the rewards inside it.
class Grant
{
public:
    // Keeps a reference and two plain pointers and owns none of them, so it must not outlive the
    // call that made it. The builder may be null.
    Grant(Inventory& inventory, RewardReport::Builder* builder, ILogTransaction* tt)
        : _inventory(inventory), _builder(builder), _tt(tt)
    {
    }

    // Hands the reward to the method for its type. Multiple and random rewards come back here for
    // their parts, one level deeper each time; a null reward or part grants nothing.
    void Add(const std::shared_ptr<RewardConfig>& reward, int depth)
    {
        if (!reward)
            return;
        // The outermost reward has depth 0, so depth 32 still passes and 33 throws. This is what
        // ends a ring, which CountGrants counts as 0 where it closes.
        if (depth > MaxDepth)
            throw GameEngineException("Can't add reward: it contains itself");

        switch (reward->Type)
        {
        case RewardType::Currency: return AddCurrency(*reward);
        case RewardType::StaticItem: return AddItem(*reward);
        case RewardType::Multiple: return AddAll(*reward, depth);
        case RewardType::Random: return AddRandom(*reward, depth);
        case RewardType::Lootbox: return AddLootBox(*reward);
        case RewardType::Empty: return;
        }
    }

private:
    static constexpr int MaxDepth = 32;

    // The inventory has already changed by the time a line gets here, so a missing builder loses
    // the report but not the reward.
    void Report(const RewardInfo& line)
    {
        if (_builder)
            _builder->Add(line);
    }

    // A reward without a GUID names nothing, which the inventory refuses as an unknown prototype.
    static std::string GuidOf(const RewardConfig& reward) { return reward.Guid.value_or(""); }

    void AddCurrency(const RewardConfig& reward)
    {
        Report(_inventory.AddCurrencyItem(GuidOf(reward), reward.Amount, reward.AllowOverflow, _tt));
    }

    // A new item gives one report line, and the reward's Amount plays no part. For an owned item
    // that uses fragments, Amount is the number of fragments, and two lines are reported: the item
    // before the exchange and the fragments after it.
    void AddItem(const RewardConfig& reward)
    {
        const std::string guid = GuidOf(reward);
        if (!_inventory.Contains(guid))
            return Report(_inventory.AddStaticItem(guid, _tt));

        // An owned item that is not upgradeable, or whose prototype uses no fragments, yields
        // nothing and leaves no line.
        const auto owned = _inventory.GetValue<UpgradeableStaticItem>(guid);
        const auto prototype = owned ? owned->Prototype() : nullptr;
        if (!prototype || !prototype->IsFragmentsUsed())
            return;

        // DoublableLines skips lines marked BeforeExchange, so of this pair only the fragments can
        // be offered for doubling.
        Report({RewardType::StaticItem, guid, 1, 1, ExchangeType::BeforeExchange});
        RewardInfo fragments = _inventory.AddCurrencyItem(*prototype->FragmentsGuid, reward.Amount, false, _tt);
        fragments.ExchangeType = ExchangeType::AfterExchange;
        Report(fragments);
    }

    void AddAll(const RewardConfig& reward, int depth)
    {
        const auto info = reward.MultipleRewardInfo();
        for (const auto& part : Utility::Require(info, "The list of a multiple reward").Rewards)
            Add(part, depth + 1);
    }

    // Draws Amount times from the same unchanged list, so one entry can come up repeatedly. An
    // Amount of zero or less draws nothing.
    void AddRandom(const RewardConfig& reward, int depth)
    {
        const auto info = reward.RandomRewardInfo();
        const auto& choices = Utility::Require(info, "The list of a random reward").Rewards;
        Dice dice;
        for (int draw = 0; draw < reward.Amount; ++draw)
        {
            // The pick is an index into choices, and is empty when there is nothing to draw.
            const auto picked = dice.PickByWeight(choices, &WeightedReward::Probability);
            if (!picked)
                throw GameEngineException("Can't add random reward: no entry has a positive weight");
            Add(choices[*picked].Value, depth + 1);
        }
    }

    // With no free slot nothing is added and nothing is reported.
    void AddLootBox(const RewardConfig& reward)
    {
        if (LBHasEmptySlots(_inventory))
            Report(_inventory.AddLootBox(reward.Guid, reward.LootBoxRewardInfo(), _tt));
    }

    Inventory& _inventory;
    RewardReport::Builder* _builder;
    ILogTransaction* _tt;
};

// Every part of a multiple reward is granted, and a random one draws as often as its Amount says. Past this a reward
// would only fill memory with report lines and log entries before it ended, so it is refused before anything is given.
constexpr std::int64_t MostGrants = 10000;

// How many rewards granting it comes to at most, counted up to just past MostGrants. A part that is shared is worked
// out once; a ring is left to the grant itself, which refuses it where it closes.
std::int64_t CountGrants(const std::shared_ptr<RewardConfig>& reward,
                         std::unordered_map<const RewardConfig*, std::int64_t>& counted)
{
    if (!reward)
        return 0;
    if (const auto found = counted.find(reward.get()); found != counted.end())
        return found->second;
    // Entered before the parts are visited, so a ring that leads back here finds 0 and the
    // recursion ends.
    counted[reward.get()] = 0;

    std::int64_t grants = 1;
    if (reward->Type == RewardType::Empty)
        grants = 0;
    else if (const auto multiple = reward->MultipleRewardInfo(); multiple && reward->Type == RewardType::Multiple)
    {
        grants = 0;
        // The cap is applied after each part: four parts of 3000 grants run 3000, 6000, 9000,
        // 10001. The sum therefore stays small however long the list is.
        for (const auto& part : multiple->Rewards)
            grants = std::min(grants + CountGrants(part, counted), MostGrants + 1);
    }
    else if (const auto random = reward->RandomRewardInfo(); random && reward->Type == RewardType::Random)
    {
        // Any draw could take the costliest entry, so the largest count stands for each of them.
        // Entries without a positive weight cannot be drawn and are left out.
        std::int64_t most = 0;
        if (reward->Amount > 0)
            for (const WeightedReward& choice : random->Rewards)
                if (choice.Probability > 0)
                    most = std::max(most, CountGrants(choice.Value, counted));
        // Amount 3 with choices worth 1 and 4 grants gives 12. As most is at most 10001 and Amount
        // is an int, the product fits in 64 bits before it is capped.
        grants = std::min(std::max<std::int64_t>(reward->Amount, 0) * most, MostGrants + 1);
    }
    return counted[reward.get()] = grants;
}

// Types other than multiple and random offer no doubling, and neither does one whose list is
// missing.
int MaxDoubleRewards(const RewardConfig& reward)
{
    if (reward.Type != RewardType::Multiple && reward.Type != RewardType::Random)
        return 0;
    if (const auto multiple = reward.MultipleRewardInfo())
        return multiple->MaxDoubleRewards;
    const auto random = reward.RandomRewardInfo();
    return random ? random->MaxDoubleRewards : 0;
}

// Returns pointers into the report, so that marks set through them land in the report itself. Its
// lines must not be added or removed while the pointers are in use.
std::vector<RewardInfo*> DoublableLines(RewardReport& report)
{
    std::vector<RewardInfo*> lines;
    for (RewardInfo& line : report.Rewards)
    {
        const auto currency = Database::Get<CurrencyPrototype>(line.RewardGuid);
        if (line.ExchangeType != ExchangeType::BeforeExchange && currency && currency->CanDouble)
            lines.push_back(&line);
    }
    return lines;
}
}

// Counts first and grants second, so an oversized reward throws while the inventory is still
// untouched. Exactly 10000 grants pass.
void User::AddReward(const std::shared_ptr<RewardConfig>& rewardConfig, RewardReport::Builder* builder,
                     ILogTransaction* tt)
{
    std::unordered_map<const RewardConfig*, std::int64_t> counted;
    if (CountGrants(rewardConfig, counted) > MostGrants)
        throw GameEngineException("Can't add reward: it comes to more than {0} grants", MostGrants);
    Grant(Inventory, builder, tt).Add(rewardConfig, 0);
}

void User::AddShopItem(const ShopItemPrototype& shopItem, RewardReport::Builder* builder, ILogTransaction* tt)
{
    AddReward(shopItem.RewardConfig, builder, tt);
}

bool User::AddDoubleReward(const std::shared_ptr<RewardConfig>& rewardConfig,
                           const std::shared_ptr<RewardReport>& rewardReport, ILogTransaction* tt)
{
    RewardReport& report = Utility::Require(rewardReport, "The report to double");
    // Cleared before the checks, so that each early return leaves the report without an offer.
    report.HaveDouble = false;
    if (!rewardConfig || !Database::DBConfig().AreAdsUnlocked(*this))
        return false;

    std::vector<RewardInfo*> candidates = DoublableLines(report);
    // A reward that allows 3 doublings over a report with 2 suitable lines offers 2.
    const int count = std::min(MaxDoubleRewards(*rewardConfig), static_cast<int>(candidates.size()));
    if (count <= 0)
        return false;

    Dice dice;
    for (int i = 0; i < count; ++i)
        dice.TakeAny(candidates)->DoubleState = DoubleState::CanDouble;
    report.HaveDouble = true;
    // The profile shares the caller's report object instead of copying it, so both see the same
    // marked lines.
    DoubleRewardrReport = rewardReport;

    const auto entry = std::make_shared<DoubleRewardEntry>();
    entry->DoubleRewards = count;
    Schedule(tt, entry);
    return true;
}
}
