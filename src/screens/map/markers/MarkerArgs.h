/*
 * Small records that content fills in, held through their common base and cast back to the
 * concrete type by the code that asks a counter.
 */
#pragma once

#include "engine/assets/Asset.h"

// What narrows a counter down to one slot, group, episode or weapon.
namespace Game
{
class ResourceIdWrapper;
class WeaponConfigWrapper;

struct MarkerArgs
{
    DESCRIBED(MarkerArgs);
    // Makes the type polymorphic, which both the dynamic_cast to a derived type and deletion
    // through the base rely on.
    virtual ~MarkerArgs() = default;
};

struct LootBoxCanOpenArgs : MarkerArgs
{
    DESCRIBED(LootBoxCanOpenArgs);
    int SlotIndex = 0;
};

struct SupportPlaceEpisodeArgs : MarkerArgs
{
    DESCRIBED(SupportPlaceEpisodeArgs);
    std::string EpisodeGuid;
};

// Also passes where episode arguments are asked for, since the cast accepts a derived type.
struct SupportPlaceNodeArgs : SupportPlaceEpisodeArgs
{
    DESCRIBED(SupportPlaceNodeArgs);
    std::string SupportPlaceGuid;
};

struct ShopGroupArgs : MarkerArgs
{
    DESCRIBED(ShopGroupArgs);

    // Has to be spelled out, because the constructor below suppresses the implicit one, which
    // ShopItemArgs also needs.
    ShopGroupArgs() = default;
    explicit ShopGroupArgs(std::string guid) : ShopGroupGuid(std::move(guid)) {}

    std::string ShopGroupGuid;
};

struct ShopItemArgs : ShopGroupArgs
{
    DESCRIBED(ShopItemArgs);
    int SlotIndex = 0;
};

struct WeaponUpgradeResourceArgs : MarkerArgs
{
    DESCRIBED(WeaponUpgradeResourceArgs);
    Engine::AssetRef<ResourceIdWrapper> ResourceId;
};

struct WeaponUpgradeGuidArgs : MarkerArgs
{
    DESCRIBED(WeaponUpgradeGuidArgs);
    Engine::AssetRef<WeaponConfigWrapper> Weapon;
};
}
