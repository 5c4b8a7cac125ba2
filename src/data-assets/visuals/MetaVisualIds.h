/*
 * Declares the looks used by menus, most of them plain data on top of VisualIdWrapper. Those of
 * currencies and loot boxes also implement IRewardVisualWrapper, so a reward screen can ask either
 * for a sprite and a display template without knowing which it has. Their getters just hand back
 * content fields.
 */
#pragma once

#include "data-assets/visuals/IRewardVisualWrapper.h"
#include "data-assets/visuals/VisualIdWrapper.h"

namespace Game
{
// The looks of things that only the menus show.
class EpisodeVisualIdWrapper : public VisualIdWrapper
{
public:
    DESCRIBED(EpisodeVisualIdWrapper);

    Engine::Lazy<Engine::Sprite> Background;
};

class ConditionVisualIdWrapper : public VisualIdWrapper
{
public:
    DESCRIBED(ConditionVisualIdWrapper);

    std::string EntityNameKey;
    Engine::Lazy<Engine::Sprite> Sprite;
};

// Keeps the everyday picture and the reward picture apart, and GetRewardSprite returns the second.
class CurrencyVisualIdWrapper : public VisualIdWrapper, public IRewardVisualWrapper
{
public:
    DESCRIBED(CurrencyVisualIdWrapper);

    Engine::Lazy<Engine::Sprite> Sprite;
    Engine::Template<RewardDisplay> RewardDisplayTemplate;
    Engine::Lazy<Engine::Sprite> RewardSprite;
    Engine::Lazy<Engine::Sprite> SwadowSprite;

    // There is no fallback to Sprite: if content leaves RewardSprite unset, the caller gets an
    // unset sprite.
    Engine::Lazy<Engine::Sprite> GetRewardSprite() const override { return RewardSprite; }
    Engine::Template<RewardDisplay> GetRewardDisplayTemplate() const override { return RewardDisplayTemplate; }
};

class LootBoxVisualIdWrapper : public VisualIdWrapper, public IRewardVisualWrapper
{
public:
    DESCRIBED(LootBoxVisualIdWrapper);

    std::string EntityNameKey;
    std::string TimeNameKey;
    Engine::Template<RewardDisplay> RewardDisplayTemplate;
    Engine::Lazy<Engine::Sprite> Sprite;
    std::string MetricSize; // for analytics

    // A loot box has no separate reward picture, so changing Sprite changes the reward screens
    // too.
    Engine::Lazy<Engine::Sprite> GetRewardSprite() const override { return Sprite; }
    Engine::Template<RewardDisplay> GetRewardDisplayTemplate() const override { return RewardDisplayTemplate; }
};

class ShopGroupVisualIdWrapper : public VisualIdWrapper
{
public:
    DESCRIBED(ShopGroupVisualIdWrapper);

    std::string EntityNameKey;
    Engine::Lazy<Engine::Sprite> Sprite;
    Engine::Lazy<Engine::Sprite> Glow;
    Engine::Lazy<Engine::Sprite> SlotBackround;
};
}
