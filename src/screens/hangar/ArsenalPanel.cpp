/*
 * Builds and runs the list of weapon cards, for browsing or for filling one mount. SetContext
 * stores the request, and BuildList clears the old cards, then adds owned weapons, mount marks,
 * blueprints, silhouettes and a closing unknown card before it works out which resource tabs have
 * something to show. A tab filter then switches cards on and off without a rebuild. Cards call
 * back into ShowWeaponInfo and the rebuild methods, and share IsProcessing so that one action runs
 * at a time. Hiding forgets the request at once and leaves the cards to the fade's callback.
 */
#include "screens/hangar/ArsenalPanel.h"

#include "app/Bootstrap.h"
#include "app/session/Login.h"
#include "battle-scene/ship/ShipUI.h"
#include "engine/assets/ContentFields.h"
#include "engine/widgets/Control.h"
#include "engine/widgets/ScrollView.h"
#include "model/battle/ship/LevelInfos.h"
#include "model/battle/ship/WeaponPrototype.h"
#include "model/meta/database/Database.h"
#include "model/meta/inventory/CurrencyItem.h"
#include "model/meta/inventory/CurrencyPrototype.h"
#include "model/meta/inventory/WeaponItem.h"
#include "model/meta/profile/User.h"
#include "screens/hangar/ArsenalWepaonItem.h"
#include "screens/hangar/FitEditor.h"
#include "screens/hangar/PreLevelPanel.h"
#include "screens/hangar/ResourceTab.h"
#include "screens/hangar/WeaponInfoPanel.h"
#include "screens/hud/NaviBar.h"
#include "screens/shop/CommonTexts.h"
#include "tutorial/TutorialManager.h"
#include "ui/dialogs/Busy.h"
#include "ui/dialogs/MessagePanel.h"
#include "ui/navigation/NavigationManager.h"
#include "utility/ScopedFlag.h"

