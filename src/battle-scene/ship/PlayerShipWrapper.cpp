/*
 * Ties the player's ship in the model to what the battle scene shows. On start it fills the gauge,
 * reveals the controls, listens for pointer releases and hands the space camera's rig its anchor.
 * Each frame it aims at the nearest target until the battle is decided. Events from the ship shake
 * the cameras, refresh the gauge or start the dash that ends the level, and OnDestroyed undoes
 * what the start and Init set up.
 */
#include "battle-scene/ship/PlayerShipWrapper.h"

#include "battle-scene/cameras/CameraData.h"
#include "battle-scene/cameras/CameraShake.h"
#include "battle-scene/enemies/ITapTarget.h"
#include "battle-scene/input/InputManager.h"
#include "battle-scene/pause/PauseButton.h"
#include "battle-scene/ship/AimIndicator.h"
#include "battle-scene/ship/ShieldWrapper.h"
#include "battle-scene/ship/ShipProgressIndicator.h"
#include "battle-scene/weapons/WeaponWrapper.h"
#include "engine/assets/ContentFields.h"
#include "engine/input/Collider.h"
#include "engine/render/Camera.h"
#include "engine/scene/Constraints.h"
#include "engine/tween/Tweens.h"
#include "model/battle/enemies/Asteroid.h"
#include "model/battle/enemies/EnemyShip.h"
#include "model/meta/inventory/ShipItem.h"
#include "model/meta/profile/PlayerShipFit.h"

