#pragma once

#include "engine/assets/Lazy.h"
#include "engine/math/Color.h"
#include "engine/scene/Component.h"
#include "model/meta/profile/PlayerShipFit.h"
#include "screens/hangar/WeaponInfoRequestContext.h"
#include "ui/Fwd.h"
#include "ui/localization/Localization.h"
#include "ui/Refs.h"

namespace Game
{
class FitEditor;
class SimplePopup;
class WeaponSlotIdWrapper;

enum class ESlotState
{
    Unavaible, // the ship has no such mount
    Lock,
    Empty,
    Used,
    Upgradable,
    Changable
};

struct SSWeaponSlotData
{
    int index = 0;
    int nonEmptyMountFitCount = 0;
    bool isHaveVacanteWeapon = false;
    // The player owns a weapon that can be mounted.
    bool isHaveWeapon = false;
    // The tutorial still hides the abilities of built-in weapons, and of the others.
    bool isBliockingAbilityUI = false;
    bool isBliockingAuxAbilityUI = false;
};

// The card under a mount.
class WeaponMountInfoLabel : public Engine::Component
{
public:
    DESCRIBED(WeaponMountInfoLabel);

    Engine::Ref<Engine::Label> weaponNameText, weaponLevelText, weaponDamageText;
    Engine::Ref<Engine::Image> weaponImage, headerImage, labelImage;
    Engine::Ref<Engine::Button> infoButton;
    Engine::Ref<Engine::SceneObject> AbilityModuleHolder;
    Engine::Ref<Engine::Image> AbilityMainImage, AbilityExtensionImage;
};

// One mount in the hangar: what it holds, or that it is empty or locked. A tap leads to the weapon or to the arsenal.
class WeaponMountItemPanel : public Engine::Component
{
public:
    DESCRIBED(WeaponMountItemPanel);

    Engine::AssetRef<WeaponSlotIdWrapper> slotId;

    void SetWeaponInfo(const FitEditor& editor, const SSWeaponSlotData& data);
    // No caller passes the second argument, and it is not read: the state alone decides what is shown.
    void SetStatus(ESlotState state, bool isHaveVacanteWeapon = false);
    void SlotButtonClick();
    void InfoButtonClick();

private:
    using Picture = Engine::Lazy<Engine::Sprite>;

    void Wake() override;
    void ShowWeapon() const;
    void ShowAbility(bool isBlocked) const;
    void ShowEmptyMount() const;
    ESlotState AnalyseAndSlotState(const GameEngine::WeaponMountFit& mountFit, int nonEmptyMountFitCount);
    WeaponInfoRequestContext::Ptr GetActionContext(EInfoRequestType requestType) const;
    void ShowUnlockLevel() const;
    bool HoldsWeapon() const { return _slotState >= ESlotState::Used; }

    bool isUpgradable = false;
    bool isChangable = false;
    bool isNotEmbedded = false;
    bool isEmbeded = false;
    int _slotIndex = 0;
    ESlotState _slotState = ESlotState::Unavaible;
    GameEngine::WeaponMountFit _mountFit;
    // Whichever of the two labels is in use.
    Engine::Ref<WeaponMountInfoLabel> _infoLabel;

    Engine::AssetRef<GenericPanelRef> _prelevelPanelRef;
    // The card of a mount that is open, and of one that is locked.
    Engine::Ref<Engine::SceneObject> infoLabelGO, slotLabelGO;
    // For a mounted weapon, and for one that is part of the ship.
    Engine::Ref<WeaponMountInfoLabel> infoLabelSmall, infoLabelBig;
    Engine::Ref<Engine::Image> slotImage, slotStatusImage, slotStatusBGImage;
    // The line from the mount down to its card: in the colour of the weapon's card, or as it is set for a mount
    // without one.
    Engine::Ref<Engine::Image> tetherImage;
    Engine::Color _idleTetherColor;
    Engine::Ref<Engine::Button> slotButton;
    Picture lockSprite, addedSprite, changableSprite, upgradableSprite;
    Picture emptySlotSprite, lockSlotSprite;
    Picture emptyLabelSrite, fullLabelSrite;
    // Stand for an ability that the tutorial has not introduced.
    Picture abilitySilhouett, auxAbilitySilhouett;
    Engine::Ref<SimplePopup> popeUp;
    LocalizedText slotUnavailableLocal;
    LocalizedText emptySlotLocal;
};
}
