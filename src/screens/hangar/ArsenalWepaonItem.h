#pragma once

#include "engine/math/Color.h"
#include "engine/scene/Component.h"
#include "engine/tween/Tween.h"
#include "screens/hangar/WeaponInfoRequestContext.h"
#include "ui/EswitchMode.h"
#include "ui/Fwd.h"
#include "ui/Refs.h"

namespace Game
{
class ArsenalWeaponVisualModule;
class ResourceIdWrapper;
struct BlinkingData;

// One card of the arsenal. It is filled once, in one of four ways; any change makes the arsenal build new cards.
class ArsenalWepaonItem : public Engine::Component
{
public:
    DESCRIBED(ArsenalWepaonItem);

    using Context = WeaponInfoRequestContext::Ptr;

    // A blueprint whose fragments suffice, whatever the coins.
    bool isCanBuilding = false;
    // A weapon or a blueprint: it makes its resource's tab available.
    bool isVisible = false;
    int RequestedSlotIndex = -1;

    // A blocked card ignores presses.
    void ItemInitial(std::shared_ptr<GameEngine::WeaponItem> weapon, Context context, bool isBlocked);
    void FragmentItemInitial(std::shared_ptr<GameEngine::WeaponPrototype> prototype, int quantity, Context context);
    void SilhouetteItemInitial(const GameEngine::WeaponPrototype& prototype);
    void UnknownItemInitial();

    const std::shared_ptr<GameEngine::WeaponItem>& WeaponItem() const { return _weaponItem; }
    bool IsMounted() const { return _isMounted; }
    int MountSlotIndex() const { return _mountSlotIndex; }
    // 0 for a card that every tab shows.
    int GetResourceId() const;

    void SwitchMount(EswitchMode mode, int slotIndex);
    void SwitchActive(EswitchMode mode) { Owner().SetActive(mode == EswitchMode::On); }
    // When the hangar asks for a mount, a button or the mounted mark takes the place of the progress bar.
    void ButtonBySourceInit(const WeaponInfoRequestContext& context);
    void MountButtonInit(const WeaponInfoRequestContext& context) { ButtonBySourceInit(context); }
    void ButtonByHangarRequestInit(const WeaponInfoRequestContext& context);
    // The arsenal's own request shows the progress bar, whatever it asks for.
    void ButtonByArsenaRequestInit(const WeaponInfoRequestContext& context);
    void BuildButtonInit(const WeaponInfoRequestContext& context);
    // Stops the blinking.
    void UpgradeReadyReset();
    void SetUpgradeReady(bool isActive);
    void SetGlowAlpha(float alpha);
    // Every fill starts from a card that is neither mounted nor can be swapped or upgraded.
    void ResetContextData();

    Context GetContext() const;
    // Bound to the card's buttons; the two tasks are started and not awaited.
    void OnClick();
    Engine::Task<> MountButtonOnClick();
    Engine::Task<> BuildButtonOnClick();

private:
    void Wake() override { ResetData(); }
    void ResetData();
    void ShowKnownWeapon(const GameEngine::WeaponPrototype& prototype, Context context);
    void SetResource(const GameEngine::WeaponPrototype& prototype);

    ArsenalPanel& Arsenal() const;

    bool _isBlocked = false;
    bool _isUpgradable = false;
    bool _isMounted = false;
    // Only an owned weapon can be swapped from its screen, and only when the request allowed it.
    bool _isChangable = false;
    int _mountSlotIndex = -1;
    // None when the weapon's resource has no asset.
    const ResourceIdWrapper* _resourceIdWrapper = nullptr;
    std::optional<Engine::Sequence> _seq;
    Context _context;
    // One of the two, or neither for a card that cannot be pressed.
    std::shared_ptr<GameEngine::WeaponItem> _weaponItem;
    std::shared_ptr<GameEngine::WeaponPrototype> _prototype;

    Engine::AssetRef<GenericPanelRef> _arsenalPanelRef;
    Engine::Ref<Engine::Button> _button, _mountButton, _buildButton;
    Engine::Color fragmentColor;
    Engine::Ref<ArsenalWeaponVisualModule> VisualModule;
    Engine::Ref<Engine::SceneObject> mountedGO;
    Engine::AssetRef<BlinkingData> _blinkingData;
};
}
