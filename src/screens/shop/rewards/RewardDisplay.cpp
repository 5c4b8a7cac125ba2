/*
 * Fills one reward card for a currency, fragments, a ship, a weapon or a loot box, and animates
 * the count from the old amount to the new. Each kind has its own entry method, which starts with
 * Begin for the parts in common and then lays its own background, status and amounts over them.
 * Bars and counts all end in RunFill and RunCount, which set the old state at once and tween to
 * the new one. InitSimple and the loot box start no animation.
 */
#include "screens/shop/rewards/RewardDisplay.h"

#include "data-assets/visuals/MetaVisualIds.h"
#include "engine/assets/ContentFields.h"
#include "engine/tween/Tweens.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/Label.h"
#include "model/battle/ship/PlayerShipPrototype.h"
#include "model/battle/ship/WeaponPrototype.h"
#include "model/meta/database/Database.h"
#include "model/meta/inventory/CurrencyItem.h"
#include "model/meta/inventory/LootBoxPrototype.h"
#include "model/meta/inventory/ShipItem.h"
#include "model/meta/inventory/WeaponItem.h"
#include "model/meta/profile/User.h"
#include "screens/hangar/AbilityData.h"
#include "screens/shop/CommonTexts.h"
#include "ui/animation/BaseAnimItem.h"
#include "utility/text/Format.h"

