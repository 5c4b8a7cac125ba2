#include "tests/server/ServerProcess.h"

#include "data-assets/GameData.h"
#include "model/meta/conditions/ConditionPrototype.h"
#include "model/meta/database/Database.h"
#include "model/meta/database/SerializationUtils.h"
#include "model/meta/inventory/CurrencyItem.h"
#include "model/meta/inventory/LootBoxItemExtensions.h"
#include "model/meta/inventory/ShipItem.h"
#include "model/meta/inventory/UpgradeExtensions.h"
#include "model/meta/profile/GenericGameplayData.h"
#include "model/meta/profile/User.h"
#include "model/meta/progress/EpisodeConfig.h"
#include "model/meta/progress/SupportPlaceProgressExtensions.h"
#include "model/meta/rewards/RandomRewardPlace.h"
#include "model/meta/shop/TimedShopGroupController.h"
#include "utility/time/DateTimeService.h"

#include <gmock/gmock.h>

namespace Server
{
namespace
{
using namespace GameEngine;
using namespace WebClient;
using SerializationUtils::DeserializeObject;
using SerializationUtils::SerializeObject;

// A player of the shipped game who wins every battle and, between battles, does whatever the screens would offer.
// Like them it decides by the model's own questions, so the server must never refuse it.
class CampaignTest : public testing::Test
{
protected:
    CampaignTest()
    {
        Game::GameData::Load();
        DateTimeService::SetImplementation([this] { return sandbox.Now; });
        user = DeserializeObject<User>(api.ApiUserProfileStartSessionPost()->Data->Profile.value());
    }
    ~CampaignTest() override { DateTimeService::SetImplementation(nullptr); }

    void Apply(const std::string& action, const Nullable<GenericGameplayResponse>& answer)
    {
        if (!answer->Succeeded)
            throw std::runtime_error(action + ": " + answer->Message.value_or(""));
        done.insert(action);
        const auto data = DeserializeObject<GenericGameplayData>(answer->Data.value());
        user = data->User;
        if (data->RewardReport)
            TakeDouble(*data->RewardReport);
    }

    void TakeDouble(const RewardReport& report)
    {
        const auto line = std::ranges::find(report.Rewards, DoubleState::CanDouble, &RewardInfo::DoubleState);
        if (line != report.Rewards.end() && HaveEnoughCurrency(*user, Database::DBConfig().DoubleRewardCost, 0))
            Apply("double", api.ApiUserProfileGetDoubleRewardIndexPost(line - report.Rewards.begin()));
    }

    void Win(const EpisodeConfig& episode, const std::string& level)
    {
        const int cost = episode.GetLevelStartInfo(episode.Guid, level, *user).StaminaCost;
        Apply("start", api.ApiUserProfileStartLevelPost(StartLevelRequest(episode.Guid, level, 0, cost)));
        Apply("complete", api.ApiUserProfileCompleteLevelPost(CompleteLevelRequest("Win")));
        sandbox.Wait(2 * 3600);
    }

    // Crystals are spent once on each thing that they can hurry.
    bool WouldPay(const std::string& action, int crystals) const
    {
        return !done.contains(action) && user->Inventory.Crystalls()->Quantity() >= crystals;
    }

    void TendLootBoxes()
    {
        for (int index = 0; index < LBUserSlotsCount(user->Inventory); ++index)
        {
            const auto slots = LBGetStates(user->Inventory);
            int price = 0;
            if (CanOpenLootBoxFree(slots[index]))
                Apply("open box", api.ApiUserProfileLbOpenFreeIndexPost(index));
            else if (CanOpenLootBoxCrystals(slots[index], price) && WouldPay("hurry box", price))
                Apply("hurry box", api.ApiUserProfileLbOpenCrystalsIndexCrystalsPost(index, price));
            else if (slots[index].State == LBSlotState::Closed && LBCanStartOpenAny(slots))
                Apply("start box", api.ApiUserProfileLbStartOpenIndexPost(index));
        }
    }

