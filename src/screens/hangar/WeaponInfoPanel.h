#pragma once

#include "screens/hangar/WeaponInfoRequestContext.h"
#include "ui/localization/Localization.h"
#include "ui/panels/BasePanel.h"

namespace Game
{
class CostCustomButton;
class WeaponVisualModule;

// One weapon or blueprint in detail, over the hangar or the arsenal, with whatever can be done with it from there:
// upgrade, build, mount or unmount.
class WeaponInfoPanel : public BasePanel
{
public:
    DESCRIBED(WeaponInfoPanel);

    // Fills the screen. The caller then navigates here.
    void ShowWeapon(WeaponInfoRequestContext::Ptr context);
    Engine::Task<> SetVisible(bool visible, Callback callback = {}, bool instant = false) override;
    void ResetPanel() override;
    // Shows the weapon again from the player's inventory, for what was bought in the shop over this screen.
    void Redraw();
    // For a button that wants the screen below redrawn; the game's own flows rebuild it themselves.
    void RebuildUI();

    // The handlers of the buttons; the tasks are started and not awaited.
    Engine::Task<> OnUpgrade();
    Engine::Task<> OnBuild();
    Engine::Task<> OnMount();
    Engine::Task<> OnUnMount();
    Engine::Task<> OnBack();
    // The screen has no change button: nothing calls this, and it does nothing.
    void OnChange() {}

private:
    void Wake() override;
    void Update() override;

    void ShowWeaponView();
    void ShowAbility();
    void ShowDamage();
    void ShowButtons();
    void ShowBlueprintView();
    void RefreshUpgradeButton();
    // The row of buttons takes no room in the frame while it has none to show.
    void FitActions();
    // After the server has replaced the user: shows the new user's item of that weapon. False if there is none.
    bool ShowOwnedWeapon(const std::string& guid);
    void RebuildScreensBelow();

    ArsenalPanel& Arsenal() const;

    bool _isProcessing = false;
    int _requestedSlotIndex = -1;
    // The mount that holds the weapon, or -1.
    int _weaponSlotIndex = -1;
    // Both are null while the screen is hidden.
    WeaponInfoRequestContext::Ptr _context;
    std::shared_ptr<GameEngine::WeaponItem> _userWeapon;

    Engine::Ref<Engine::AlphaGroup> _canvasGroup;
    Engine::AssetRef<GenericPanelRef> _ref, _arsenalPanelRef, _noResourcePanelRef;
    Engine::Ref<Engine::Label> TitleText, LevelText, TypeText, notDataFound, needMoreFragments;
    Engine::Ref<Game::WeaponVisualModule> WeaponVisualModule;
    Engine::Ref<Engine::SceneObject> IsMountedTr, AbilityModuleHolder, DamageModuleHolder;
    Engine::Ref<Engine::Label> AbilityNameText, AbilityLevelText, CountResourceText;
    Engine::Ref<Engine::Image> ResourceIconImage, AbilityMainImage, AbilityExtensionImage;
    Engine::Ref<Engine::Label> DamageAmountText, DamageIncrementText;
    Engine::Ref<Engine::SceneObject> _actions;
    Engine::Ref<Engine::Button> BackButton, MountedButton, UnMountButton, BuildButton;
    Engine::Ref<CostCustomButton> UpgradeButton;
    LocalizedText _levelTitleLocal, _weaponBluePrintLocal, _weaponLocal;
};
}