namespace Game
{
using namespace GameEngine;
using Engine::Lazy;
using Engine::Sprite;
using Utility::Format;

namespace
{
constexpr float CompletionTime = 0.2f;

// An id whose visual has no reward picture gives an empty sprite, as the cast then yields null.
Lazy<Sprite> RewardPicture(VisualId visualId)
{
    const auto* visual = dynamic_cast<const IRewardVisualWrapper*>(VisualIdExtensions::Get(visualId));
    return visual ? visual->GetRewardSprite() : nullptr;
}

Lazy<Sprite> FragmentPicture(const UpgradeableItemPrototype& prototype)
{
    const auto fragments = prototype.GetFragmentsPrototype();
    return fragments ? RewardPicture(fragments->VisualId) : nullptr;
}

// A limit of 0 counts as reached and gives a full bar, which also avoids the division by zero.
// Otherwise 30 of 40 gives 0.75, and 50 of 40 is held at 1.
float GetFillAmount(int value, int maxValue)
{
    return maxValue == 0 ? 1 : Engine::Clamp01(static_cast<float>(value) / static_cast<float>(maxValue));
}

template <class T>
bool Is(const Prototype* prototype)
{
    return dynamic_cast<const T*>(prototype) != nullptr;
}
}

DESCRIBE(RewardDisplay)
{
    BASE(Engine::Component);
    FIELDS(_titleText, _typeText, visualModule, _coinCounterText, _starProgressDeskHolder, _levelText, _canUpgradeText,
           _canBuildText, _currencyLocal, _blueprintLocal, _weaponLocal, _shipLocal, _lootBoxLocal, _totalLocal,
           _levelLocal, StatusModule, Progressbar, StarProgressDesk, CurrencyIndicator, energyVisualId,
           AnimationDuration, ProgressColor, CompleteColor);
}

void RewardDisplay::Wake()
{
    StatusModule->ResetStatus();
    Progressbar->Init();
    ResetReward();
}

// Begin repeats only the part for the level text and the visual module. The progress bar, the star
// desk and the currency indicator are switched off by name here and not in the entry methods.
void RewardDisplay::ResetReward()
{
    Progressbar->Owner().SetActive(false);
    StarProgressDesk->SetActive(false);
    CurrencyIndicator->SwitchActive(false);
    visualModule->ResetModule();
    _levelText->SetEnabled(false);
}

// Has to run first in each entry method: it resets the visual module and sets the common
// background and the title, which the caller may then replace, as with the ship background or the
// loot box title.
void RewardDisplay::Begin(const Prototype& prototype, Lazy<Sprite> picture)
{
    _levelText->SetEnabled(false);
    visualModule->ResetModule();
    visualModule->SetCommonBack();
    visualModule->SetPicture(picture);
    HandleTitle(prototype, prototype.EntityNameKey());
}

void RewardDisplay::Init(const CurrencyItem& currency, const RewardInfo& rewardInfo)
{
    Begin(*currency.Prototype(), RewardPicture(currency.Prototype()->VisualId));
    HandleVisualCommon(rewardInfo, "×");
    visualModule->amountImageGO->SetActive(currency.Prototype()->IsFragments);
    StatusModule->SetStatus(EItemType::Currency, false, false);
    // Set before the count starts, because the count then writes the running amount into this
    // indicator's own label.
    CurrencyIndicator->SetData(currency, _totalLocal.Value());
    HandleInfineAmount(rewardInfo);
}

// The fragments are measured against what they are for: the next upgrade if the user owns that
// item, or else the cost of building it. If the item isn't found, the type stays Fragment and the
// threshold 0, which gives a full bar and a count without a limit.
void RewardDisplay::InitFragments(const User& user, const CurrencyItem& currency, const RewardInfo& rewardInfo)
{
    const auto item = Database::Get<UpgradeableItemPrototype>(currency.Prototype()->FragmentsFor);
    const auto* weapon = dynamic_cast<const WeaponPrototype*>(item.get());
    const bool isShip = Is<PlayerShipPrototype>(item.get());
    // Only weapons and ships get a picture here; the check also keeps a null `item` from being
    // dereferenced.
    Begin(*currency.Prototype(), weapon || isShip ? FragmentPicture(*item) : nullptr);
    if (isShip)
        visualModule->SetShipBack();
    if (weapon)
    {
        visualModule->abilityGO->SetActive(true);
        UIArsenalUtils::GetAbilityData(*weapon).ShowOn(*visualModule->abilityImage,
                                                       *visualModule->abilityExtensionImage);
    }

    EItemType type = EItemType::Fragment;
    bool canUpgrade = false, canBuild = false;
    int threshold = 0;
    if (item && user.Inventory.GetValue<StaticItem>(item->Guid))
    {
        const CanUpgradeResult upgrade = CanUpgrade(user, item->Guid);
        // An owned item changes the status from Fragment to its own type. An item still to be
        // built keeps Fragment, so the status and the bar can tell the two cases apart.
        type = weapon ? EItemType::Weapon : EItemType::Ship;
        canUpgrade = upgrade.IsEnoughFragments;
        threshold = upgrade.UpgradeCost.FragmentsCost;
    }
    else if (item)
    {
        canBuild = CanBuild(user, item->Guid).IsEnoughFragments;
        threshold = item->BuildCost().FragmentsCost;
    }

    StatusModule->SetStatus(type, canUpgrade, canBuild);
    Progressbar->InitByItemType(type);
    HandleVisualCommon(rewardInfo, "×");
    // What lasts from this call is the enabled fill image and its ProgressColor: RunFill sets
    // neither, and an earlier reward may have left the bar tinted with CompleteColor.
    HandleInfineProgress(rewardInfo);
    HandleInfineProgressWithChekUpgrade(rewardInfo, threshold, canUpgrade || canBuild);
    visualModule->amountImageGO->SetActive(true);
}

void RewardDisplay::Init(const ShipItem& userShip, const RewardInfo& rewardInfo)
{
    Begin(*userShip.Prototype(), RewardPicture(userShip.VisualId()));
    visualModule->SetShipBack();
    HandleVisualCommon(rewardInfo, "");
    StatusModule->SetStatus(EItemType::Ship, false, false);
    // The upgrade cost is asked for only below the maximum level; at the maximum an empty one
    // stands in, and the false flag keeps the limit and the ready mark away.
    const bool canUpgrade = !userShip.IsMaxLevel();
    HandleUpgradeableProgress(canUpgrade, canUpgrade ? userShip.UpgradeCost() : UpgradeCost(), rewardInfo, userShip,
                              false);
}

void RewardDisplay::Init(const WeaponItem& userWeapon, const RewardInfo& rewardInfo)
{
    // The picture comes from the weapon's fragments, not from the weapon's own visual id as with a
    // ship, so a weapon without a fragments prototype has none.
    Begin(*userWeapon.Prototype(), FragmentPicture(*userWeapon.Prototype()));
    HandleVisualCommon(rewardInfo, "");
    StatusModule->SetStatus(EItemType::Weapon, false, false);
    Progressbar->InitByItemType(EItemType::Weapon);
    visualModule->abilityGO->SetActive(userWeapon.AbilityConfig() != nullptr);
    UIArsenalUtils::GetAbilityData(userWeapon)
        .ShowOn(*visualModule->abilityImage, *visualModule->abilityExtensionImage);
    const bool canUpgrade = !userWeapon.IsMaxLevel();
    HandleUpgradeableProgress(canUpgrade, canUpgrade ? userWeapon.UpgradeCost() : UpgradeCost(), rewardInfo, userWeapon,
                              true);
}

void RewardDisplay::Init(const LootBoxPrototype& prototype)
{
    Begin(prototype, RewardPicture(prototype.VisualId));
    // Begin has already set a title from the prototype's key; the key of the visual replaces it
    // where there is one.
    if (const auto* visual = VisualIdExtensions::Get<LootBoxVisualIdWrapper>(prototype.VisualId))
        HandleTitle(prototype, visual->EntityNameKey);
    visualModule->amountText->SetEnabled(false);
    visualModule->amountText->Text.clear();
    StatusModule->ResetStatus();
}

void RewardDisplay::InitSimple(const CurrencyPrototype& prototype, int amount)
{
    Begin(prototype, RewardPicture(prototype.VisualId));
    // If the currency has no visual of this type, the amount label stays as Begin left it.
    if (VisualIdExtensions::Get<CurrencyVisualIdWrapper>(prototype.VisualId))
        HandleVisualCommon({.NewAmount = amount}, "×");
    StatusModule->SetStatus(EItemType::Currency, false, false);
}

void RewardDisplay::HandleTitle(const Prototype& prototype, const std::string& titleKey)
{
    _titleText->Text = NameOrKey(titleKey);
    _titleText->SetEnabled(true);

    _typeText->SetEnabled(true);
    const auto* currency = dynamic_cast<const CurrencyPrototype*>(&prototype);
    // Fragments are currencies too, so they must be tested before the plain currency or they would
    // get its type text. Energy keeps its label enabled but empty, while a prototype of no known
    // kind has the label disabled.
    if (currency && currency->IsFragments)
        _typeText->Text = _blueprintLocal.Value();
    else if (currency)
        _typeText->Text =
            VisualIdExtensions::Get(currency->VisualId) == energyVisualId.Get() ? "" : _currencyLocal.Value();
    else if (Is<PlayerShipPrototype>(&prototype))
        _typeText->Text = _shipLocal.Value();
    else if (Is<WeaponPrototype>(&prototype))
        _typeText->Text = _weaponLocal.Value();
    else if (Is<LootBoxPrototype>(&prototype))
        _typeText->Text = _lootBoxLocal.Value();
    else
        _typeText->SetEnabled(false);
}

void RewardDisplay::HandleVisualCommon(const RewardInfo& rewardInfo, std::string_view prefix)
{
    visualModule->amountText->SetEnabled(true);
    // The card shows the gain, not the new total: from 100 to 120 with the prefix "×" it reads
    // "×20". The subtraction is done in 64 bits, so amounts far apart don't overflow.
    visualModule->amountText->Text =
        Format("{0}{1}", prefix, std::int64_t{rewardInfo.NewAmount} - rewardInfo.OldAmount);
}

void RewardDisplay::HandleInfineAmount(const RewardInfo& rewardInfo)
{
    RunCount(*CurrencyIndicator->currencyAmount, rewardInfo, std::nullopt);
}

// The plain count under the threshold bar: the threshold bar, set up after it, writes over its fill and text.
void RewardDisplay::HandleInfineProgress(const RewardInfo& rewardInfo)
{
    Engine::Image& fill = *Progressbar->ProgressFillImage;
    fill.SetEnabled(true);
    fill.Fill = 1;
    fill.Color = ProgressColor;
    RunCount(*Progressbar->ProgressText, rewardInfo, std::nullopt);
}

void RewardDisplay::HandleInfineProgressWithChekUpgrade(const RewardInfo& rewardInfo, int maxValue, bool canUpgrade)
{
    // With a threshold of 40, going from 30 to 50 fills the bar from 0.75 to 1 and counts from "30
    // / 40" to "50 / 40". If `canUpgrade` is set, this is also the case where the bar becomes
    // ready on the way.
    RunFill(GetFillAmount(rewardInfo.OldAmount, maxValue), GetFillAmount(rewardInfo.NewAmount, maxValue),
            canUpgrade && rewardInfo.OldAmount >= maxValue, canUpgrade && rewardInfo.NewAmount >= maxValue);
    RunCount(*Progressbar->ProgressText, rewardInfo, maxValue > 0 ? std::optional(maxValue) : std::nullopt);
}

void RewardDisplay::HandleUpgradeableProgress(bool canUpgrade, const UpgradeCost& upgradeCost,
                                              const RewardInfo& rewardInfo, const UpgradeableStaticItem& userItem,
                                              bool isWeapon)
{
    const int cost = upgradeCost.FragmentsCost;
    // With a cost of 0 any amount from 0 up reaches it, so an item that can be upgraded has a full
    // and ready bar from the start.
    RunFill(GetFillAmount(rewardInfo.OldAmount, cost), GetFillAmount(rewardInfo.NewAmount, cost),
            canUpgrade && rewardInfo.OldAmount >= cost, canUpgrade && rewardInfo.NewAmount >= cost);
    // Without a fragment cost (a ship, which takes only coins) the count has no limit to show, and stays plain.
    RunCount(*Progressbar->ProgressText, rewardInfo, canUpgrade && cost > 0 ? std::optional(cost) : std::nullopt);
    // The limit appears with the count's first step.
    Progressbar->ProgressText->Text = std::to_string(rewardInfo.OldAmount);
    if (isWeapon)
    {
        _levelText->Text = Format("{0} {1}", _levelLocal.Value(), userItem.DisplayLevel());
        _levelText->SetEnabled(true);
    }
}

// Three cases: already ready before, the ready image shows at once; ready only through this
// reward, it waits for the animation; not ready, the bar just fills.
void RewardDisplay::RunFill(float from, float to, bool readyBefore, bool readyAfter)
{
    Engine::Image& fill = *Progressbar->ProgressFillImage;
    fill.Fill = from;
    if (readyBefore)
        Progressbar->SetReadyImage(EswitchMode::On);

    Engine::Tween filling = AnimationExtensionUtils::AnimateFillAmount(fill, to, AnimationDuration);
    // The steps are chained so that nothing announces the upgrade before the bar is full: first
    // the fill, then the text and the tint, and the ready image once the tint has ended.
    if (readyAfter && !readyBefore)
        filling.OnComplete([this] {
            _canUpgradeText->SetEnabled(true);
            Engine::Tweens::Tint(*Progressbar->ProgressFillImage, CompleteColor, CompletionTime).OnComplete([this] {
                Progressbar->SetReadyImage(EswitchMode::On);
            });
        });
}

void RewardDisplay::RunCount(Engine::Label& label, const RewardInfo& rewardInfo, std::optional<int> limit)
{
    // The label is held by reference and used until the tween ends, so it must outlive it; the
    // limit is copied. Without a limit the format has no second place, and the empty argument goes
    // unused.
    const auto show = [&label, limit](double amount) {
        label.Text = Format(limit ? "{0} / {1}" : "{0}", Engine::RoundToInt(amount), limit);
    };
    label.SetEnabled(true);
    // Puts the old amount up at once, so the label doesn't show a previous reward's text until the
    // tween's first step.
    show(rewardInfo.OldAmount);
    // Counts in double because a float can't hold every int: above 16,777,216 it would skip some
    // amounts, and the final number could be off by one or more.
    Engine::Tweens::Value<double>(label, rewardInfo.OldAmount, rewardInfo.NewAmount, AnimationDuration, show);
}
}
