#pragma once

#include "backend-client/model/Answers.h"
#include "engine/async/Task.h"
#include "engine/scene/Ref.h"
#include "screens/hangar/AbilityData.h"
#include "ui/Refs.h"

namespace GameEngine
{
class User;
}

namespace Game
{
class FitEditor;

// What the hangar's screens do with weapons. None of it guards against being started twice: the callers do.
namespace UIArsenalUtils
{
using Callback = std::function<void()>;
using Answer = WebClient::Nullable<WebClient::GenericGameplayResponse>;

struct ChangeWeaponData
{
    int requestSlotIndex = 0;
    std::shared_ptr<GameEngine::WeaponItem> weapon;
    std::shared_ptr<FitEditor> fitEditor;
    Engine::Ref<ArsenalPanel> arsenal; // for the message about a colour that is taken
};

// Any refusal but that of the colour is silent.
Engine::Task<> MountWeapon(ChangeWeaponData data, std::string weaponGuid, Callback successCallback = {});
// Moves a mounted weapon; whatever it displaces takes its old place. Each step is a save of its own.
Engine::Task<> ChangeWeapon(ChangeWeaponData data, Callback callback = {});
// Whichever of the two applies.
Engine::Task<> PutWeapon(ChangeWeaponData data, Callback callback);

// Without the fragments or the coins nothing is sent, and the answer is a failure.
Engine::Task<Answer> BuildWeapon(std::shared_ptr<GameEngine::User> user, std::string weaponGuid);
// For a ship too. A refusal is fatal, with that message.
Engine::Task<> UpgradeItem(std::string itemGuid, std::string failureMessage);
// Opens the dialog that offers coins if the player has fewer than that. True if it did.
bool OfferMissingCoins(Engine::AssetRef<GenericPanelRef> noResourcePanelRef, int coinsCost);

// Whether the fragments suffice, whatever the coins.
bool CheckUpgradable(const GameEngine::WeaponItem& weapon);
int GetNonEmptyWeaponMountFitCount(const FitEditor& fitEditor);
bool CheckChangable(const GameEngine::WeaponItem* weapon, int nonEmptyMountFitCount);
}
}
