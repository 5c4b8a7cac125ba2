/*
 * Draws one weapon card and handles its presses. ResetData puts the optional parts away, then one
 * of the four Initial methods dresses the card as an owned weapon, a blueprint, a silhouette or an
 * unknown. For a mount request the arsenal next calls SwitchMount and ButtonBySourceInit, or
 * BuildButtonInit, to swap the progress bar for a button or a mark. A press opens the weapon
 * screen with a context from GetContext, or mounts or builds the weapon. A rebuild of the list
 * destroys the card, so those two actions work through the arsenal.
 */
#include "screens/hangar/ArsenalWepaonItem.h"

#include "app/Bootstrap.h"
#include "app/BSExtensions.h"
#include "app/session/Login.h"
#include "data-assets/board/ResourceIdWrapper.h"
#include "data-assets/visuals/MetaVisualIds.h"
#include "engine/assets/ContentFields.h"
#include "engine/tween/Tweens.h"
#include "engine/widgets/Control.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/Label.h"
#include "model/battle/ship/WeaponPrototype.h"
#include "model/meta/inventory/UpgradeExtensions.h"
#include "model/meta/inventory/WeaponItem.h"
#include "screens/hangar/ArsenalPanel.h"
#include "screens/hangar/PreLevelPanel.h"
#include "screens/hangar/UIArsenalUtils.h"
#include "screens/hangar/WeaponLooks.h"
#include "screens/hangar/WeaponVisualModule.h"
#include "screens/shop/CommonTexts.h"
#include "ui/animation/AnimData.h"
#include "ui/controls/UIEntityProgressBar.h"
#include "ui/dialogs/Busy.h"
#include "utility/ScopedFlag.h"
#include "utility/text/Format.h"

