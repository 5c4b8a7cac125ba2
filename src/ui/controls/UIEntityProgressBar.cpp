/*
 * Turns a value and a limit, or a player's fragments and an upgrade's price, into a bar's fill,
 * colour and text. Each path ends in the one private setter for these three. The ready mark is
 * switched apart from them through a virtual method, which the dressed bar extends to swap the
 * fill's sprite as well. That bar needs its item type before any sprite can be chosen.
 */
#include "ui/controls/UIEntityProgressBar.h"

#include "engine/assets/ContentFields.h"
#include "engine/math/Math.h"
#include "engine/widgets/Control.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/Label.h"
#include "model/meta/inventory/CurrencyItem.h"
#include "model/meta/inventory/UpgradeableStaticItem.h"
#include "model/meta/profile/User.h"
#include "utility/text/Format.h"

namespace Game
{
using Engine::Color;
using GameEngine::CanUpgradeResult;
using GameEngine::User;

namespace
{
float Share(int value, int limit)
{
    // 7 of 10 gives 0.7 and 15 of 10 gives 1. A limit of 0 or less counts as full, which also
    // avoids the division by zero.
    return limit > 0 ? Engine::Clamp01(static_cast<float>(value) / static_cast<float>(limit)) : 1;
}

std::string Counts(int value, int limit)
{
    return limit > 0 ? Utility::Format("{0} / {1}", value, limit) : "";
}

int OwnedFragments(const User& user, const std::string& itemGuid, const CanUpgradeResult& result)
{
    auto fragments = result.Currencies.Fragments;
    // When no upgrade is possible, the fragments are looked up through the item itself rather than
    // taken from the result. An item or fragments that the user lacks count as 0.
    if (!result.CanUpgrade)
    {
        const auto item = user.Inventory.GetValue<GameEngine::UpgradeableStaticItem>(itemGuid);
        fragments =
            item ? user.Inventory.GetValue<GameEngine::CurrencyItem>(item->Prototype()->FragmentsGuid) : nullptr;
    }
    return fragments ? fragments->Quantity() : 0;
}
}

DESCRIBE(UIEntityProgressBar)
{
    BASE(Engine::Component);
    FIELDS(ProgressColor, CompleteColor, DefaultColor, SelectedColor, BackGroundImage, ReadyImage, ReadyGlowImage,
           SelectedReadyImage, ProgressFillImage, SelectedProgressFillImage, UpReadyGO, button, ProgressText);
}

DESCRIBE(UniversalItemProgressBar)
{
    BASE(UIEntityProgressBar);
    FIELDS(shipBack, shipCompleteBack, weaponBack, weaponCompleteBack, fragmentBack, fragmentCompleteBack, shipUpReady,
           weaponUpReady, fragmentUpReady, shipUpReadyGlow, weaponUpReadyGlow, fragmentUpReadyGlow, _type);
}

void UIEntityProgressBar::Show(float fill, Color color, std::string text)
{
    ProgressFillImage->Fill = fill;
    ProgressFillImage->Color = color;
    ProgressText->Text = std::move(text);
}

void UIEntityProgressBar::Init()
{
    SetReadyImage(EswitchMode::Off);
    // Called on its own because the dressed bar's SetReadyImage returns before SetComplete when
    // UpReadyGO is absent.
    SetComplete(EswitchMode::Off);
    Show(0, DefaultColor, "");
    if (ReadyImage)
        ReadyImage->Color = DefaultColor;
}

void UIEntityProgressBar::AddButtonHandler(std::function<void()> action)
{
    button->Clicked.Subscribe(std::move(action));
}

bool UIEntityProgressBar::CheckProgress(const User& user, const std::string& itemGuid)
{
    return CheckProgressFull(user, itemGuid).IsEnoughFragments;
}

CanUpgradeResult UIEntityProgressBar::CheckProgressFull(const User& user, const std::string& itemGuid)
{
    const CanUpgradeResult result = GameEngine::CanUpgrade(user, itemGuid);
    const int owned = OwnedFragments(user, itemGuid, result);
    const int cost = result.UpgradeCost.FragmentsCost;
    // Follows the fragments alone, not CanUpgrade. For 3 of 10 fragments that are not enough, the
    // bar is filled to 0.3 in DefaultColor and reads "3 / 10".
    const Color color = result.IsEnoughFragments ? CompleteColor : DefaultColor;

    Show(Share(owned, cost), color, Counts(owned, cost));
    if (ReadyImage)
        ReadyImage->Color = color;
    SetReadyImage(ToSwitchMode(result.IsEnoughFragments));
    return result;
}

void UIEntityProgressBar::SetValueFull(Color color, std::string text)
{
    Show(1, color, std::move(text));
}

void UIEntityProgressBar::SetProgressValue(int value, int highLimit, std::string fullText)
{
    const float fill = Share(value, highLimit);
    // At 5 of 5 the text is `fullText`, or "5 / 5" if none is given. With a limit of 0 or less the
    // bar is full and has no text, even if `fullText` is given. The ready mark and the fill's
    // sprite stay as they were.
    const bool showCounts = highLimit <= 0 || value < highLimit || fullText.empty();
    Show(fill, fill >= 1 ? CompleteColor : ProgressColor, showCounts ? Counts(value, highLimit) : std::move(fullText));
}

void UIEntityProgressBar::SetReadyImage(EswitchMode mode)
{
    if (UpReadyGO)
        UpReadyGO->SetActive(mode == EswitchMode::On);
}

void UniversalItemProgressBar::Dress(const Engine::Ref<Engine::Image>& image, Picture ship, Picture weapon,
                                     Picture fragment) const
{
    if (image && (_type == EItemType::Ship || _type == EItemType::Weapon || _type == EItemType::Fragment))
        image->Sprite = _type == EItemType::Ship ? ship : _type == EItemType::Weapon ? weapon : fragment;
}

void UniversalItemProgressBar::InitByItemType(EItemType type)
{
    // Must come first, since Dress picks by this field. The fill goes back to its incomplete look,
    // so progress is to be shown after this call.
    _type = type;
    Dress(ReadyImage, shipUpReady, weaponUpReady, fragmentUpReady);
    Dress(ReadyGlowImage, shipUpReadyGlow, weaponUpReadyGlow, fragmentUpReadyGlow);
    SetComplete(EswitchMode::Off);
}

void UniversalItemProgressBar::SetReadyImage(EswitchMode mode)
{
    // Without UpReadyGO the fill's sprite does not change here either.
    if (!UpReadyGO)
        return;
    UIEntityProgressBar::SetReadyImage(mode);
    SetComplete(mode);
}

void UniversalItemProgressBar::SetComplete(EswitchMode mode)
{
    // Any mode but On gives the incomplete look.
    if (mode == EswitchMode::On)
        Dress(ProgressFillImage, shipCompleteBack, weaponCompleteBack, fragmentCompleteBack);
    else
        Dress(ProgressFillImage, shipBack, weaponBack, fragmentBack);
}
}
