#pragma once

#include "model/meta/rewards/RewardInfo.h"
#include "screens/shop/rewards/RewardVisualModule.h"
#include "ui/localization/Localization.h"

namespace GameEngine
{
class CurrencyPrototype;
class LootBoxPrototype;
class Prototype;
class ShipItem;
class WeaponItem;
}

namespace Game
{
class CurrencyVisualIdWrapper;

// The large card of one reward. Its count or bar runs from the amount before the reward to the amount after it.
// Exactly one initialiser is called on a new card.
class RewardDisplay : public Engine::Component
{
public:
    DESCRIBED(RewardDisplay);

    using RewardInfo = GameEngine::RewardInfo;

    void Init(const GameEngine::CurrencyItem& currency, const RewardInfo& rewardInfo);
    void InitFragments(const GameEngine::User& user, const GameEngine::CurrencyItem& currency,
                       const RewardInfo& rewardInfo);
    void Init(const GameEngine::ShipItem& userShip, const RewardInfo& rewardInfo);
    void Init(const GameEngine::WeaponItem& userWeapon, const RewardInfo& rewardInfo);
    void Init(const GameEngine::LootBoxPrototype& prototype);
    // A box card reads only its prototype: the line is not looked at.
    void Init(const GameEngine::LootBoxPrototype& prototype, const RewardInfo& rewardInfo)
    {
        (void)rewardInfo, Init(prototype);
    }
    // Without a count or a bar.
    void InitSimple(const GameEngine::CurrencyPrototype& prototype, int amount);

    void ResetReward();
    const RewardVisualModule& VisualModule() const { return *visualModule; }

private:
    void Wake() override;
    // After its parts, which it resets.
    int WakeOrder() const override { return 1; }

    void Begin(const GameEngine::Prototype& prototype, Engine::Lazy<Engine::Sprite> picture);
    void HandleTitle(const GameEngine::Prototype& prototype, const std::string& titleKey);
    void HandleVisualCommon(const RewardInfo& rewardInfo, std::string_view prefix);
    void HandleInfineAmount(const RewardInfo& rewardInfo);
    void HandleInfineProgress(const RewardInfo& rewardInfo);
    void HandleInfineProgressWithChekUpgrade(const RewardInfo& rewardInfo, int maxValue, bool canUpgrade);
    void HandleUpgradeableProgress(bool canUpgrade, const GameEngine::UpgradeCost& upgradeCost,
                                   const RewardInfo& rewardInfo, const GameEngine::UpgradeableStaticItem& userItem,
                                   bool isWeapon);
    void RunFill(float from, float to, bool readyBefore, bool readyAfter);
    // With a limit it reads "amount / limit".
    void RunCount(Engine::Label& label, const RewardInfo& rewardInfo, std::optional<int> limit);

    Engine::Ref<Engine::Label> _titleText, _typeText, _levelText, _canUpgradeText;
    Engine::Ref<RewardVisualModule> visualModule;
    // Parts that a card template may carry and that no card form fills.
    Engine::Ref<Engine::Label> _coinCounterText, _canBuildText;
    Engine::Ref<Engine::Box> _starProgressDeskHolder;
    LocalizedText _currencyLocal, _blueprintLocal, _weaponLocal, _shipLocal, _lootBoxLocal, _totalLocal, _levelLocal;
    Engine::Ref<ItemStatusModule> StatusModule;
    Engine::Ref<UniversalItemProgressBar> Progressbar;
    Engine::Ref<Engine::SceneObject> StarProgressDesk;
    Engine::Ref<Game::CurrencyIndicator> CurrencyIndicator;
    Engine::AssetRef<CurrencyVisualIdWrapper> energyVisualId;
    float AnimationDuration = 1;
    Engine::Color ProgressColor;
    Engine::Color CompleteColor;
};
}
