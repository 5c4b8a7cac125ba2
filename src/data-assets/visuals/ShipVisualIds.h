/*
 * Declares the looks of the ship, its weapons and its shields. The ship and the weapons can be
 * shown as rewards, so they implement IRewardVisualWrapper from their content fields. Weapons and
 * shields also carry a template for the visual used in battle, which CreateVisual returns for a
 * given slot or frame.
 */
#pragma once

#include "data-assets/visuals/IRewardVisualWrapper.h"
#include "data-assets/visuals/VisualIdWrapper.h"

namespace GameEngine
{
// Declarations are enough, as this header uses these types only by reference or through a
// shared_ptr.
class ShieldStats;
class WeaponItem;
}

namespace Game
{
class ShieldFrame;
class ShieldVisual;
class WeaponSlot;
class WeaponVisual;

// The looks of the player's ship and of what it carries. A weapon's and a shield's CreateVisual is defined with the
// battle scene.
class PlayerShipVisualIdWrapper : public VisualIdWrapper, public IRewardVisualWrapper
{
public:
    DESCRIBED(PlayerShipVisualIdWrapper);

    Engine::Lazy<Engine::Sprite> Sprite;
    Engine::Template<RewardDisplay> RewardDisplayTemplate;
    Engine::Lazy<Engine::Sprite> RewardSprite;

    // Returns RewardSprite even when it is unset, and never falls back to Sprite.
    Engine::Lazy<Engine::Sprite> GetRewardSprite() const override { return RewardSprite; }
    Engine::Template<RewardDisplay> GetRewardDisplayTemplate() const override { return RewardDisplayTemplate; }
};

class WeaponVisualIdWrapper : public VisualIdWrapper, public IRewardVisualWrapper
{
public:
    DESCRIBED(WeaponVisualIdWrapper);

    Engine::Template<WeaponVisual> VisualTemplate;
    Engine::Template<RewardDisplay> RewardDisplayTemplate;
    Engine::Lazy<Engine::Sprite> RewardSprite;
    Engine::Lazy<Engine::Sprite> RewardColorMask;

    // The config is passed as a shared_ptr, so the visual can hold on to the item; the shield's
    // version below takes a plain reference, which gives no such hold.
    WeaponVisual& CreateVisual(WeaponSlot& slot, std::shared_ptr<GameEngine::WeaponItem> config,
                               bool isAbilityHide) const;
    Engine::Lazy<Engine::Sprite> GetRewardSprite() const override { return RewardSprite; }
    Engine::Template<RewardDisplay> GetRewardDisplayTemplate() const override { return RewardDisplayTemplate; }
};

// Does not implement IRewardVisualWrapper, so a shield's look cannot be passed where a reward's
// look is wanted.
class ShieldVisualIdWrapper : public VisualIdWrapper
{
public:
    DESCRIBED(ShieldVisualIdWrapper);

    Engine::Template<ShieldVisual> VisualTemplate;

    ShieldVisual& CreateVisual(ShieldFrame& slot, const GameEngine::ShieldStats& config) const;
};
}