namespace Game
{
using namespace Engine;
using GameEngine::WeaponPrototype;

DESCRIBE(ArsenalWepaonItem)
{
    BASE(Component);
    FIELDS(_arsenalPanelRef, _button, _mountButton, _buildButton, fragmentColor, VisualModule, mountedGO,
           _blinkingData);
}

void ArsenalWepaonItem::ResetData()
{
    ArsenalWeaponVisualModule& look = *VisualModule;
    _button->Clicked.Subscribe(this, &ArsenalWepaonItem::OnClick);
    _mountButton->Clicked.Subscribe(this, &ArsenalWepaonItem::MountButtonOnClick);
    _buildButton->Clicked.Subscribe(this, &ArsenalWepaonItem::BuildButtonOnClick);
    look.Progressbar->Init();
    look.AddProgressButtonHandler([this] { OnClick(); });
    look.Progressbar->button->SetInteractable(true);

    look.ModuleReset();
    look.VisualFrameImage->Sprite = look.noInteractableSprite;
    look.Level->SetEnabled(false);
    look.LevelBackImage->SetEnabled(false);
    // The Initial methods mostly switch parts on, so a part that is not put away here would stay
    // visible on a card of another kind.
    for (SceneObject* part :
         {&look.Progressbar->Owner(), &_mountButton->Owner(), &_buildButton->Owner(), &*mountedGO, &*look.DisplayHolder,
          &*look.DamageModuleHolder, &*look.SilhouetteModuleHolder, &*look.UnknownModuleHolder})
        part->SetActive(false);
}

void ArsenalWepaonItem::ShowKnownWeapon(const WeaponPrototype& prototype, Context context)
{
    isVisible = true;
    RequestedSlotIndex = context->slotIndex;
    _context = std::move(context);

    VisualModule->DisplayHolder->SetActive(true);
    VisualModule->NameText->Text = NameOrKey(prototype.EntityNameKey());
    VisualModule->Progressbar->Owner().SetActive(true);
    // Without a picture the resource is not set, so on a new card GetResourceId stays 0 and the
    // card shows under every tab.
    if (VisualModule->ShowPicture(prototype))
        SetResource(prototype);
}

void ArsenalWepaonItem::ResetContextData()
{
    _isMounted = _isChangable = _isUpgradable = false;
}

int ArsenalWepaonItem::GetResourceId() const
{
    return _resourceIdWrapper ? _resourceIdWrapper->Id : 0;
}

void ArsenalWepaonItem::SetResource(const WeaponPrototype& prototype)
{
    // A failed lookup keeps the wrapper that the card already has.
    if (auto* resource = Utility::SceneKit::UIDObjectBase::Find<ResourceIdWrapper>(prototype.ResourceId))
        _resourceIdWrapper = resource;
}

void ArsenalWepaonItem::ItemInitial(std::shared_ptr<GameEngine::WeaponItem> weapon, Context context, bool isBlocked)
{
    ResetContextData();
    const auto& prototype = weapon->RequirePrototype<WeaponPrototype>();
    // _weaponItem marks an owned card as _prototype marks a blueprint; GetContext passes both on,
    // and isFragment follows from the second.
    _weaponItem = weapon;
    _isBlocked = isBlocked;
    // Has to be read before the context is moved into ShowKnownWeapon, which leaves this pointer
    // null.
    _isChangable = context->isChangable;
    ShowKnownWeapon(prototype, std::move(context));

    ArsenalWeaponVisualModule& look = *VisualModule;
    look.VisualFrameImage->Sprite = look.defaultSprite;
    look.Level->Text = std::to_string(weapon->DisplayLevel());
    look.Level->SetEnabled(true);
    look.LevelBackImage->SetEnabled(true);
    look.DamageText->Text = Utility::Format("+{0}", DamageAt(prototype, weapon->Level));
    look.DamageModuleHolder->SetActive(true);
    look.AbilityModuleHolder->SetActive(weapon->AbilityConfig() != nullptr);
    // Runs for a weapon without an ability too: the data then holds empty sprites and clear
    // colours, so nothing of the template's own is left in the images.
    UIArsenalUtils::GetAbilityData(*weapon).ShowOn(*look.AbilityMainImage, *look.AbilityExtensionImage);

    look.Progressbar->InitByItemType(EItemType::Weapon);
    // Kept as well as shown, because GetContext passes it on to the weapon screen.
    _isUpgradable = look.Progressbar->CheckProgress(Login::RequireUser(), weapon->Key());
    SetUpgradeReady(_isUpgradable);
}

void ArsenalWepaonItem::FragmentItemInitial(std::shared_ptr<WeaponPrototype> prototype, int quantity, Context context)
{
    ResetContextData();
    _prototype = prototype;
    ShowKnownWeapon(*prototype, std::move(context));

    ArsenalWeaponVisualModule& look = *VisualModule;
    look.FragmentIconImage->SetEnabled(true);
    look.AbilityModuleHolder->SetActive(UIArsenalUtils::BlueprintAbility(*prototype) != nullptr);
    UIArsenalUtils::GetAbilityData(*prototype).ShowOn(*look.AbilityMainImage, *look.AbilityExtensionImage);

    look.Progressbar->InitByItemType(EItemType::Fragment);
    look.Progressbar->SetValueFull(fragmentColor, std::to_string(quantity));
    // Only fragments count here. Coins are checked when the build button is pressed, so a card can
    // offer a build that the player cannot pay for yet. AddMissingWeapons reads this flag right
    // after the call.
    isCanBuilding = GameEngine::CanBuild(Login::RequireUser(), prototype->Guid).IsEnoughFragments;
    if (isCanBuilding)
    {
        look.Progressbar->SetReadyImage(EswitchMode::On);
        SetUpgradeReady(true);
    }
}

void ArsenalWepaonItem::SilhouetteItemInitial(const WeaponPrototype& prototype)
{
    ResetContextData();
    // The resource is set but isVisible is not: the card follows the tab filter, yet does not make
    // its tab available.
    SetResource(prototype);
    _button->SetInteractable(false);
    VisualModule->SilhouetteModuleHolder->SetActive(true);
    // Its bar shows how far the weapon is from being found, and takes no taps: there is nothing yet to tell of.
    VisualModule->Progressbar->Owner().SetActive(true);
    VisualModule->Progressbar->button->SetInteractable(false);
    // With no shadow sprite to use, the image keeps the one it has.
    if (const auto* visual = FragmentsVisual(prototype); visual && visual->SwadowSprite)
        VisualModule->WeaponSilhouetteImage->Sprite = visual->SwadowSprite;
}

void ArsenalWepaonItem::UnknownItemInitial()
{
    ResetContextData();
    _button->SetInteractable(false);
    VisualModule->UnknownModuleHolder->SetActive(true);
}

void ArsenalWepaonItem::SwitchMount(EswitchMode mode, int slotIndex)
{
    // Has to be set before ButtonByHangarRequestInit, which chooses between the mark and the mount
    // button by it.
    _isMounted = mode == EswitchMode::On;
    _mountSlotIndex = slotIndex;
    VisualModule->Select(mode);
}

void ArsenalWepaonItem::ButtonBySourceInit(const WeaponInfoRequestContext& context)
{
    // Any other source leaves the card as its Initial method dressed it.
    if (context.sourceType == ESourceType::Hangar)
        ButtonByHangarRequestInit(context);
    else if (context.sourceType == ESourceType::Arsenal)
        ButtonByArsenaRequestInit(context);
}

void ArsenalWepaonItem::ButtonByArsenaRequestInit(const WeaponInfoRequestContext& /*context*/)
{
    VisualModule->Progressbar->Owner().SetActive(true);
}

void ArsenalWepaonItem::ButtonByHangarRequestInit(const WeaponInfoRequestContext& context)
{
    if (!context.IsHangarSlotRequest())
        return;
    VisualModule->Progressbar->Owner().SetActive(false);
    // Mark and button are both set on each call, so exactly one of them is on, and a call after a
    // new SwitchMount corrects an earlier one.
    mountedGO->SetActive(_isMounted);
    _mountButton->Owner().SetActive(!_isMounted);
}

void ArsenalWepaonItem::BuildButtonInit(const WeaponInfoRequestContext& context)
{
    // Outside a hangar slot request the progress bar stays and no build button appears.
    if (!context.IsHangarSlotRequest())
        return;
    VisualModule->Progressbar->Owner().SetActive(false);
    _buildButton->Owner().SetActive(true);
}

void ArsenalWepaonItem::SetUpgradeReady(bool isActive)
{
    if (!isActive)
        return UpgradeReadyReset();
    // A running sequence is kept, so a second call does not lay another blink over it.
    if (_seq)
        return;
    const BlinkingData& blink = *_blinkingData;
    const auto setAlpha = [this](float alpha) { SetGlowAlpha(alpha); };
    VisualModule->VisualFrameSelectedGlowImage->SetEnabled(true);
    _seq = Sequence(*this);
    // One loop is fade in, fade out, pause. With a showTime of 0.5, a hideTime of 0.5 and an
    // intervalDelay of 1, the glow repeats every 2 seconds, and it rests at hideAlpha during the
    // pause.
    _seq->Append(Tweens::Value(*this, blink.hideAlpha, blink.showAlpha, blink.showTime, setAlpha))
        .Append(Tweens::Value(*this, blink.showAlpha, blink.hideAlpha, blink.hideTime, setAlpha))
        .AppendPause(blink.intervalDelay)
        .SetLoops(Tween::Forever);
}

void ArsenalWepaonItem::UpgradeReadyReset()
{
    if (!_seq)
        return;
    VisualModule->VisualFrameSelectedGlowImage->SetEnabled(false);
    // _seq is emptied as well as stopped, because SetUpgradeReady takes a filled _seq as still
    // running. A second reset then does nothing.
    std::exchange(_seq, std::nullopt)->Stop();
}

void ArsenalWepaonItem::SetGlowAlpha(float alpha)
{
    // The frame and the progress bar's ready image get the same alpha, so they blink together.
    VisualModule->VisualFrameSelectedGlowImage->Color.A = alpha;
    VisualModule->Progressbar->ReadyGlowImage->Color.A = alpha;
}

ArsenalPanel& ArsenalWepaonItem::Arsenal() const
{
    return *_arsenalPanelRef->GetPanel<ArsenalPanel>();
}

auto ArsenalWepaonItem::GetContext() const -> Context
{
    // Each press gets a new context, so what ShowWeaponInfo writes into it leaves the list's own
    // request alone. prevContext keeps that request, from which the arsenal can restore the source
    // and request type.
    const auto context = std::make_shared<WeaponInfoRequestContext>(RequestedSlotIndex);
    context->weapon = _weaponItem;
    context->prototype = _prototype;
    context->isFragment = _prototype != nullptr;
    context->canBuilding = isCanBuilding;
    context->isMounted = _isMounted;
    context->isNotEmbedded = true;
    context->isUpradable = _isUpgradable;
    context->isChangable = _isChangable;
    context->prevContext = _context;
    return context;
}

void ArsenalWepaonItem::OnClick()
{
    // Silhouette and unknown cards set neither pointer, so a press on them opens nothing.
    if (!_isBlocked && (_weaponItem || _prototype))
        Arsenal().ShowWeaponInfo(GetContext());
}

Task<> ArsenalWepaonItem::MountButtonOnClick()
{
    const Ref<ArsenalPanel> arsenal = Arsenal();
    if (arsenal->IsProcessing)
        co_return;
    // Raised before the editor is looked up, so listeners hear of the press even when there is no
    // editor and nothing gets mounted.
    arsenal->RunCommonAnyActionEvent();
    const auto editor = arsenal->PreLevelPanel().FitEditor();
    if (!editor)
        co_return;

    const Utility::ScopedFlag processing(arsenal->IsProcessing);
    // The callback captures the arsenal and its own copy of the context, not this card, because
    // the rebuild that it starts destroys the card.
    co_await UIArsenalUtils::PutWeapon({RequestedSlotIndex, _weaponItem, editor, arsenal},
                                       [arsenal, context = _context] { arsenal->RebuildPanelWitchContext(context); });
}

Task<> ArsenalWepaonItem::BuildButtonOnClick()
{
    const Ref<ArsenalPanel> arsenal = Arsenal();
    // The coin check comes last because it can make an offer to the player: a card without a
    // blueprint, or a press during another action, does not get that far. A true result ends the
    // press before IsProcessing is raised.
    if (!_prototype || arsenal->IsProcessing ||
        UIArsenalUtils::OfferMissingCoins(arsenal->NoResourcePanelRef(), _prototype->BuildCost().CoinsCost))
        co_return;

    const Utility::ScopedFlag processing(arsenal->IsProcessing);
    const BusyUnlessFailed busy(_buildButton->Owner().Position());
    const auto answer = co_await UIArsenalUtils::BuildWeapon(Login::User, _prototype->Guid);
    // On an error the exception leaves from here: the reward report and the list stay as they
    // were, and ScopedFlag lowers IsProcessing on the way out.
    BSExtensions::ThrowIfError(answer, "Error in upgrade weapon");
    // The new card is reward enough.
    Bootstrap::Instance->RewardReport = nullptr;
    // The context is passed by value, so it outlives this card, which the rebuild destroys.
    arsenal->RebuildPanelWitchContext(_context);
}
}
