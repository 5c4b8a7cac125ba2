/*
 * Runs the screen between choosing a level and playing it: the player looks over the level's
 * tasks, switches or upgrades the ship, opens the weapon screens and launches. Show creates the
 * fit editor on the first visit and keeps it for later ones, and ShowFit redraws the ship, its
 * info and the weapon desk from it. Switching, upgrading and closing share the _isProcessing flag,
 * so one of them does not start while another runs. Steps that change the screen first ask the
 * navigator whether it is busy.
 */
#include "screens/hangar/PreLevelPanel.h"

#include "app/Bootstrap.h"
#include "app/BSExtensions.h"
#include "app/services/Metrics.h"
#include "app/session/Login.h"
#include "battle-scene/ship/ShipUI.h"
#include "data-assets/visuals/ShipVisualIds.h"
#include "data-assets/visuals/TaskVisualIdWrapper.h"
#include "engine/assets/ContentFields.h"
#include "engine/async/Wait.h"
#include "engine/render/SceneDrawer.h"
#include "engine/widgets/Control.h"
#include "engine/widgets/Label.h"
#include "model/battle/enemies/LevelConfig.h"
#include "model/battle/scripting/TaskConfig.h"
#include "model/meta/database/Database.h"
#include "model/meta/database/DBConfig.h"
#include "model/meta/inventory/LootBoxItemExtensions.h"
#include "model/meta/inventory/ShipItem.h"
#include "model/meta/inventory/StaminaCurrencyItem.h"
#include "model/meta/inventory/StaminaCurrencyPrototype.h"
#include "model/meta/inventory/UpgradeExtensions.h"
#include "model/meta/inventory/WeaponItem.h"
#include "model/meta/profile/PlayerShipFit.h"
#include "model/meta/profile/User.h"
#include "screens/hangar/AbilityData.h"
#include "screens/hangar/ArsenalPanel.h"
#include "screens/hangar/FitEditor.h"
#include "screens/hangar/LevelTargetPanel.h"
#include "screens/hangar/ShipInfoPanel.h"
#include "screens/hangar/UIArsenalUtils.h"
#include "screens/hangar/WeaponDeskPanel.h"
#include "screens/hangar/WeaponInfoPanel.h"
#include "screens/shop/CommonTexts.h"
#include "screens/shop/NoResourcePanel.h"
#include "ui/controls/CostCustomButton.h"
#include "ui/dialogs/Busy.h"
#include "ui/dialogs/QuestionPanel.h"
#include "ui/navigation/HudController.h"
#include "ui/navigation/NavigationManager.h"
#include "utility/ScopedFlag.h"

