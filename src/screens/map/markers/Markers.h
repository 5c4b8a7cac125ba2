#pragma once

#include "data-assets/base/WindowedDataAsset.h"
#include "model/battle/core/Ids.h"

#include <optional>

namespace GameEngine
{
class User;
}

// The counters behind the badges. Each is an asset that counts one kind of thing that waits for the signed-in player,
// and keeps no result. Counters may nest, so every question carries the depth at which it is asked; views start at 0.
namespace Game
{
class ConditionPrototypeWrapper;

class MarkerBase : public Utility::SceneKit::WindowedDataAsset
{
public:
    DESCRIBED(MarkerBase);

    static constexpr int MaxDepth = 32;

    virtual int GetCountBase(int depth) const = 0;

    // The steps that every count shares.
    // Goes one level down, and throws GameEngineException below the deepest.
    void CheckDepth(int& depth) const;
    // True while nobody is signed in (or the game has not started); otherwise `user` is the player.
    bool NoUser(const GameEngine::User*& user) const;
    // 1 for a flag that is set, 0 for one that is clear or unknown.
    static int ToInt(std::optional<bool> flag) { return flag.value_or(false) ? 1 : 0; }

protected:
    // CheckDepth, and then the player, who is null while nobody is signed in.
    const GameEngine::User* UserAtDepth(int& depth) const;
};

class MarkerCondition : public MarkerBase
{
public:
    DESCRIBED(MarkerCondition);

    Engine::AssetRef<Game::ConditionPrototypeWrapper> ConditionPrototypeWrapper;

    int GetCountBase(int depth) const override;
};

// The sum of other counters.
class MarkerMulti : public MarkerBase
{
public:
    DESCRIBED(MarkerMulti);

    std::vector<Engine::AssetRef<MarkerBase>> Markers;

    int GetCountBase(int depth) const override;
};

// Boxes whose wait is over.
class MarkerLootBoxCanOpen : public MarkerBase
{
public:
    DESCRIBED(MarkerLootBoxCanOpen);

    int GetCountBase(int depth) const override;
    int GetCountSlot(int depth, int lootBoxSlotIndex) const;
};

// 1 when a box could start its wait.
class MarkerLootBoxCanStartOpen : public MarkerBase
{
public:
    DESCRIBED(MarkerLootBoxCanStartOpen);

    int GetCountBase(int depth) const override;
};

// What the shop gives away right now.
class MarkerShopFreeItem : public MarkerBase
{
public:
    DESCRIBED(MarkerShopFreeItem);

    int GetCountBase(int depth) const override;
    int GetCountShopGroup(int depth, const std::string& shopGoupGuid) const;
    // Unlike the other two, it does not ask whether the group is locked or has expired.
    int GetCountShopItem(int depth, const std::string& shopGoupGuid, int slotIndex) const;
};

// Chests that can be opened or emptied.
class MarkerSupportPlace : public MarkerBase
{
public:
    DESCRIBED(MarkerSupportPlace);

    int GetCountBase(int depth) const override;
    int GetCountEpisode(int depth, const std::string& episodeGuid) const;
    int GetCountNode(int depth, const std::string& episodeGuid, const std::string& supportPlaceGuid) const;
};

// Weapons with enough fragments to be built or upgraded, whether or not the coins suffice.
class MarkerWeaponUpgrade : public MarkerBase
{
public:
    DESCRIBED(MarkerWeaponUpgrade);

    int GetCountBase(int depth) const override;
    int GetCountWeaponResource(int depth, GameEngine::ResourceId resourceId) const;
    int GetCountWeapon(int depth, const std::optional<std::string>& weaponGuid) const;
};
}
