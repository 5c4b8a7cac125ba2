#pragma once

#include <memory>

namespace GameEngine
{
class WeaponItem;
class WeaponPrototype;
}

namespace Game
{
enum class EInfoRequestType
{
    None,
    Info, // to look at a weapon
    Slot  // to fill a mount
};

enum class ESourceType
{
    None,
    Hangar,
    Arsenal
};

enum class EArsenalRequestType
{
    Default, // not open
    Arsenal, // from the navigation bar
    Hangar
};

// What the hangar, the arsenal and the weapon screen tell each other. They share one record, and a receiver may change
// it.
struct WeaponInfoRequestContext
{
    using Ptr = std::shared_ptr<WeaponInfoRequestContext>;

    explicit WeaponInfoRequestContext(int slot, ESourceType source = ESourceType::None)
        : slotIndex(slot), sourceType(source)
    {
    }

    bool IsHangarSlotRequest() const
    {
        return sourceType == ESourceType::Hangar && requestType == EInfoRequestType::Slot;
    }

    bool isNotEmbedded = false;
    // These two ask only for fragments, not for coins.
    bool isUpradable = false;
    bool canBuilding = false;
    bool isChangable = false;
    bool isMounted = false;
    // About a blueprint: `prototype` is set, not `weapon`.
    bool isFragment = false;
    // A mount of the active fit, or -1.
    int slotIndex;
    EInfoRequestType requestType = EInfoRequestType::None;
    ESourceType sourceType;
    std::shared_ptr<GameEngine::WeaponItem> weapon;
    std::shared_ptr<GameEngine::WeaponPrototype> prototype;
    // For a card's request, the one that the arsenal was opened with.
    Ptr prevContext;
};
}
