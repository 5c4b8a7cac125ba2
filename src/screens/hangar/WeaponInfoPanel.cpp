/*
 * Shows one weapon or one blueprint and lets the player upgrade, build, mount or unmount it.
 * ShowWeapon stores the request context and picks the view; each view begins with ResetPanel and
 * switches on just what it needs. The button handlers share _isProcessing, so one action runs at a
 * time. Upgrading and building redraw the panel in place, while mounting and unmounting lead back
 * to the screen below. Hiding drops the context, so ShowWeapon has to supply one again for the
 * next showing.
 */
#include "screens/hangar/WeaponInfoPanel.h"

#include "app/Bootstrap.h"
#include "app/BSExtensions.h"
#include "app/services/Metrics.h"
#include "app/session/Login.h"
#include "data-assets/visuals/ShipVisualIds.h"
#include "engine/assets/ContentFields.h"
#include "engine/widgets/Control.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/Label.h"
#include "model/battle/ship/WeaponPrototype.h"
#include "model/meta/inventory/CurrencyItem.h"
#include "model/meta/inventory/UpgradeExtensions.h"
#include "model/meta/inventory/WeaponItem.h"
#include "model/meta/profile/User.h"
#include "screens/hangar/ArsenalPanel.h"
#include "screens/hangar/FitEditor.h"
#include "screens/hangar/PreLevelPanel.h"
#include "screens/hangar/UIArsenalUtils.h"
#include "screens/hangar/WeaponLooks.h"
#include "screens/hangar/WeaponVisualModule.h"
#include "screens/shop/CommonTexts.h"
#include "ui/controls/CostCustomButton.h"
#include "ui/controls/UIEntityProgressBar.h"
#include "ui/dialogs/Busy.h"
#include "ui/navigation/NavigationManager.h"
#include "utility/ScopedFlag.h"
#include "utility/text/Format.h"

#include <algorithm>

