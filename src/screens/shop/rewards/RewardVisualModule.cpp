/*
 * Fills the picture and status parts of a reward and carries a card's look over to a grid cell.
 * RewardVisualModule keeps two backs apart: the one on the frame, and activeBackSprite, to which
 * the frame returns when an ad offer ends. A cell resets its module, copies the card's and then
 * switches between the ad back and the copied one.
 */
#include "screens/shop/rewards/RewardVisualModule.h"

#include "data-assets/visuals/MetaVisualIds.h"
#include "engine/assets/ContentFields.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/Label.h"
#include "model/meta/inventory/CurrencyItem.h"
#include "model/meta/inventory/CurrencyPrototype.h"

namespace Game
{
using namespace Engine;

namespace
{
void CopyLook(Image& to, const Image& from)
{
    to.Sprite = from.Sprite;
    to.Color = from.Color;
    to.SetEnabled(from.IsEnabled());
}
}

DESCRIBE(RewardVisualModule)
{
    BASE(Component);
    FIELDS(commonBackSprite, shipBackSprite, adsBackSprite, frameImage, mainImage, colorImage, abilityImage,
           abilityExtensionImage, adsIconImage, x2IconImage, amountImage, amountImageGO, abilityGO, amountText);
}

DESCRIBE(ItemStatusModule)
{
    BASE(Component);
    FIELDS(levelGO, progressDeskGO, currencyIndicatorGO, progressModuleGO, canBuildGO, canUpgradeGO);
}

DESCRIBE(CurrencyIndicator)
{
    BASE(Component);
    FIELDS(currencyImage, currencyName, currencyAmount);
    ACTIONS(ResetIndicator);
}

// Leaves activeBackSprite empty although the frame shows the common back, so SetCommonBack,
// SetShipBack or CopyFrom has to come before ReturnActiveBack, which would otherwise empty the
// frame. The main picture and the amount text keep their old content.
void RewardVisualModule::ResetModule()
{
    activeBackSprite = nullptr;
    frameImage->Sprite = commonBackSprite;
    for (const Ref<Image>& image : {colorImage, abilityExtensionImage, adsIconImage, x2IconImage})
        image->SetEnabled(false);
    amountImageGO->SetActive(false);
    abilityGO->SetActive(false);
}

void RewardVisualModule::SetCommonBack()
{
    frameImage->Sprite = activeBackSprite = commonBackSprite;
}

void RewardVisualModule::SetShipBack()
{
    frameImage->Sprite = activeBackSprite = shipBackSprite;
}

void RewardVisualModule::SetAdsBack()
{
    frameImage->Sprite = adsBackSprite;
}

void RewardVisualModule::ReturnActiveBack()
{
    frameImage->Sprite = activeBackSprite;
}

void RewardVisualModule::SetPicture(Lazy<Sprite> sprite)
{
    mainImage->Sprite = sprite;
    // Removes a tint left by an earlier picture.
    mainImage->Color = Color::White();
    mainImage->SetEnabled(static_cast<bool>(sprite));
    colorImage->SetEnabled(false);
}

// Takes activeBackSprite along with the visible back, so a ship reward gets its ship back again
// after an ad offer. The ad and x2 icons are left out: they follow the state of the cell's own
// line.
void RewardVisualModule::CopyFrom(const RewardVisualModule& module)
{
    activeBackSprite = module.activeBackSprite;
    frameImage->Sprite = module.frameImage->Sprite;
    CopyLook(*mainImage, *module.mainImage);
    CopyLook(*colorImage, *module.colorImage);
    CopyLook(*abilityImage, *module.abilityImage);
    CopyLook(*abilityExtensionImage, *module.abilityExtensionImage);
    amountText->Text = module.amountText->Text;
    amountImage->Sprite = module.amountImage->Sprite;
    amountImageGO->SetActive(module.amountImageGO->IsActiveSelf());
    abilityGO->SetActive(module.abilityGO->IsActiveSelf());
}

// Sets all six blocks on each call, so nothing of an earlier item stays visible. A weapon, for
// example, shows level and progress, plus the upgrade mark if canUpgrade is set; canBuild counts
// for fragments alone.
void ItemStatusModule::SetStatus(EItemType type, bool canUpgrade, bool canBuild)
{
    const bool hasProgress = type == EItemType::Ship || type == EItemType::Weapon || type == EItemType::Fragment;
    currencyIndicatorGO->SetActive(type == EItemType::Currency);
    progressDeskGO->SetActive(type == EItemType::Ship);
    levelGO->SetActive(type == EItemType::Weapon);
    progressModuleGO->SetActive(hasProgress);
    canUpgradeGO->SetActive(hasProgress && canUpgrade);
    canBuildGO->SetActive(type == EItemType::Fragment && canBuild);
}

void CurrencyIndicator::SetData(const GameEngine::CurrencyItem& item, std::string currencuName)
{
    // A visual without a picture still names the currency, with no icon.
    if (const auto* visual = VisualIdExtensions::Get<CurrencyVisualIdWrapper>(item.Prototype()->VisualId))
        SetData(visual->Sprite, std::move(currencuName));
}

void CurrencyIndicator::SetData(Lazy<Sprite> sprite, std::string name)
{
    currencyImage->Sprite = sprite;
    currencyName->Text = std::move(name);
}

void CurrencyIndicator::ResetIndicator()
{
    SetData(nullptr, "");
    // Cleared here because SetData does not touch the amount.
    currencyAmount->Text.clear();
}
}
