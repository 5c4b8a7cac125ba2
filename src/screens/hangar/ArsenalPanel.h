#pragma once

#include "engine/assets/Template.h"
#include "screens/hangar/WeaponInfoRequestContext.h"
#include "tutorial/TutorialArgs.h"
#include "ui/localization/Localization.h"
#include "ui/navigation/NavigationData.h"
#include "ui/panels/BasePanel.h"

namespace GameEngine
{
class User;
class WeaponItem;
class WeaponMountFit;
}

namespace Game
{
class ArsenalWepaonItem;
struct CommonAnswerLocalData;
class ResourceTab;
class VisualPanelData;

class CommonArsenalLocalData : public Utility::SceneKit::WindowedDataAsset
{
public:
    DESCRIBED(CommonArsenalLocalData);

    LocalizedText WeaponOfTheSameColor;
    LocalizedText WeaponOfTheSameColorDescr;
};

// Every weapon that can be mounted, as cards: the player's own, then blueprints, then silhouettes of the rest. It opens
// from the navigation bar for browsing, or over the hangar to fill one mount.
class ArsenalPanel : public BasePanel
{
public:
    DESCRIBED(ArsenalPanel);

    using Context = WeaponInfoRequestContext::Ptr;

    // A return, a mount or a build is running, and further presses are dropped. The flag is here because a card does
    // not outlive its own action.
    bool IsProcessing = false;
    // Raised by a card's mount button.
    Utility::Event<const TutorialArgs&> OnCommonAnyAction;

    Game::PreLevelPanel& PreLevelPanel() const;
    Engine::AssetRef<GenericPanelRef> NoResourcePanelRef() const { return _noResourcePanelRef; }

    // Builds the list for a request and selects the first tab that has something.
    void SetContext(Context context, EArsenalRequestType type);
    void SetFilterWeapon(ResourceTab& tab);
    // Both keep the selected tab.
    void RebuildPanel() override;
    void RebuildPanelWitchContext(Context context);
    // Draws the list again from the player's inventory for the request it was opened with, on the same tab: a list
    // that fills a mount keeps its mount buttons and marks. For what was bought in the shop over it.
    void Redraw();
    void ResetPanel() override;
    Engine::Task<> SetVisible(bool visible, Callback callback = {}, bool instant = false) override;

    void ShowWeaponInfo(Context context);
    // Tells the player that the ship already carries a weapon of that colour.
    Engine::Task<> WeaponColorUsedHandler();
    void RunCommonAnyActionEvent() const { OnCommonAnyAction(TutorialArgs()); }
    // `pos` is where the spinner goes, if a save is left to wait for.
    Engine::Task<> Return(Engine::Vector3 pos);
    void RebuildShipUI();
    // The player's weapons, in the inventory's order, as a list of the caller's own.
    static std::vector<std::shared_ptr<GameEngine::WeaponItem>> GetUserWeaponItem(const GameEngine::User& user);
    // Throws an ArgumentOutOfRangeException, with the reason, for a weapon stored at a level that it does not have:
    // the arsenal cannot show it, and does not open.
    static void RequireShownLevels(const GameEngine::User& user);
    // Given the fit's mounts, rebuilds the ship on display while some weapon of the player's is in none of them. It
    // mounts nothing itself.
    void MountMostPowerfullWeapon(const std::vector<GameEngine::WeaponMountFit>& shipWeapons);

private:
    void Wake() override;
    void FirstFrame() override { SetVisible(false, {}, true); }
    void ApplyNavigationRule(RuleContext& step);
    void Dress(Game::HudDisplayType bars, bool canReturn);

    void BuildList(const Context& context);
    ArsenalWepaonItem& AddCard(const std::string& name);
    void AddOwnedWeapons(const GameEngine::User& user, const Context& context);
    void MarkMountedWeapons(const WeaponInfoRequestContext& context);
    void AddMissingWeapons(const GameEngine::User& user, const Context& context);
    void CheckTabAvailable();
    ResourceTab& GetTabAvailable() const;
    void ResetFilterWeapon();

    int _slotRequestedIndex = -1;
    // Taken from the opening request, and cleared by the reset that every build starts with: the cards always open
    // the weapon screen for a plain look.
    EInfoRequestType _requestType = EInfoRequestType::None;
    EArsenalRequestType _arsenalRequestType = EArsenalRequestType::Default;
    // The request that the list on show was opened with, or null while it is hidden.
    Context _openedFor;
    std::vector<Engine::Ref<ArsenalWepaonItem>> _weaponItemList;
    Engine::Ref<ResourceTab> _activeResourceTab;

    Engine::AssetRef<GenericPanelRef> _genericRef, _weaponInfoPanelRef, _prelevelPanelRef;
    Engine::AssetRef<GenericPanelRef> _visualMessagePanelRef, _noResourcePanelRef;
    Engine::AssetRef<ShipUIRef> _shipUIRef;
    Engine::Ref<Engine::Button> _returnButton;
    Engine::AssetRef<VisualPanelData> _alreadyUseWeaponVisualData;
    Engine::Ref<Engine::AlphaGroup> _canvasGroup;
    Engine::Ref<Engine::SceneObject> _contentParent;
    Engine::Template<ArsenalWepaonItem> _weaponItemTemplate;
    Engine::Ref<ResourceTab> _defaultTab;
    std::vector<Engine::Ref<ResourceTab>> _resourceTabList;
    Engine::AssetRef<CommonAnswerLocalData> _answerLocal;
    Engine::AssetRef<CommonArsenalLocalData> _arsenalLocal;
};
}