namespace Game
{
using namespace Engine;
using GameEngine::WeaponItem;
using GameEngine::WeaponPrototype;
using Utility::Format;
using Utility::ScopedFlag;

namespace
{
// The screen below never went away.
constexpr NavigateArgs VanishAtOnce{.PrevHide = ExecutionType::InstantExecute, .NewShow = ExecutionType::NotExecute};
}

DESCRIBE(WeaponInfoPanel)
{
    BASE(BasePanel);
    FIELDS(_canvasGroup, _ref, _arsenalPanelRef, _noResourcePanelRef, TitleText, LevelText, TypeText,
           WeaponVisualModule, IsMountedTr, notDataFound, needMoreFragments, AbilityModuleHolder, AbilityNameText,
           AbilityLevelText, CountResourceText, ResourceIconImage, AbilityMainImage, AbilityExtensionImage,
           DamageModuleHolder, DamageAmountText, DamageIncrementText, BackButton, MountedButton, UnMountButton,
           BuildButton, UpgradeButton, _levelTitleLocal, _weaponBluePrintLocal, _weaponLocal, _actions);
}

void WeaponInfoPanel::Wake()
{
    _ref->Init(this);
    BackButton->Clicked.Subscribe(this, &WeaponInfoPanel::OnBack);
    BuildButton->Clicked.Subscribe(this, &WeaponInfoPanel::OnBuild);
    MountedButton->Clicked.Subscribe(this, &WeaponInfoPanel::OnMount);
    UnMountButton->Clicked.Subscribe(this, &WeaponInfoPanel::OnUnMount);
    UpgradeButton->AddHandler([this] { OnUpgrade(); });
    // This takes the hiding branch too, so the optional parts are off and no slot is requested
    // before the first ShowWeapon.
    SetVisible(false, {}, true);
}

Task<> WeaponInfoPanel::SetVisible(bool visible, Callback callback, bool instant)
{
    // The state goes when hiding begins, not when the fade ends. A handler that is waiting at that
    // moment must therefore work from copies of what it needs.
    if (!visible)
    {
        ResetPanel();
        _context = nullptr;
        _userWeapon = nullptr;
        _requestedSlotIndex = -1;
    }
    return CanvasGroupeFade(_canvasGroup, visible, std::move(callback), instant);
}

void WeaponInfoPanel::ResetPanel()
{
    WeaponVisualModule->ModuleReset();
    WeaponVisualModule->Progressbar->SetReadyImage(EswitchMode::Off);
    for (SceneObject* part : {&UpgradeButton->Owner(), &BuildButton->Owner(), &MountedButton->Owner(),
                              &UnMountButton->Owner(), &*IsMountedTr, &*DamageModuleHolder, &*AbilityModuleHolder})
        part->SetActive(false);
    for (const auto& text : {LevelText, TypeText, notDataFound, needMoreFragments})
        text->SetEnabled(false);
    // The notes make room for themselves only in the blueprint view.
    for (const auto& note : {notDataFound, needMoreFragments})
        note->Owner().SetActive(false);
}

ArsenalPanel& WeaponInfoPanel::Arsenal() const
{
    return *_arsenalPanelRef->GetPanel<ArsenalPanel>();
}

void WeaponInfoPanel::ShowWeapon(WeaponInfoRequestContext::Ptr context)
{
    _context = std::move(context);
    _userWeapon = _context->weapon;
    _requestedSlotIndex = _context->slotIndex;
    const auto& editor = Arsenal().PreLevelPanel().FitEditor();
    // The result is -1 for a blueprint or a missing editor, and negative for a weapon that isn't
    // mounted, so it can't equal a requested slot of 0 or more.
    _weaponSlotIndex = editor && _userWeapon ? editor->IndexOf(_userWeapon) : -1;
    if (_context->isFragment)
        ShowBlueprintView();
    else
        ShowWeaponView();
}

void WeaponInfoPanel::ShowWeaponView()
{
    const auto& prototype = Utility::Require(_userWeapon, "The weapon").RequirePrototype<WeaponPrototype>();
    // Must come before the parts are filled: the ability block is only ever switched on below, so
    // without the reset one weapon's ability would stay on show for the next.
    ResetPanel();
    TitleText->Text = NameOrKey(prototype.EntityNameKey());
    TypeText->Text = _weaponLocal.Value();
    TypeText->SetEnabled(true);
    LevelText->Text = Format("{0} {1}", _levelTitleLocal.Value(), _userWeapon->DisplayLevel());
    LevelText->SetEnabled(true);
    WeaponVisualModule->Progressbar->InitByItemType(EItemType::Weapon);

    // The picture is the one of the weapon's fragments: a weapon without them shows none.
    WeaponVisualModule->ShowPicture(prototype);

    // A blocked ability is treated like a missing one, and its block stays off.
    if (_userWeapon->AbilityConfig() && !IsAbilityBlocked(prototype))
        ShowAbility();
    ShowDamage();
    ShowButtons();
    FitActions();
}

void WeaponInfoPanel::ShowAbility()
{
    const UIArsenalUtils::AbilityData ability = UIArsenalUtils::GetAbilityData(*_userWeapon);
    AbilityModuleHolder->SetActive(true);
    WeaponVisualModule->AbilityModuleHolder->SetActive(true);
    // The ability is drawn twice, in this panel's own block and over the weapon's picture.
    ability.ShowOn(*AbilityMainImage, *AbilityExtensionImage);
    ability.ShowOn(*WeaponVisualModule->AbilityMainImage, *WeaponVisualModule->AbilityExtensionImage);
    ResourceIconImage->Sprite = ability.shapeSprite;
    CountResourceText->Text = Utility::ToText(ability.resourceToTrigger);
    AbilityNameText->Text = NameOrKey(ability.abilityNameKey);
    AbilityLevelText->Text = Format("{0}: {1}", _levelTitleLocal.Value(), ability.displayLevel);
}

// The increment is the difference between two calls of DamageAt, for the next level and for this
// one: 120 now and 135 next shows "+15". It appears only when the progress bar reports that the
// weapon is ready.
void WeaponInfoPanel::ShowDamage()
{
    const WeaponPrototype& prototype = *_userWeapon->Prototype();
    // The calculation takes the raw Level, not the DisplayLevel that the label shows.
    const int damage = DamageAt(prototype, _userWeapon->Level);
    DamageModuleHolder->SetActive(true);
    DamageAmountText->Text = std::to_string(damage);

    const bool ready = WeaponVisualModule->Progressbar->CheckProgress(Login::RequireUser(), _userWeapon->Key());
    DamageIncrementText->SetEnabled(ready);
    if (ready)
        DamageIncrementText->Text = Format("+{0}", DamageAt(prototype, _userWeapon->Level + 1) - damage);
}

// Chooses the buttons from where the request came from, which slot it names and where the weapon
// sits now.
void WeaponInfoPanel::ShowButtons()
{
    const WeaponInfoRequestContext& request = *_context;
    const bool fromArsenal = request.sourceType == ESourceType::Arsenal && !_userWeapon->Prototype()->IsEmbeded;
    if (request.isUpradable && (fromArsenal || request.sourceType == ESourceType::Hangar))
        RefreshUpgradeButton();

    // A slot of -1 means that the arsenal was opened just to browse, so there is nothing to mount
    // into.
    const bool choosing = fromArsenal && _requestedSlotIndex >= 0;
    // For an arsenal request for slot 2, a weapon mounted in 2 is about its own mount and gets the
    // unmount button. One mounted in slot 0, or not at all, gets the mount button instead.
    const bool aboutOwnMount = (request.IsHangarSlotRequest() && request.isNotEmbedded) ||
                               (choosing && _requestedSlotIndex == _weaponSlotIndex);
    // A weapon mounted in another slot shows this mark together with the mount button, since
    // mounting it here means moving it.
    IsMountedTr->SetActive(request.isMounted && (choosing || aboutOwnMount));
    UnMountButton->Owner().SetActive(request.isMounted && aboutOwnMount);
    MountedButton->Owner().SetActive(choosing && !aboutOwnMount);
}

void WeaponInfoPanel::ShowBlueprintView()
{
    const WeaponPrototype& prototype = Utility::Require(_context->prototype, "The blueprint");
    Game::WeaponVisualModule& look = *WeaponVisualModule;
    ResetPanel();
    TitleText->Text = NameOrKey(prototype.EntityNameKey());
    TypeText->Text = _weaponBluePrintLocal.Value();
    TypeText->SetEnabled(true);
    // The label and its object are switched on together, because ResetPanel turned both off and
    // either one alone would leave the note unseen.
    notDataFound->SetEnabled(true);
    notDataFound->Owner().SetActive(true);
    look.ShowPicture(prototype);
    look.FragmentIconImage->SetEnabled(true);
    look.AbilityModuleHolder->SetActive(UIArsenalUtils::BlueprintAbility(prototype) != nullptr);
    UIArsenalUtils::GetAbilityData(prototype).ShowOn(*look.AbilityMainImage, *look.AbilityExtensionImage);

    const GameEngine::User& user = Login::RequireUser();
    // This one verdict drives the ready image, the note about fragments and the build button, so
    // the note and the button never appear together.
    const bool canBuild = GameEngine::CanBuild(user, prototype.Guid).CanBuild;
    const auto fragments = user.Inventory.GetValue<GameEngine::CurrencyItem>(prototype.FragmentsGuid);
    look.Progressbar->InitByItemType(EItemType::Fragment);
    look.Progressbar->SetReadyImage(ToSwitchMode(canBuild));
    // A player with no entry for these fragments has 0 of them, so a cost of 10 shows as 0 out of
    // 10.
    look.Progressbar->SetProgressValue(fragments ? fragments->Quantity() : 0, prototype.BuildCost().FragmentsCost);
    needMoreFragments->SetEnabled(!canBuild);
    needMoreFragments->Owner().SetActive(!canBuild);
    BuildButton->Owner().SetActive(canBuild);
    FitActions();
}

void WeaponInfoPanel::Update()
{
    // Asked again on each update, so the button follows the user's inventory while the panel is
    // open. The tests also cover the hidden panel, which has no context.
    if (Login::User && _context && _context->isUpradable && _context->weapon)
        RefreshUpgradeButton();
    FitActions();
}

// Hides the container of the buttons when all four are off. Both views call it last, after the
// buttons are set, and Update calls it again because the upgrade button can change in between. The
// container is optional.
void WeaponInfoPanel::FitActions()
{
    if (!_actions)
        return;
    const bool any =
        std::ranges::any_of(std::initializer_list<const SceneObject*>{&UpgradeButton->Owner(), &BuildButton->Owner(),
                                                                      &MountedButton->Owner(), &UnMountButton->Owner()},
                            [](const SceneObject* button) { return button->IsActiveSelf(); });
    _actions->SetActive(any);
}

// The context must hold a weapon here; Update tests for it, and ShowButtons runs only for a
// weapon.
void WeaponInfoPanel::RefreshUpgradeButton()
{
    UpgradeButton->SwitchActive(GameEngine::CanUpgrade(Login::RequireUser(), _context->weapon->Key()));
}

// Looks the weapon up again by its key, so the view is drawn from what the inventory holds now,
// and turns a blueprint request into one for an owned weapon. Returns false, drawing nothing, if
// the weapon isn't there or the panel has lost its context.
bool WeaponInfoPanel::ShowOwnedWeapon(const std::string& guid)
{
    const auto weapon = Login::RequireUser().Inventory.GetValue<WeaponItem>(guid);
    if (!weapon || !_context)
        return false;
    _context->weapon = _userWeapon = weapon;
    _context->isUpradable = UIArsenalUtils::CheckUpgradable(*weapon);
    _context->isFragment = false;
    ShowWeaponView();
    return true;
}

// A blueprint is redrawn from the context, a weapon from the inventory; a hidden panel has neither
// and does nothing.
void WeaponInfoPanel::Redraw()
{
    if (_context && _context->isFragment)
        ShowBlueprintView();
    else if (_context && _userWeapon)
        ShowOwnedWeapon(_userWeapon->Key());
}

void WeaponInfoPanel::RebuildUI()
{
    if (PreviousPanelRef && PreviousPanelRef->Value)
        PreviousPanelRef->Value->RebuildPanel();
}

void WeaponInfoPanel::RebuildScreensBelow()
{
    // Goes from the newest entry to the oldest and doesn't stop at the first match, because the
    // arsenal and the hangar can both lie below. Empty entries are skipped.
    const auto history = Navigator().History();
    for (auto entry = history.rbegin(); entry != history.rend(); ++entry)
        if (*entry && ((*entry)->GetPanel<PreLevelPanel>() || (*entry)->GetPanel<ArsenalPanel>()))
            (*entry)->Value->RebuildPanel();
}

Task<> WeaponInfoPanel::OnUpgrade()
{
    if (_isProcessing || !_userWeapon)
        co_return;
    // Cleared on every way out, exceptions included, so a failed request doesn't leave the buttons
    // dead.
    const ScopedFlag processing(_isProcessing);
    // Copied because hiding the panel during the request would clear _userWeapon.
    const std::string guid = _userWeapon->Key();
    // Taken before the request, since the metric below needs the price of this upgrade and not
    // that of the next level.
    const GameEngine::CanUpgradeResult check = GameEngine::CanUpgrade(Login::RequireUser(), guid);
    if (!check.CanUpgrade)
    {
        // Opens the dialog only when coins are short; if only fragments are missing, the click
        // does nothing more.
        UIArsenalUtils::OfferMissingCoins(_noResourcePanelRef, check.UpgradeCost.CoinsCost);
        co_return;
    }

    const BusyUnlessFailed busy(UpgradeButton->Owner().Position());
    co_await UIArsenalUtils::UpgradeItem(guid, "Error in upgrade weapon");
    RebuildScreensBelow();
    // Success also means that _userWeapon is set, which the metric dereferences.
    if (ShowOwnedWeapon(guid))
        Metrics::Instance->PurchaseWithCoins_Upgrade(check.UpgradeCost.CoinsCost, *_userWeapon);
}

Task<> WeaponInfoPanel::OnBuild()
{
    if (_isProcessing || !_context || !_context->prototype)
        co_return;
    const ScopedFlag processing(_isProcessing);
    const BusyUnlessFailed busy(BuildButton->Owner().Position());
    // The same guid serves twice: it names the blueprint to build and, afterwards, the finished
    // weapon in the inventory.
    const std::string guid = _context->prototype->Guid;
    // Too few resources come back as a failed answer, not as an exception, so the answer has to be
    // checked here.
    BSExtensions::ThrowIfError(co_await UIArsenalUtils::BuildWeapon(Login::User, guid), "Error in upgrade weapon");

    BasePanel::RebuildPanel();
    // The screen itself turns into the new weapon's, which is reward enough.
    Bootstrap::Instance->RewardReport = nullptr;
    ShowOwnedWeapon(guid);
}

Task<> WeaponInfoPanel::OnMount()
{
    if (_isProcessing || !_userWeapon)
        co_return;
    const ScopedFlag processing(_isProcessing);
    // Held to the end of the method, so that it spans both the change to the fit and the way back.
    const auto announced = Navigator().Announce();
    const Ref<ArsenalPanel> arsenal = Arsenal();
    // PutWeapon decides between a plain mount and a move from another slot. The callback holds its
    // own copies of the arsenal and the context, because this panel may drop its context before it
    // runs.
    co_await UIArsenalUtils::PutWeapon(
        {_requestedSlotIndex, _userWeapon, arsenal->PreLevelPanel().FitEditor(), arsenal},
        [arsenal, context = _context] { arsenal->RebuildPanelWitchContext(context); });
    // Reached after a refusal as well, so the panel closes whether or not the weapon was mounted.
    co_await Navigator().Back(this, VanishAtOnce);
}

Task<> WeaponInfoPanel::OnUnMount()
{
    if (_isProcessing || !_context)
        co_return;
    const ScopedFlag processing(_isProcessing);
    const auto announced = Navigator().Announce();
    // A copy, because the rebuild after the awaited removal needs the context even if hiding has
    // cleared the member.
    const auto context = _context;
    FitEditor& editor = Utility::Require(Arsenal().PreLevelPanel().FitEditor(), "The fit editor");
    // If the editor refuses, nothing is rebuilt and the panel just closes.
    if (editor.CanRemoveWeapon(_requestedSlotIndex) == GameEngine::CanChangeResult::True)
    {
        co_await editor.RemoveWeaponAsync(_requestedSlotIndex);
        Arsenal().RebuildPanelWitchContext(context);
        {
            // The inner block ends the busy state before the hangar is rebuilt.
            const BusyScope busy(UnMountButton->Owner().Position());
            co_await Arsenal().PreLevelPanel().SaveAndBackAsync();
        }
        Arsenal().PreLevelPanel().RebuildPanel();
    }
    co_await Navigator().Back(this, VanishAtOnce);
}

Task<> WeaponInfoPanel::OnBack()
{
    // A press during a running transition is ignored, so that it can't start a second step back.
    if (_isProcessing || Navigator().IsBusy())
        co_return;
    const ScopedFlag processing(_isProcessing);
    co_await Navigator().Back(this);
}
}
