#pragma once

#include "server/gameplay/Action.h"

// What each gameplay request does. These check what the model leaves to its caller, charge, and then run the model's
// own rules. Every argument comes from the player and is trusted with nothing.
namespace Server::Rules
{
// A profile made from the default one, for a player who has just arrived; the session starts after it.
void StartNewProfile(GameEngine::User& user);
void StartSession(Action& action);

void StartLevel(Action& action, const std::string& episodeGuid, const std::string& levelGuid, int fitIndex,
                int agreedStamina);
void CompleteLevel(Action& action, std::string_view resultName);

void UpdateShipFits(Action& action, std::string_view fitsJson);
void BuildItem(Action& action, const std::string& itemGuid);
void UpgradeItem(Action& action, const std::string& itemGuid);

// The two versions of the request differ only in what they log.
void BuyShopItem(Action& action, std::string_view argsJson);
void BuyShopItemV2(Action& action, std::string_view argsJson);
void UnlockShopGroup(Action& action, const std::string& groupGuid);
void RefreshExpiredShopGroup(Action& action, const std::string& groupGuid);

void StartOpeningLootBox(Action& action, int index);
void OpenLootBoxFree(Action& action, int index);
void OpenLootBoxCrystals(Action& action, int index, int agreedCrystals);

struct PlaceName
{
    std::string EpisodeGuid;
    std::string NodeGuid;
};

void OpenSupportPlaceFree(Action& action, const PlaceName& name);
void OpenSupportPlaceCrystals(Action& action, const PlaceName& name, int agreedCrystals);
void TakeSupportPlaceReward(Action& action, const PlaceName& name);

void DoubleReward(Action& action, int lineIndex);
void SpinWheel(Action& action, bool isPaid, int agreedAmount, int paidBuyCount);
}
