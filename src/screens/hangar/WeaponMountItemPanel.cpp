/*
 * Draws one weapon mount and turns taps on it into requests to the hangar panel. SetWeaponInfo
 * drives a refresh: it keeps the mount's fit, picks the label, fills it, and sets the state last,
 * because the tether takes its colour from the filled label. The state and flags left by that pass
 * decide what the two click handlers do, and GetActionContext packs them into the record that the
 * next screen receives.
 */
#include "screens/hangar/WeaponMountItemPanel.h"

#include "app/BSExtensions.h"
#include "app/session/Login.h"
#include "data-assets/board/ResourceIdWrapper.h"
#include "data-assets/visuals/HardpointIds.h"
#include "data-assets/visuals/ShipVisualIds.h"
#include "engine/assets/ContentFields.h"
#include "engine/widgets/Control.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/Label.h"
#include "model/battle/ship/PlayerShipPrototype.h"
#include "model/battle/ship/WeaponPrototype.h"
#include "model/meta/inventory/ShipItem.h"
#include "model/meta/inventory/WeaponItem.h"
#include "screens/hangar/FitEditor.h"
#include "screens/hangar/PreLevelPanel.h"
#include "screens/hangar/UIArsenalUtils.h"
#include "screens/hangar/WeaponLooks.h"
#include "screens/shop/CommonTexts.h"
#include "tutorial/TutorialManager.h"
#include "ui/animation/SimplePopup.h"
#include "utility/text/Format.h"