namespace Game
{
using namespace Engine;
using GameEngine::Database;
using GameEngine::WeaponPrototype;

DESCRIBE(CommonArsenalLocalData)
{
    BASE(Utility::SceneKit::WindowedDataAsset);
    FIELDS(WeaponOfTheSameColor, WeaponOfTheSameColorDescr);
}

DESCRIBE(ArsenalPanel)
{
    BASE(BasePanel);
    FIELDS(_genericRef, _weaponInfoPanelRef, _prelevelPanelRef, _shipUIRef, _visualMessagePanelRef, _noResourcePanelRef,
           _returnButton, _alreadyUseWeaponVisualData, _canvasGroup, _contentParent, _weaponItemTemplate, _defaultTab,
           _resourceTabList, _answerLocal, _arsenalLocal);
}

void ArsenalPanel::Wake()
{
    _genericRef->Init(this);
    _returnButton->Clicked.Subscribe(this, [this] { Return(_returnButton->Owner().Position()); });
    Navigator().NavigationData().AddRule(_genericRef, [this](RuleContext& step) { ApplyNavigationRule(step); });
}

PreLevelPanel& ArsenalPanel::PreLevelPanel() const
{
    return *_prelevelPanelRef->GetPanel<Game::PreLevelPanel>();
}

// Before anything moves, so that a refusal leaves every screen as it was.
void ArsenalPanel::ApplyNavigationRule(RuleContext& step)
{
    // Only a forward show is checked; hiding and coming back pass without a look at the inventory.
    if (step.NavigateAction == NavigateAction::Show && !step.IsBack)
        RequireShownLevels(Login::RequireUser());
    // Keeping the history lets a later return from the weapon screen find the hangar panel in it,
    // which decides how this panel is dressed.
    step.Args.ClearHistory = false;
    if (step.EventArgs.SenderIs<NaviBar>())
    {
        // Index -1 means that no mount is being filled, so BuildList skips the mount marks and
        // blueprints get no build button.
        SetContext(std::make_shared<WeaponInfoRequestContext>(-1, ESourceType::Arsenal), EArsenalRequestType::Arsenal);
        Dress(Game::HudDisplayType::All, false);
    }
    else if (step.EventArgs.SenderIs<Game::PreLevelPanel>())
        Dress(Game::HudDisplayType::Top, true);
    else if (step.EventArgs.SenderIs<WeaponInfoPanel>())
    {
        // It stayed on screen under the weapon. Over the hangar, the way back leads there.
        step.Args.NewShow = ExecutionType::NotExecute;
        const bool overHangar = std::ranges::count(Navigator().History(), _prelevelPanelRef) > 0;
        Dress(overHangar ? Game::HudDisplayType::Top : Game::HudDisplayType::All, overHangar);
    }
}

void ArsenalPanel::Dress(Game::HudDisplayType bars, bool canReturn)
{
    HudDisplayType = bars;
    _returnButton->Owner().SetActive(canReturn);
}

Task<> ArsenalPanel::SetVisible(bool visible, Callback callback, bool instant)
{
    if (!visible)
    {
        // The type and the request go at once, so a Redraw during the fade does nothing. The cards
        // go in the callback handed to the fade, before the caller's own callback runs.
        _arsenalRequestType = EArsenalRequestType::Default;
        _openedFor = nullptr;
        callback = [this, callback] {
            ResetPanel();
            if (callback)
                callback();
        };
    }
    return CanvasGroupeFade(_canvasGroup, visible, std::move(callback), instant);
}

void ArsenalPanel::ResetPanel()
{
    BasePanel::ResetPanel();
    _requestType = EInfoRequestType::None;
    // Switched off as well, or the grid would make room for them until the frame ends.
    for (const auto& card : std::exchange(_weaponItemList, {}))
    {
        // Stops the endless glow, which writes to the card's images, before the card goes. The
        // exchange in the loop's head has already emptied the list, so the next build starts from
        // none.
        card->UpgradeReadyReset();
        card->Owner().SetActive(false);
        card->Owner().Destroy();
    }
}

void ArsenalPanel::SetContext(Context context, EArsenalRequestType type)
{
    _slotRequestedIndex = context->slotIndex;
    _requestType = context->requestType;
    _arsenalRequestType = type;
    _openedFor = context;
    BuildList(context);
    // The tab is chosen after the build, because BuildList is what updates isVisible on the tabs
    // that GetTabAvailable searches.
    SetFilterWeapon(GetTabAvailable());
}

void ArsenalPanel::Redraw()
{
    if (!_openedFor)
        return;
    BuildList(_openedFor);
    SetFilterWeapon(_activeResourceTab ? *_activeResourceTab : GetTabAvailable());
}

void ArsenalPanel::RebuildPanel()
{
    // Unlike Redraw, this makes a new request from the slot alone, so the source and request type
    // of the opening request are not carried over.
    RebuildPanelWitchContext(std::make_shared<WeaponInfoRequestContext>(_slotRequestedIndex));
}

void ArsenalPanel::RebuildPanelWitchContext(Context context)
{
    BasePanel::RebuildPanel();
    // A request that went through the weapon screen becomes the hangar's again.
    if (context->slotIndex >= 1 && context->sourceType == ESourceType::Arsenal && context->prevContext)
    {
        // ShowWeaponInfo had marked the context as coming from the arsenal. Left that way,
        // ButtonBySourceInit would show progress bars where the hangar's request needs mount
        // buttons. The context is changed in place, so other holders of the pointer see the change
        // too.
        context->isNotEmbedded = true;
        context->sourceType = context->prevContext->sourceType;
        context->requestType = context->prevContext->requestType;
    }
    BuildList(context);
    SetFilterWeapon(_activeResourceTab ? *_activeResourceTab : GetTabAvailable());
}

void ArsenalPanel::BuildList(const Context& context)
{
    ResetPanel();
    const GameEngine::User& user = Login::RequireUser();
    AddOwnedWeapons(user, context);
    // Marks are set while the list holds owned cards alone: MarkMountedWeapons reads through each
    // card's WeaponItem, which blueprint and silhouette cards do not set. The slot is the one that
    // SetContext stored, not the one in the context passed here.
    if (_slotRequestedIndex >= 0)
        MarkMountedWeapons(*context);
    AddMissingWeapons(user, context);
    AddCard("UnknownWeapon").UnknownItemInitial();
    CheckTabAvailable();
}

ArsenalWepaonItem& ArsenalPanel::AddCard(const std::string& name)
{
    ArsenalWepaonItem& card = _weaponItemTemplate.Instantiate(&*_contentParent);
    card.Owner().Name = name;
    _weaponItemList.emplace_back(card);
    return card;
}

// The newest weapon comes first.
void ArsenalPanel::AddOwnedWeapons(const GameEngine::User& user, const Context& context)
{
    const bool isBlocked = TutorialManager::Instance && TutorialManager::Instance->IsBlockedWeaponInfoButton;
    for (const auto& weapon : user.Inventory.Weapons())
    {
        if (weapon->Prototype()->IsEmbeded)
            continue;
        ArsenalWepaonItem& card = AddCard(weapon->Prototype()->AssetName.value_or(""));
        card.ItemInitial(weapon, context, isBlocked);
        // Each card goes to the front on screen, while _weaponItemList keeps the inventory's
        // order: weapons A, B, C are shown as C, B, A. Blueprints and silhouettes are added
        // afterwards and stay behind them.
        card.Owner().SetSiblingIndex(0);
    }
}

void ArsenalPanel::MarkMountedWeapons(const WeaponInfoRequestContext& context)
{
    const auto mounted = Utility::Require(PreLevelPanel().FitEditor(), "The fit editor").GetMountedWeaponItems();
    for (int position = 0; position < std::ssize(mounted); ++position)
    {
        for (const auto& card : _weaponItemList)
        {
            if (card->WeaponItem()->Prototype() == mounted[position]->Prototype())
                card->SwitchMount(EswitchMode::On, position);
            // Runs again for every mounted position, and the last pass counts. In a slot request,
            // a card mounted at position 2 gets a mount button in passes 0 and 1, and pass 2 swaps
            // it for the mounted mark.
            card->ButtonBySourceInit(context);
        }
    }
}

void ArsenalPanel::AddMissingWeapons(const GameEngine::User& user, const Context& context)
{
    std::vector<std::shared_ptr<WeaponPrototype>> blueprints;
    const auto isMissing = [&](const std::shared_ptr<WeaponPrototype>& weapon) {
        return weapon && !weapon->IsEmbeded && !user.Inventory.Contains(weapon->Guid);
    };

    for (const auto& currency : user.Inventory.CurrencyItems())
    {
        // A lookup that finds nothing is turned away by isMissing, and so is a weapon that the
        // player already owns: leftover fragments do not give it a second card.
        const auto weapon = Database::Get<WeaponPrototype>(currency->Prototype()->FragmentsFor);
        if (!currency->Prototype()->IsFragments || !isMissing(weapon))
            continue;
        // Remembered so that the silhouette loop below leaves this weapon out.
        blueprints.push_back(weapon);
        ArsenalWepaonItem& card = AddCard(weapon->AssetName.value_or(""));
        card.FragmentItemInitial(weapon, currency->Quantity(), context);
        if (_slotRequestedIndex >= 0 && card.isCanBuilding)
            card.BuildButtonInit(*context);
    }

    for (const auto& weapon : Database::Get<WeaponPrototype>())
        if (isMissing(weapon) && std::ranges::count(blueprints, weapon) == 0)
            AddCard(weapon->AssetName.value_or("")).SilhouetteItemInitial(*weapon);
}

void ArsenalPanel::CheckTabAvailable()
{
    for (const auto& tab : _resourceTabList)
    {
        // Looks for a card that has the tab's resource and isVisible, which owned and blueprint
        // cards set in ShowKnownWeapon. A tab without such a card cannot be pressed.
        tab->isVisible = std::ranges::any_of(_weaponItemList, [&](const auto& card) {
            return card->isVisible && card->GetResourceId() == tab->GetResourceId();
        });
        tab->Button().SetInteractable(tab->isVisible);
    }
}

ResourceTab& ArsenalPanel::GetTabAvailable() const
{
    const auto found = std::ranges::find_if(_resourceTabList, [](const auto& tab) { return tab->isVisible; });
    // With no visible tab the first one is taken, and at(0) throws if the panel has no tabs.
    return found != _resourceTabList.end() ? **found : *_resourceTabList.at(0);
}

void ArsenalPanel::SetFilterWeapon(ResourceTab& tab)
{
    const int id = tab.GetResourceId();
    // A tab with id 0 stands for no filter and selects _defaultTab. The old tab goes off before
    // the new one goes on, so picking the tab that is already selected leaves it on.
    const Ref<ResourceTab> previous = std::exchange(_activeResourceTab, id != 0 ? Ref<ResourceTab>(tab) : _defaultTab);
    if (previous)
        previous->SwitchSelected(EswitchMode::Off);
    _activeResourceTab->SwitchSelected(EswitchMode::On);

    // Cards with id 0, such as the unknown card, pass every filter: under tab 3, cards with ids 3
    // and 0 stay, and one with id 5 is switched off.
    if (id == 0)
        ResetFilterWeapon();
    else
        for (const auto& card : _weaponItemList)
            card->SwitchActive(ToSwitchMode(card->GetResourceId() == 0 || card->GetResourceId() == id));
    // Only a change of tab scrolls to the start, so a rebuild on the same tab does not throw the
    // player back.
    if (auto* list = _contentParent->GetInParents<ScrollView>(); list && previous != _activeResourceTab)
        list->ScrollTo(0);
}

void ArsenalPanel::ResetFilterWeapon()
{
    for (const auto& card : _weaponItemList)
        card->SwitchActive(EswitchMode::On);
}

void ArsenalPanel::ShowWeaponInfo(Context context)
{
    if (IsProcessing || Navigator().IsBusy())
        return;
    context->requestType = _requestType;
    // RebuildPanelWitchContext later tests for this source before it restores the hangar's request
    // from prevContext.
    context->sourceType = ESourceType::Arsenal;
    _weaponInfoPanelRef->GetPanel<WeaponInfoPanel>()->ShowWeapon(context);
    // The list is not hidden under the weapon screen, and ApplyNavigationRule matches this by not
    // showing it again on the way back.
    Navigator().Navigate(this, _weaponInfoPanelRef, {.PrevHide = ExecutionType::NotExecute});
}

Task<> ArsenalPanel::WeaponColorUsedHandler()
{
    const CancellationToken token = Bootstrap::DestroyToken();
    token.ThrowIfCancellationRequested();
    const MessagePanel::MessageOptions options{
        .Title = _arsenalLocal->WeaponOfTheSameColor.Value(),
        .Remark = _arsenalLocal->WeaponOfTheSameColorDescr.Value(),
        .Choices = {std::make_shared<MessagePanel::Choice>(_answerLocal->Ok.Value(), 200.f)},
        .VisualData = _alreadyUseWeaponVisualData};
    co_await _visualMessagePanelRef->GetPanel<MessagePanel>()->RunMessage(options, token);
}

Task<> ArsenalPanel::Return(Vector3 pos)
{
    if (IsProcessing || Navigator().IsBusy())
        co_return;
    // Holds IsProcessing until the coroutine ends, by return or by exception, so a second press
    // during the save or the way back is dropped.
    const Utility::ScopedFlag processing(IsProcessing);
    if (const auto& editor = PreLevelPanel().FitEditor(); editor && editor->IsChanged)
    {
        const BusyScope busy(pos);
        co_await PreLevelPanel().SaveAndBackAsync();
    }
    // The whole hangar, not only its ship: a mount's own rebuild reaches the desk only through the screen that the
    // arsenal was last shown back from, and after the shop opened over it that is the shop.
    if (_arsenalRequestType == EArsenalRequestType::Hangar)
        PreLevelPanel().RebuildPanel();
    // Going back comes last, since hiding this panel resets _arsenalRequestType, which the test
    // above still needs.
    co_await Navigator().Back(this);
}

void ArsenalPanel::RequireShownLevels(const GameEngine::User& user)
{
    // LevelInfoAt is called for its exception alone and its result is dropped. Embedded weapons
    // are passed over, as they get no card.
    for (const auto& weapon : user.Inventory.Weapons())
        if (!weapon->Prototype()->IsEmbeded)
            GameEngine::LevelInfoAt(weapon->Prototype()->LevelData.LevelInfos, weapon->Level);
}

std::vector<std::shared_ptr<GameEngine::WeaponItem>> ArsenalPanel::GetUserWeaponItem(const GameEngine::User& user)
{
    return Utility::ToVector(user.Inventory.Weapons());
}

void ArsenalPanel::MountMostPowerfullWeapon(const std::vector<GameEngine::WeaponMountFit>& shipWeapons)
{
    // Compares the item objects themselves, where MarkMountedWeapons compares prototypes.
    const auto mounted = [&](const std::shared_ptr<GameEngine::WeaponItem>& weapon) {
        return std::ranges::any_of(shipWeapons, [&](const auto& mount) { return mount.WeaponItem == weapon; });
    };
    const auto owned = GetUserWeaponItem(Login::RequireUser());
    // With three weapons owned and two of them mounted the ship is rebuilt; with all of them
    // mounted, or none owned, nothing happens. Embedded weapons count here as well.
    if (!std::ranges::all_of(owned, mounted))
        RebuildShipUI();
}

void ArsenalPanel::RebuildShipUI()
{
    _shipUIRef->Value->RebuildShip(PreLevelPanel().FitEditor().get());
}
}
