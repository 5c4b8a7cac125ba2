#pragma once

#include "battle-scene/entity/BaseEntityData.h"
#include "battle-scene/entity/BaseEntityWrapper.h"
#include "battle-scene/pieces/PieceTargets.h"
#include "engine/tween/Tween.h"
#include "model/battle/ship/PlayerShip.h"

namespace Game
{
class AimIndicator;
class CameraData;
struct PauseButtonRef;
class PlayerShipData;
class ShieldData;
class ShipProgressIndicator;
struct ShipProgressIndicatorRef;
class WeaponData;

// The player's ship in space: an unseen anchor that carries the camera and that enemies shoot at. It keeps the hull's
// gauge and the aim brackets up to date, makes the views of the weapons and the shield, and turns taps into targets.
class PlayerShipWrapper : public BaseEntityWrapperOf<GameEngine::PlayerShip, PlayerShipData>, public IResourceTarget
{
public:
    DESCRIBED(PlayerShipWrapper);

    void Init(GameEngine::PlayerShip& ship, PlayerShipData& data) override;
    ShipProgressIndicator& StrenghtIndicator() const;
    std::optional<Engine::Vector3> ResourcePoint() const override;
    void OnEvent(GameEngine::PlayerShip& sender, const GameEngine::PlayerShip::PlayerShipEventArgs& args);
    void OnPointerReleased(int pointerId, Engine::Vector2 screenPosition);
    void UISetStrenght(bool instant);
    void LockCamera(bool isLocked);
    void AimUpdate() { SetTargetAim(Entity->FindNearestTarget()); }
    void SetTargetAim(const GameEngine::MetaEnitity* target);
    void ShipDamageShake(float shakingRange);

    // One bus subscription each, made or undone; EventsAction calls them in this order.
    void WeaponCreatedSubAction(Utility::SubAction subAction);
    void ShieldCreatedSubAction(Utility::SubAction subAction);

private:
    void EventsAction(Utility::SubAction subAction) override;
    void OnStarted() override;
    void OnDestroyed() override;
    void Update() override;

    void OnWeaponCreated(GameEngine::IEventSender* sender, const CreatedArgs<GameEngine::Weapon>& args);
    void OnShieldCreated(GameEngine::IEventSender* sender, const CreatedArgs<GameEngine::Shield>& args);

    void ShowControls(bool visible);
    void WarpOut();

    Engine::AssetRef<CameraData> _cameraData;
    Engine::AssetRef<ShipProgressIndicatorRef> _strenghtIndicator;
    Engine::AssetRef<PauseButtonRef> _pauseButton;
    Engine::Tween _warpAnim;
    Engine::Ref<AimIndicator> _aimIndicator;
};

class PlayerShipData : public BaseEntityDataOf<GameEngine::PlayerShip, PlayerShipData, PlayerShipWrapper>
{
public:
    DESCRIBED(PlayerShipData);

    float LineVerticalPos = 0;
    // The dash down the lane that ends a level.
    float WarpOutDelay = 0;
    float WarpOutZ = 0;
    float WarpOutDuration = 0;
    Engine::Ease WarpOutEase = Engine::Ease::Default;
    Engine::Template<AimIndicator> AimIndicatorTemplate;
    Engine::AssetRef<Game::CameraData> CameraData;
    Engine::AssetRef<Game::WeaponData> WeaponData;
    Engine::AssetRef<Game::ShieldData> ShieldData;
};
}