namespace Game
{
using namespace Engine;
using GameEngine::WeaponPrototype;
using enum ESlotState;

namespace
{
// Sets the enabled flag both ways, so an image that was hidden for want of a picture comes back
// once it has one.
void ShowIfSet(Image& image, Lazy<Sprite> picture)
{
    image.Sprite = picture;
    image.SetEnabled(static_cast<bool>(picture));
}

std::string NumberOrNothing(int number)
{
    return number != 0 ? std::to_string(number) : "";
}
}

DESCRIBE(WeaponMountInfoLabel)
{
    BASE(Component);
    FIELDS(weaponNameText, weaponLevelText, weaponDamageText, weaponImage, headerImage, labelImage, infoButton,
           AbilityModuleHolder, AbilityMainImage, AbilityExtensionImage);
}

DESCRIBE(WeaponMountItemPanel)
{
    BASE(Component);
    FIELDS(slotId, _prelevelPanelRef, infoLabelGO, slotLabelGO, infoLabelSmall, infoLabelBig, slotImage,
           slotStatusImage, slotStatusBGImage, tetherImage, slotButton, lockSprite, addedSprite, changableSprite,
           upgradableSprite, emptySlotSprite, lockSlotSprite, emptyLabelSrite, fullLabelSrite, abilitySilhouett,
           auxAbilitySilhouett, popeUp, slotUnavailableLocal, emptySlotLocal);
}

void WeaponMountItemPanel::Wake()
{
    // Read before SetStatus first recolours the tether; later it could be a weapon's colour.
    _idleTetherColor = tetherImage->Color;
    slotButton->Clicked.Subscribe(this, &WeaponMountItemPanel::SlotButtonClick);
    // Both labels are wired once, since a refresh may switch from one to the other.
    for (const auto& label : {infoLabelSmall, infoLabelBig})
        label->infoButton->Clicked.Subscribe(this, &WeaponMountItemPanel::InfoButtonClick);
}

void WeaponMountItemPanel::SetWeaponInfo(const FitEditor& editor, const SSWeaponSlotData& data)
{
    _mountFit = editor.GetWeaponMount(data.index);
    _slotIndex = data.index;
    // The panel is refreshed in place and only the weapon branch sets these again; without the
    // reset an emptied mount would pass on the flags of its former weapon.
    isNotEmbedded = isUpgradable = isChangable = false;
    isEmbeded = _mountFit.WeaponItem && _mountFit.WeaponItem->Prototype()->IsEmbeded;

    // A player with nothing to mount sees only the mounts with built-in weapons.
    Owner().SetActive(data.isHaveWeapon || isEmbeded);
    infoLabelBig->Owner().SetActive(isEmbeded);
    infoLabelSmall->Owner().SetActive(!isEmbeded);
    _infoLabel = isEmbeded ? infoLabelBig : infoLabelSmall;
    if (_mountFit.WeaponItem)
    {
        ShowWeapon();
        ShowAbility(isEmbeded ? data.isBliockingAbilityUI : data.isBliockingAuxAbilityUI);
        SetStatus(AnalyseAndSlotState(_mountFit, data.nonEmptyMountFitCount));
    }
    else
    {
        ShowEmptyMount();
        SetStatus(IsUnlocked(_mountFit, editor.ActiveFit()) ? Empty : Lock);
    }
}

void WeaponMountItemPanel::ShowWeapon() const
{
    const GameEngine::WeaponItem& weapon = *_mountFit.WeaponItem;
    const auto& prototype = weapon.RequirePrototype<WeaponPrototype>();
    _infoLabel->labelImage->Sprite = fullLabelSrite;
    _infoLabel->weaponNameText->Text = NameOrKey(prototype.EntityNameKey());
    // The text takes the display level, while the damage is looked up with the raw level. A zero
    // in either is left blank.
    _infoLabel->weaponLevelText->Text = NumberOrNothing(weapon.DisplayLevel());
    _infoLabel->weaponDamageText->Text = NumberOrNothing(DamageAt(prototype, weapon.Level));
    // Undoes the hiding done by ShowEmptyMount.
    _infoLabel->weaponDamageText->Owner().SetActive(true);

    const auto* look = VisualIdExtensions::Get<WeaponVisualIdWrapper>(weapon.VisualId());
    ShowIfSet(*_infoLabel->weaponImage, look ? look->RewardSprite : nullptr);
    _infoLabel->headerImage->Color = ShapeVisualIdWrapper::GetColor(nullptr, true, prototype.ResourceId);
}

void WeaponMountItemPanel::ShowAbility(bool isBlocked) const
{
    const GameEngine::WeaponItem& weapon = *_mountFit.WeaponItem;
    _infoLabel->AbilityModuleHolder->SetActive(weapon.AbilityConfig() != nullptr);
    UIArsenalUtils::AbilityData ability = UIArsenalUtils::GetAbilityData(weapon);
    // A weapon without an ability picture gets no silhouette, even while abilities are blocked.
    // White replaces the ability's own colour, and the area mark is dropped along with the
    // picture.
    if (ability.abilitySprite && isBlocked)
    {
        ability.abilitySprite = isEmbeded ? abilitySilhouett : auxAbilitySilhouett;
        ability.abilityColor = Color::White();
        ability.isArea = false;
    }
    ability.ShowOn(*_infoLabel->AbilityMainImage, *_infoLabel->AbilityExtensionImage);
}

// Runs for locked mounts too; SetStatus then hides the whole card for those.
void WeaponMountItemPanel::ShowEmptyMount() const
{
    _infoLabel->labelImage->Sprite = emptyLabelSrite;
    _infoLabel->weaponNameText->Text = emptySlotLocal.Value();
    _infoLabel->weaponLevelText->Text = "+";
    _infoLabel->weaponDamageText->Text.clear();
    _infoLabel->weaponDamageText->Owner().SetActive(false);
    ShowIfSet(*_infoLabel->weaponImage, emptySlotSprite);
    _infoLabel->headerImage->Color = Color::White().WithAlpha(0.8f);
    _infoLabel->AbilityModuleHolder->SetActive(false);
}

// Needs a mounted weapon, and sets the three flags besides choosing the state. An upgrade outranks
// a change: a weapon that allows both gives Upgradable, so a tap on the mount opens the weapon and
// not the arsenal, yet isChangable stays true for the request. A built-in weapon is never
// changable.
ESlotState WeaponMountItemPanel::AnalyseAndSlotState(const GameEngine::WeaponMountFit& mountFit,
                                                     int nonEmptyMountFitCount)
{
    isNotEmbedded = !mountFit.IsEmbeded();
    isUpgradable = UIArsenalUtils::CheckUpgradable(*mountFit.WeaponItem);
    isChangable = isNotEmbedded && UIArsenalUtils::CheckChangable(mountFit.WeaponItem.get(), nonEmptyMountFitCount);
    if (isUpgradable)
        return Upgradable;
    return isChangable ? Changable : Used;
}

void WeaponMountItemPanel::SetStatus(ESlotState state, bool /*isHaveVacanteWeapon*/)
{
    Picture badge;
    Picture cover;
    // Used and Unavaible leave both pictures unset, which switches their images off below.
    switch (state)
    {
    case Lock: std::tie(badge, cover) = std::pair(lockSprite, lockSlotSprite); break;
    case Empty: std::tie(badge, cover) = std::pair(addedSprite, emptySlotSprite); break;
    case Upgradable:
        badge = upgradableSprite;
        isUpgradable = true;
        break;
    case Changable:
        badge = changableSprite;
        isChangable = true;
        break;
    case Used:
    case Unavaible: break;
    }
    // Must come before the lines below: HoldsWeapon reads it, and counts Used and every state
    // declared after it as holding a weapon.
    _slotState = state;
    infoLabelGO->SetActive(state == Empty || HoldsWeapon());
    slotLabelGO->SetActive(state == Lock);
    ShowIfSet(*slotImage, cover);
    ShowIfSet(*slotStatusImage, badge);
    slotStatusBGImage->SetEnabled(static_cast<bool>(badge));
    // The label is null until SetWeaponInfo has picked one.
    tetherImage->Color = HoldsWeapon() && _infoLabel ? _infoLabel->headerImage->Color : _idleTetherColor;
}

// Makes a new record for each request, so a receiver that changes it does not touch this panel's
// flags. The source stays None here, so the record does not yet count as a hangar slot request.
WeaponInfoRequestContext::Ptr WeaponMountItemPanel::GetActionContext(EInfoRequestType requestType) const
{
    const auto context = std::make_shared<WeaponInfoRequestContext>(_slotIndex);
    context->requestType = requestType;
    context->weapon = _mountFit.WeaponItem;
    context->isUpradable = isUpgradable;
    context->isChangable = isChangable;
    context->isNotEmbedded = isNotEmbedded;
    context->isMounted = HoldsWeapon();
    return context;
}

void WeaponMountItemPanel::SlotButtonClick()
{
    // A built-in weapon cannot be swapped from its mount; its info button still works.
    if (isEmbeded)
        return;
    const auto hangar = _prelevelPanelRef->GetPanel<PreLevelPanel>();
    if (_slotState == Lock)
        ShowUnlockLevel();
    else if (_slotState == Used || _slotState == Upgradable)
        hangar->ShowWeaponInfoPanel(GetActionContext(EInfoRequestType::Slot));
    else if (_slotState == Empty || _slotState == Changable)
        hangar->RequestArsenal(GetActionContext(EInfoRequestType::Slot));
}

// With a ship base level of 3 and an unlock level of 4, the popup names level 3 + 4 + 1 = 8.
void WeaponMountItemPanel::ShowUnlockLevel() const
{
    const auto fit = BSExtensions::GetSelectedFit(Login::RequireUser());
    const int baseLevel = Utility::Require(fit->Ship, "The fit's ship").Prototype()->LevelData.BaseLevel;
    popeUp->Show(Utility::Format("{0} {1}", slotUnavailableLocal.Value(), baseLevel + _mountFit.UnlockLevel() + 1));
}

// Unlike a tap on the mount, this opens the weapon for a changable one as well, and asks with Info
// instead of Slot. A locked mount gets no answer here.
void WeaponMountItemPanel::InfoButtonClick()
{
    if (TutorialManager::Instance && TutorialManager::Instance->IsBlockedWeaponInfoButton)
        return;
    const auto hangar = _prelevelPanelRef->GetPanel<PreLevelPanel>();
    if (HoldsWeapon())
        hangar->ShowWeaponInfoPanel(GetActionContext(EInfoRequestType::Info));
    else if (_slotState == Empty)
        hangar->RequestArsenal(GetActionContext(EInfoRequestType::Info));
}
}