    // Two turns of each chest.
    void TendChest(const EpisodeConfig& episode, const std::string& place)
    {
        const auto state = [&] { return GetStateInfo(place, episode.Guid, *user); };
        if (state().SupportPlaceProgress->RewardIndex >= 2)
            return;
        if (CanOpenSPFree(state()))
            Apply("open chest", api.ApiUserProfileOpenSPFreePost(OpenSPFreeRequest{episode.Guid, place}));

        for (const auto& level : episode.Levels())
            if (CanGetKey(state(), level->Guid))
                Win(episode, level->Guid);
        if (state().State == SupportPlaceState::RewardReady)
            Apply("loot chest", api.ApiUserProfileGetRewardFromSPPost(GetRewardFromSPRequest{episode.Guid, place}));

        if (const int price = state().CurrentOpenCrystalsCost; price > 0 && WouldPay("hurry chest", price))
            Apply("hurry chest",
                  api.ApiUserProfileOpenSPCrystalsPost(OpenSPCrystalsRequest{episode.Guid, place, price}));
    }

    void TakeFreeOffers(const std::shared_ptr<ShopGroupPrototype>& group)
    {
        if (const auto timed = std::dynamic_pointer_cast<TimedShopGroupController>(CreateController(group, user, true)))
        {
            if (timed->IsCanUnlock())
                Apply("unlock group", api.UnlockShopGroup(group->Guid));
            else if (timed->IsExpired())
                Apply("refresh group", api.RefreshExpiredShopGroup(group->Guid));
        }

        for (const auto& slot : CreateController(group, user, true)->GetShopItems())
        {
            std::string reason;
            const bool isFree = slot->SlotType() == ItemSlotType::Available && slot->CostType() != ItemCostType::Paid;
            if (isFree && LBHasEmptySlots(user->Inventory) &&
                CreateController(group, user, true)->CanBuyItem(slot->ShopBuyArgs, reason))
                return Apply(
                    "buy", api.ApiUserProfileBuyShopItemV2Post(BuyShopItemCommand{SerializeObject(slot->ShopBuyArgs)}));
        }
    }

    void VisitHangar()
    {
        for (const auto& item : Database::Get<UpgradeableItemPrototype>())
        {
            if (CanUpgrade(*user, item->Guid).CanUpgrade)
                Apply("upgrade", api.ApiUserProfileUpgradeItemPost(UpgradeItemCommand(item->Guid)));
            else if (CanBuild(*user, item->Guid).CanBuild)
                Apply("build", api.ApiUserProfileBuildItemPost(BuildItemCommand(item->Guid)));
        }
    }

    void DoTheRounds(const EpisodeConfig& episode)
    {
        TendLootBoxes();
        for (const auto& place : episode.SupportPlaces())
            TendChest(episode, place->Guid);
        for (const auto& group : Database::Get<ShopGroupPrototype>())
            TakeFreeOffers(group);
        if (IsUnsetOrMet(Database::DBConfig().RandomRewardPlaceConfig->UnlockCondition, *user) &&
            RandomRewardPlaceSpan::GetRandomRewardCost(*user).IsFreeAvailable)
            Apply("spin", api.ApiUserProfileGetRandomRewardPost(GetRandomRewardRequest()));
        VisitHangar();
    }

    Sandbox sandbox;
    ServerProcess server{sandbox};
    UserProfileApi api{server.Configuration(server.SignIn())};
    std::shared_ptr<User> user;
    std::set<std::string> done;
};

TEST_F(CampaignTest, ANewGuestReachesTheLastLevelAndUsesEverythingOnTheWay)
{
    Apply("fit", api.ApiUserProfileUpdateShipFitsPost(UpdateShipFitsCommand(SerializeObject(user->ShipFits))));

    auto episodes = Database::Get<EpisodeConfig>();
    std::ranges::sort(episodes, {}, &EpisodeConfig::Order);
    for (const auto& episode : episodes)
    {
        // The walk lists every level after the one that leads to it.
        for (const auto& [guid, state] : episode->GetNodeStates(*user))
        {
            if (!episode->TryFind<LevelNodeConfig>(guid))
                continue;
            Win(*episode, guid);
            DoTheRounds(*episode);
        }
        EXPECT_TRUE(episode->IsEpisodeComplete(*user)) << episode->Guid;
    }

    EXPECT_THAT(done, testing::IsSupersetOf({"double", "start box", "open box", "hurry box", "open chest",
                                             "hurry chest", "loot chest", "unlock group", "refresh group", "buy",
                                             "spin", "build", "upgrade"}));
    EXPECT_GT(user->Inventory.Ships().front()->Level, 0);
}
}
}