namespace Game
{
using namespace Engine;
using GameEngine::PlayerShip;

namespace
{
// Hits beyond this count are ignored, even when one of them has a lower order.
constexpr std::size_t MostHitsConsidered = 8;

// A source that is neither an asteroid nor an enemy ship makes no sound. That includes null, since
// a dynamic_cast of null gives null.
void PlayHitSound(const GameEngine::BaseEntity* source)
{
    if (const auto* asteroid = dynamic_cast<const GameEngine::Asteroid*>(source))
        asteroid->Config->PlayerShipCollisionAudio.Play();
    else if (const auto* ship = dynamic_cast<const GameEngine::EnemyShip*>(source))
        ship->Config->PlayerHitAudio.Play();
}

// The target with the lowest order, and of those the nearest. The ray is the space camera's, so only what that
// camera draws may stop it: the colliders of the flat layer share the world with it, and would otherwise take up
// the few hits that are looked at with things the player never aimed at.
ITapTarget* FrontTarget(const Ray& ray)
{
    const std::vector<RayHit> hits = Collider::CastRay(ray, LayerMask::Of(LayerNamed("space")));
    ITapTarget* front = nullptr;
    // span::first needs a count no greater than the span's size, hence the min for rays with few
    // hits.
    for (const RayHit& hit : std::span(hits).first(std::min(hits.size(), MostHitsConsidered)))
    {
        // The collider may sit on a child of the view, so the target is looked for through the
        // parents.
        ITapTarget* target = hit.Target->Owner().GetInParents<ITapTarget>();
        // Only a strictly lower order replaces the choice, so on a tie the earlier hit stays:
        // orders 2, 1, 1 pick the second hit. Targets without an entity are passed over, which
        // lets the caller use TapEntity for the reordering.
        if (target && target->TapEntity() && (!front || target->TapEntity()->Order < front->TapEntity()->Order))
            front = target;
    }
    return front;
}
}

DESCRIBE(PlayerShipData)
{
    BASE(BaseEntityData);
    FIELDS(_wrapperTemplate, LineVerticalPos, WarpOutDelay, WarpOutZ, WarpOutDuration, WarpOutEase,
           AimIndicatorTemplate, CameraData, WeaponData, ShieldData);
}

DESCRIBE(PlayerShipWrapper)
{
    BASE(BaseEntityWrapper);
    FIELDS(_cameraData, _strenghtIndicator, _pauseButton);
}

void PlayerShipWrapper::Init(PlayerShip& ship, PlayerShipData& data)
{
    BaseEntityWrapperOf::Init(ship, data);
    // This view owns the brackets from here on and destroys them in OnDestroyed.
    _aimIndicator = data.AimIndicatorTemplate.Instantiate();
}

void PlayerShipWrapper::EventsAction(Utility::SubAction subAction)
{
    // Subscribing and unsubscribing both run through here, chosen by subAction, so a handler added
    // here is also removed again.
    WeaponCreatedSubAction(subAction);
    ShieldCreatedSubAction(subAction);
    Entity->Event.Sub(subAction, this, &PlayerShipWrapper::OnEvent);
}

void PlayerShipWrapper::WeaponCreatedSubAction(Utility::SubAction subAction)
{
    DoSubAction<GameEngine::Weapon>(subAction, &PlayerShipWrapper::OnWeaponCreated);
}

void PlayerShipWrapper::ShieldCreatedSubAction(Utility::SubAction subAction)
{
    DoSubAction<GameEngine::Shield>(subAction, &PlayerShipWrapper::OnShieldCreated);
}

void PlayerShipWrapper::OnWeaponCreated(GameEngine::IEventSender* sender, const CreatedArgs<GameEngine::Weapon>& args)
{
    // The sender is compared because the bus is not tied to one ship: only weapons announced by
    // this one get a view here.
    if (sender == Entity.Get())
        Data->WeaponData->CreateWrapper(*args.Entity);
}

void PlayerShipWrapper::OnShieldCreated(GameEngine::IEventSender* sender, const CreatedArgs<GameEngine::Shield>& args)
{
    if (sender == Entity.Get())
        Data->ShieldData->CreateWrapper(*args.Entity);
}

void PlayerShipWrapper::OnStarted()
{
    BaseEntityWrapper::OnStarted();
    Owner().SetLocalPosition({0, Data->LineVerticalPos, 0});
    // Instant, so the gauge opens at the current strength instead of sweeping up to it.
    UISetStrenght(true);
    ShowControls(true);
    // Paired with the Unsubscribe in OnDestroyed, so that no release reaches a view that has
    // ended.
    InputManager::Instance()->PointerReleased.Subscribe(this, &PlayerShipWrapper::OnPointerReleased);
    LockCamera(true);
}

void PlayerShipWrapper::OnDestroyed()
{
    // When the scene is unloaded in the middle of a battle, all of this is already gone.
    if (!IsGone())
    {
        _warpAnim.Stop();
        LockCamera(false);
        // Unlike at the start, the input manager may be missing here, so it is tested first.
        if (const auto input = InputManager::Instance())
            input->PointerReleased.Unsubscribe(this, &PlayerShipWrapper::OnPointerReleased);
        ShowControls(false);
        if (_aimIndicator)
            _aimIndicator->Owner().Destroy();
    }
    BaseEntityWrapper::OnDestroyed();
}

void PlayerShipWrapper::Update()
{
    // Once the battle is decided the brackets stay where they were, until the warp out takes them away.
    if (Entity && !Entity->IsEndGame)
        AimUpdate();
}

ShipProgressIndicator& PlayerShipWrapper::StrenghtIndicator() const
{
    // Needs a live gauge. ShowControls also runs during the teardown and therefore tests the
    // reference itself.
    return *_strenghtIndicator->Value;
}

std::optional<Vector3> PlayerShipWrapper::ResourcePoint() const
{
    return StrenghtIndicator().Owner().Position();
}

void PlayerShipWrapper::UISetStrenght(bool instant)
{
    const float max = Utility::Require(Entity->Config->Ship, "The fit's ship").Strength();
    StrenghtIndicator().UpdateValues(Entity->CurrentStrength, max, instant);
}

void PlayerShipWrapper::ShowControls(bool visible)
{
    // The gauge and the pause button are tested one by one, so either can be absent without
    // keeping the other from changing.
    if (const auto& gauge = _strenghtIndicator->Value)
        gauge->SetVisible(visible, false);
    if (const auto& pauseButton = _pauseButton->Value)
        pauseButton->SetVisible(visible, false);
}

void PlayerShipWrapper::LockCamera(bool isLocked)
{
    // Weight 1 makes this object the rig's source and 0 releases it. A camera without a constraint
    // is left alone.
    if (const auto& rig = _cameraData->Camera3D->parentConstraint)
        rig->SetSource(Owner(), isLocked ? 1 : 0);
}

void PlayerShipWrapper::SetTargetAim(const GameEngine::MetaEnitity* target)
{
    // There are three cases. Without a view the brackets are hidden, a view that is an
    // IAimIndicatorController places them itself, and any other view is framed around its own
    // object with a half-size of 1.
    BaseEntityWrapper* view = BaseEntityExtensions::GetWrapper(target);
    if (!view)
        _aimIndicator->SetVisible(false);
    else if (auto* controller = dynamic_cast<IAimIndicatorController*>(view))
        controller->ContolIndicator(*_aimIndicator);
    else
        _aimIndicator->Frame(view->Owner(), 1);
}

void PlayerShipWrapper::OnEvent(PlayerShip&, const PlayerShip::PlayerShipEventArgs& args)
{
    if (const auto* change = dynamic_cast<const PlayerShip::DamageArgs*>(&args))
    {
        // Damage without DamageInfo skips the shake and the sound but still reaches the gauge
        // below.
        if (change->EventType == PlayerShip::PEventType::Damage && change->DamageInfo)
        {
            ShipDamageShake(change->DamageInfo->ShakingRange);
            // A hit with a StrengthChange of 0 shakes the cameras but plays no hit sound.
            if (change->StrengthChange > 0)
                PlayHitSound(change->DamageInfo->Source);
        }
        TakeEntityName();
        // Runs for each DamageArgs whatever its EventType, so strength changes other than damage
        // also reach the gauge.
        UISetStrenght(false);
    }
    else if (dynamic_cast<const PlayerShip::WarpOutArgs*>(&args))
        WarpOut();
}

void PlayerShipWrapper::ShipDamageShake(float shakingRange)
{
    // The same range shifts the flat camera and turns the space camera.
    _cameraData->Camera2D->cameraShake()->ShakePosition(shakingRange, EShakeType::Damage);
    _cameraData->Camera3D->cameraShake()->ShakeRotation(shakingRange, EShakeType::Damage);
}

void PlayerShipWrapper::WarpOut()
{
    // Update stops aiming once IsEndGame is set, so from then on it does not bring the brackets
    // back.
    _aimIndicator->SetVisible(false);
    _warpAnim.Stop();
    // The tween is kept in _warpAnim so that OnDestroyed can stop it before the object it moves
    // goes away.
    _warpAnim = Tweens::Move(Owner(), Tweens::Axis::Z, Data->WarpOutZ, Data->WarpOutDuration)
                    .SetEase(Data->WarpOutEase)
                    .SetDelay(Data->WarpOutDelay);
}

// The tapped target goes behind all the others, so that taps on one spot cycle through whatever overlaps there.
void PlayerShipWrapper::OnPointerReleased(int, Vector2 screenPosition)
{
    if (!Entity || Entity->IsEndGame)
        return;
    if (ITapTarget* target = FrontTarget(Data->CameraData->Camera3D->Value->ScreenRay(screenPosition)))
    {
        target->OnPointerClick();
        // If two targets with orders 0 and 1 overlap, the first tap takes 0 and moves it behind,
        // so the next tap on that spot reaches 1.
        GameEngine::SortedRaycastingExtensions::PushBack(target->TapEntity());
    }
}
}