namespace Game
{
using namespace Engine;
using Utility::ScopedFlag;

namespace
{
// For screens that open on top of this one. Hiding this panel would run Closing, which removes the
// task labels and the ship, though the player is coming back to them.
constexpr NavigateArgs OverThisScreen{.PrevHide = ExecutionType::NotExecute};

// The fit that the first Show will build, as far as it can be told before there is an editor; null for none. Asking
// changes nothing, not even the chosen fit.
std::shared_ptr<GameEngine::PlayerShipFit> FitToCome()
{
    if (!Login::User || Login::User->ShipFits.empty())
        return nullptr;
    try
    {
        const int last = static_cast<int>(Login::User->ShipFits.size()) - 1;
        // The empty list was turned away above, so the upper bound is at least 0, as std::clamp
        // requires. With three fits, a stored choice of 7 gives 2.
        return Login::User->GetFit(std::clamp(BSExtensions::SelectedFit(), 0, last));
    }
    catch (const std::exception&)
    {
        // The result only serves to read pictures early, so a fit that cannot be built costs no
        // more than that head start.
        return nullptr;
    }
}

// What the desk shows of a mounted weapon: its card and its ability.
void PrefetchDeskPictures(const GameEngine::WeaponItem& weapon)
{
    try
    {
        if (const auto* look = VisualIdExtensions::Get<WeaponVisualIdWrapper>(weapon.VisualId()))
            Engine::SceneDrawer::Prefetch(look->RewardSprite);
        const UIArsenalUtils::AbilityData ability = UIArsenalUtils::GetAbilityData(weapon);
        for (const auto* sprite : {&ability.shapeSprite, &ability.abilitySprite, &ability.extensionAbilitySprite})
            Engine::SceneDrawer::Prefetch(*sprite);
    }
    catch (const std::exception&)
    {
        // The desk reports a weapon that it cannot show when it shows it.
    }
}

// No user and no stamina item both count as 0, so a level with a cost is then refused.
int Stamina()
{
    const auto stamina = Login::User ? Login::User->Inventory.Stamina() : nullptr;
    return stamina ? stamina->Quantity() : 0;
}
}

DESCRIBE(PreLevelPanel)
{
    BASE(BasePanel);
    FIELDS(_canvasGroup, _returnButton, _launchButton, _leftButton, _rightButton, _levelTargetPanel, _shipInfoPanel,
           _weaponDeskPanel, _levelTitleText, _ref, _questionVisualPanelRef, _noResourcePanelRef, _arsenalPanelRef,
           _weaponInfoPanelRef, _hudRef, _shipUIRef, _levelTitleLocal, _commonLootBoxLocal);
}

void PreLevelPanel::Wake()
{
    _ref->Init(this);
}

void PreLevelPanel::FirstFrame()
{
    _returnButton->Clicked.Subscribe(this, &PreLevelPanel::Return);
    _leftButton->Clicked.Subscribe(this, [this] { SwitchShip(false); });
    _rightButton->Clicked.Subscribe(this, [this] { SwitchShip(true); });
    _launchButton->AddHandler([this] { Launching(); });
    _levelTargetPanel->SetVisible(false, {}, true);
    // Fades the group directly: SetVisible(false) would also run Closing, which is meant for a
    // screen that has been shown and has a ship to remove.
    CanvasGroupeFade(_canvasGroup, false, {}, true);
}

Task<> PreLevelPanel::Show(std::shared_ptr<GameEngine::LevelConfig> levelConfig,
                           std::shared_ptr<GameEngine::EpisodeConfig> episodeConfig)
{
    const GameEngine::LevelConfig& level = Utility::Require(levelConfig, "The level");
    const GameEngine::EpisodeConfig& episode = Utility::Require(episodeConfig, "The episode");
    _activeLevelConfig = levelConfig;
    _activeEpisodeConfig = episodeConfig;
    // Worked out anew on every Show, as it depends on the user as well as on the level. The launch
    // button and both launch steps read this stored copy.
    _levelStartInfo = episode.GetLevelStartInfo(episode.Guid, level.LevelNodeGuid, Login::RequireUser());
    // Has to be finished before ShowFit, which uses the editor without a check. If it throws, no
    // task label has been added yet.
    if (!_fitEditor)
        _fitEditor = co_await Game::FitEditor::CreateAsync(Login::User, BSExtensions::SELECTED_FIT_PROVIDER, true);

    ShowFit();
    _levelTargetPanel->TaskLabelsInit(level.TaskConfigs);
    _levelTargetPanel->SetVisible(true);
    _levelTitleText->Text = _levelTitleLocal.Value() + ' ' + level.Title;
    // It fades in from the next frame on; the pictures of the chosen ship and of the tasks are known only now.
    PrefetchPictures();
    co_await Delay(0.001f);
}

void PreLevelPanel::PrefetchPictures(const GameEngine::LevelConfig* level) const
{
    // Show puts up the level's tasks, and on a first visit the ship's weapons and the desk, as it fills the screen, a
    // frame or two before the screen shows: too late for a large picture to be read meanwhile.
    Engine::SceneDrawer::Prefetch(Owner());
    if (level)
        for (const auto& task : level->TaskConfigs)
            if (const auto* visual = task ? VisualIdExtensions::Get<TaskVisualIdWrapper>(task->VisualId) : nullptr)
                Engine::SceneDrawer::Prefetch(visual->Sprite);
    // There is a fit to foresee only before the first visit. Show itself calls this when the
    // editor exists, so the weapon part is then skipped and the ship's own pictures are asked for
    // with a null fit.
    const auto upcoming = _fitEditor ? nullptr : FitToCome();
    if (upcoming)
        for (const GameEngine::WeaponMountFit& mount : upcoming->Weapons)
            if (mount.WeaponItem)
                PrefetchDeskPictures(*mount.WeaponItem);
    if (_shipUIRef->Value)
        _shipUIRef->Value->PrefetchPictures(upcoming.get());
}

void PreLevelPanel::RebuildPanel()
{
    BasePanel::RebuildPanel();
    // Before the first Show there is no editor to draw from, and a hidden panel is drawn by its
    // next Show anyway.
    if (Owner().IsActiveSelf() && _fitEditor)
        ShowFit();
}

void PreLevelPanel::ShowFit()
{
    _shipUIRef->Value->RebuildShip(_fitEditor.get());
    _leftButton->Owner().SetActive(_fitEditor->CanScroll());
    _rightButton->Owner().SetActive(_fitEditor->CanScroll());

    const GameEngine::User& user = Login::RequireUser();
    _shipInfoPanel->SetShipInfo(user, *_fitEditor);
    // Compares counts only: three mounted of five owned leaves a spare weapon, three of three does
    // not.
    const bool hasSpareWeapon =
        _fitEditor->GetMountedWeaponItems().size() < ArsenalPanel::GetUserWeaponItem(user).size();
    _weaponDeskPanel->SetWeaponInfo(*_fitEditor, hasSpareWeapon);
}

void PreLevelPanel::UpdateLaunchButton()
{
    const int cost = _levelStartInfo.StaminaCost;
    _launchButton->SwitchActiveCostObject(cost != 0);
    // A free level hides the cost and leaves the colour and the price as they were. With a cost of
    // 5 and a stamina of 3 the colour is switched to false, but the button itself is not locked;
    // Launch makes the check that counts.
    if (cost == 0)
        return;
    const auto& currency = GameEngine::Database::DBConfig().StaminaCurrency;
    _launchButton->SwitchColor(Stamina() >= cost);
    _launchButton->Set(cost, CurrencyIcon(Utility::Require(currency, "The stamina currency")));
}

Task<> PreLevelPanel::SwitchShip(bool forward)
{
    if (_isProcessing)
        co_return;
    // Raised before the first co_await, so that a second press cannot slip in between the check
    // and the flag. It falls when the coroutine ends, by an exception too.
    const ScopedFlag processing(_isProcessing);
    const BusyUnlessFailed busy((forward ? _rightButton : _leftButton)->Owner().Position());
    co_await (forward ? _fitEditor->NextAsync() : _fitEditor->PrevAsync());
    // The choice is the player's, as a switch on the settings screen is: it is kept at once, not only when the game
    // loses focus, so that a game that ends without warning opens with the ship that it showed.
    Bootstrap::Instance->Save();
    RebuildPanel();
}

Task<> PreLevelPanel::UpgradeShip(Vector3 pos)
{
    if (_isProcessing)
        co_return;
    const ScopedFlag processing(_isProcessing);
    // Holding the pointer keeps this item alive through the upgrade, even if a user update makes
    // the editor open a new fit meanwhile.
    const auto ship = Utility::Require(_fitEditor, "The fit editor").GetShip();
    const GameEngine::CanUpgradeResult check = GameEngine::CanUpgrade(Login::RequireUser(), ship->Key());
    if (!check.CanUpgrade)
    {
        UIArsenalUtils::OfferMissingCoins(_noResourcePanelRef, check.UpgradeCost.CoinsCost);
        co_return;
    }

    const BusyUnlessFailed busy(pos);
    co_await UIArsenalUtils::UpgradeItem(ship->Key(), "Error in upgrade ship");
    // Reports the cost found before the upgrade, which is the one paid; asking again now could
    // give the price of the next upgrade.
    Metrics::Instance->PurchaseWithCoins_Upgrade(check.UpgradeCost.CoinsCost, *ship);
    RebuildPanel();
}

void PreLevelPanel::Launching()
{
    const bool hasEmptySlot = GameEngine::LBHasEmptySlots(Login::RequireUser().Inventory);
    // A free slot ends the reminder's effect. With full slots the player is asked once, and after
    // agreeing launches without the question until a launch finds a free slot; the next time the
    // slots are full, the question returns.
    if (hasEmptySlot)
        _isLootBoxReminded = false;
    OnCommonAnyAction(TutorialArgs());
    // The question is worth asking only when the main reward can still be won and there is no slot
    // to put it in.
    if (!_levelStartInfo.CanGetMainReward || hasEmptySlot || _isLootBoxReminded)
    {
        Launch();
        return;
    }

    const auto question = _questionVisualPanelRef->GetPanel<QuestionPanel>();
    question->SetPanel({}, [this] {
        Launch();
        // Set only when the player agrees, and even if Launch then stops for lack of stamina.
        _isLootBoxReminded = true;
    });
    question->SetText(_commonLootBoxLocal->CaseSlotsFullWarningLocale.Value(),
                      _commonLootBoxLocal->CaseSlotsFullWarningDescrLocale.Value());
    question->SetVisible(true, {}, true);
}

Task<> PreLevelPanel::Launch()
{
    if (Navigator().IsBusy())
        co_return;
    // Checked here and not in Launching, so that both ways in, the direct one and the one through
    // the question, pass it. Nothing on the screen has changed yet when it refuses.
    if (Stamina() < _levelStartInfo.StaminaCost)
    {
        _noResourcePanelRef->GetPanel<NoResourcePanel>()->SetPanel(EProductType::ENERGY, _levelStartInfo.StaminaCost);
        co_return;
    }

    _hudRef->Value->SetDisplay(Game::HudDisplayType::None);
    co_await Navigator().Navigate(this, nullptr);
    // Leaving the screen runs Closing, which ends by destroying the ship entity. The ship is
    // therefore built again only after the navigation is over; built earlier, it would be gone
    // when the level starts.
    _shipUIRef->Value->RebuildShip(_fitEditor.get());
    Bootstrap::Instance->StartLevel(_activeEpisodeConfig, _activeLevelConfig, _levelStartInfo);
}

void PreLevelPanel::Return()
{
    if (!Navigator().IsBusy())
        Navigator().Back(this);
}

void PreLevelPanel::ShowWeaponInfoPanel(WeaponInfoRequestContext::Ptr context)
{
    if (Navigator().IsBusy())
        return;
    context->sourceType = ESourceType::Hangar;
    // The panel gets its weapon before the navigation starts, so that it is already filled when it
    // appears. The arsenal below is handled the other way round.
    _weaponInfoPanelRef->GetPanel<WeaponInfoPanel>()->ShowWeapon(context);
    Navigator().Navigate(this, _weaponInfoPanelRef, OverThisScreen);
}

Task<> PreLevelPanel::RequestArsenal(WeaponInfoRequestContext::Ptr context)
{
    if (Navigator().IsBusy())
        co_return;
    OnCommonAnyAction(TutorialArgs());
    context->sourceType = ESourceType::Hangar;
    // An arsenal that refuses before it shows leaves the hangar where it was, saying why.
    if (const auto refusal =
            co_await BSExtensions::RefusalOf(Navigator().Navigate(this, _arsenalPanelRef, OverThisScreen)))
    {
        co_await BSExtensions::RunNotOpened(*refusal);
        co_return;
    }
    // Handed over only after the arsenal has opened, so a refused one is left without a request
    // from this screen.
    _arsenalPanelRef->GetPanel<ArsenalPanel>()->SetContext(context, EArsenalRequestType::Hangar);
}

Task<> PreLevelPanel::SaveAndBackAsync(Callback callback)
{
    if (_fitEditor && callback)
        callback();
    return {};
}

Task<> PreLevelPanel::SetVisible(bool visible, Callback callback, bool instant)
{
    const BusyScope busy;
    const Task<> closing = visible ? Task<>() : Closing(Vector3(0));
    // The closing steps are started before the fade and run alongside it, and the screen counts as
    // hidden only when both are done. When showing, the empty task leaves just the fade to wait
    // for.
    co_await WhenAll(closing, CanvasGroupeFade(_canvasGroup, visible, std::move(callback), instant));
    _isProcessing = false;
}

Task<> PreLevelPanel::Closing(Vector3 pos)
{
    // While a switch or an upgrade holds the flag, the task labels and the ship are left as they
    // are.
    if (_isProcessing)
        co_return;
    const ScopedFlag processing(_isProcessing);
    co_await WhenAll(_levelTargetPanel->Hide(), AsyncSave(pos));
    // Comes after the wait, so that the ship stays in place while the tasks slide out.
    _shipUIRef->Value->DestroyShipEntity();
}

// The cover is already up while the screen hides; the spinner shows only when a change is still being saved.
Task<> PreLevelPanel::AsyncSave(Vector3 pos)
{
    if (!_fitEditor || !_fitEditor->IsChanged)
        co_return;
    DarkCanvasBusy& busy = *DarkCanvasBusy::Instance;
    busy.SetBusBaryPosition(pos);
    busy.RunBusyBar(EswitchMode::On);
    co_await SaveAndBackAsync();
}
}
