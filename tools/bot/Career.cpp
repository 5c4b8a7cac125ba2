/*
 * Carries a player's profile from one won level to the next and hands out copies of it for
 * battles. A win books the progress and reward, opens the boxes, rebuilds the fit from the best
 * items owned and then spends on upgrades. That order matters: the boxes may bring items that the
 * new fit should use, and only fitted items are upgraded. The caller still has to fill in the
 * common, level and episode parts of the setup.
 */
#include "tools/bot/Career.h"

#include "model/battle/ship/Damage.h"
#include "model/battle/ship/PlayerShipPrototype.h"
#include "model/battle/ship/ShieldStats.h"
#include "model/battle/ship/WeaponPrototype.h"
#include "model/meta/database/Database.h"
#include "model/meta/database/DBConfig.h"
#include "model/meta/database/SerializationUtils.h"
#include "model/meta/inventory/ShipItem.h"
#include "model/meta/inventory/UpgradeExtensions.h"
#include "model/meta/inventory/WeaponItem.h"
#include "model/meta/profile/FitExtensions.h"
#include "model/meta/profile/PlayerShipFit.h"
#include "model/meta/profile/User.h"
#include "model/meta/progress/NodeConfigs.h"
#include "utility/text/Format.h"

namespace Bot
{
using namespace GameEngine;

namespace
{
float Firepower(const std::shared_ptr<WeaponItem>& weapon)
{
    return PooledDamage(weapon->GetPooledDamage(nullptr, 1))->InitialDamage;
}

float Toughness(const std::shared_ptr<ShipItem>& ship)
{
    return ship->Strength() + ship->Shield().Strength();
}

// The ship, and the weapons that can be taken off it.
std::vector<std::shared_ptr<UpgradeableStaticItem>> ItemsOf(const PlayerShipFit& fit)
{
    // The ship comes first, and Win relies on that: it walks the list backwards to reach the ship
    // last.
    std::vector<std::shared_ptr<UpgradeableStaticItem>> items{fit.Ship};
    for (const WeaponMountFit& mount : fit.Weapons)
        if (mount.WeaponItem && !mount.IsEmbeded())
            items.push_back(mount.WeaponItem);
    return items;
}
}

// _player is declared before _fit, so it is already set when the fit is read from it; newPlayer
// has been moved from by then.
Career::Career(std::shared_ptr<User> newPlayer) : _player(std::move(newPlayer)), _fit(_player->GetFit(0)) {}

BattleSetup Career::NextBattle() const
{
    using namespace SerializationUtils;
    // Writing the profile out and reading it back gives the battle its own User, so changes made
    // to that one do not reach _player.
    BattleSetup setup{.Player = DeserializeObject<User>(SerializeObject(*_player))};
    setup.Fit = _fit->GetShipFitData().GetShipFit(*setup.Player);
    Database::DBConfig().ProcessLevelStart(setup.Runtime, *setup.Player);
    return setup;
}

std::string Career::DescribeFit() const
{
    std::string text;
    for (const auto& item : ItemsOf(*_fit))
    {
        const std::string& guid = item->Key();
        // The key is cut after its last slash, so "a/b/Laser" at level 3 reads "Laser 3". Without
        // a slash, npos + 1 wraps to 0 and the whole key stays.
        text += Utility::Format("{0}{1} {2}", text.empty() ? "" : ", ", guid.substr(guid.rfind('/') + 1),
                                item->DisplayLevel());
    }
    return text;
}

void Career::Win(const LevelNodeConfig& level)
{
    _player->Levels[level.NodeGuid()] =
        std::make_shared<LevelProgress>(LevelProgress{.GUID = level.NodeGuid(), .Completed = true});
    _player->AddReward(level.FirstClearReward, nullptr, nullptr);
    OpenBoxes();
    Refit();

    // Weapons before the ship, whose upgrades would eat every coin.
    const auto items = ItemsOf(*_fit);
    // Each success restarts the walk from the last weapon, so the ship gets a turn only when no
    // weapon can be upgraded. The loop ends after a full pass without an upgrade.
    while (std::any_of(items.rbegin(), items.rend(), [this](const auto& item) { return TryUpgrade(item->Key()); }))
        continue;
}

void Career::OpenBoxes()
{
    // Opening a box changes the slots, so the walk goes over them as they were.
    const auto boxes = Utility::ToVector(_player->Inventory.LootBoxes());
    for (int slot = 0; slot < std::ssize(boxes); ++slot)
        if (boxes[slot])
            _player->AddReward(_player->Inventory.OpenLootBox(slot, nullptr), nullptr, nullptr);
}

bool Career::TryUpgrade(const std::string& guid)
{
    const CanUpgradeResult offer = CanUpgrade(*_player, guid);
    if (!offer.CanUpgrade)
        return false;

    Inventory& inventory = _player->Inventory;
    // The costs are paid here, ahead of an upgrade that charges nothing itself. FragmentsGuid is
    // dereferenced only when fragments are due.
    if (const int fragments = offer.UpgradeCost.FragmentsCost; fragments > 0)
        inventory.ConsumeCurrencyItem(*offer.Item->Prototype()->FragmentsGuid, fragments, false, nullptr);
    if (const int coins = offer.UpgradeCost.CoinsCost; coins > 0)
        inventory.ConsumeCurrencyItem(Database::DBConfig().CoinsGuid(), coins, false, nullptr);
    inventory.UpgradeItemNoCost(guid, nullptr);
    return true;
}

void Career::Refit()
{
    // This needs at least one ship in the inventory; among equals the first wins.
    const auto ship = std::ranges::max(_player->Inventory.Ships(), {}, Toughness);
    _fit = PlayerShipFitData{.ShipGuid = ship->Key()}.GetShipFit(*_player);

    auto weapons = Utility::ToVector(_player->Inventory.Weapons());
    std::ranges::stable_sort(weapons, std::greater(), Firepower);
    for (int mount = 0; mount < std::ssize(_fit->Weapons); ++mount)
        for (const auto& candidate : weapons)
        {
            // Candidates come strongest first, so the first one accepted is the strongest that
            // fits. The check sees the mounts filled so far, and a mount that accepts none stays
            // as the new fit made it.
            std::shared_ptr<WeaponItem> weapon;
            if (CanSetWeapon(*_fit, *_player, mount, candidate->Key(), weapon) != CanChangeResult::True)
                continue;
            SetWeaponMount(*_fit, mount, {ship->Prototype(), mount, weapon});
            break;
        }
}
}
