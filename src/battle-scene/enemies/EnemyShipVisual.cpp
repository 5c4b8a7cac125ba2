/*
 * Draws an enemy ship under its wrapper's object and passes taps and shots on. CreateVisual makes
 * the visual and calls Init, which reads the wrapper's entity, so that must be set by then. From
 * there a tap goes through the wrapper to the entity and makes it the player ship's focus.
 */
#include "battle-scene/enemies/EnemyShipVisual.h"

#include "battle-scene/enemies/EnemyShipWrapper.h"
#include "battle-scene/weapons/WeaponEffect.h"
#include "data-assets/base/ColorBytes.h"
#include "data-assets/visuals/EnemyVisualIds.h"
#include "engine/assets/ContentFields.h"
#include "model/battle/core/Core.h"
#include "model/battle/ship/PlayerShip.h"

namespace Game
{
using namespace Engine;

DESCRIBE(EnemyShipVisual)
{
    BASE(Component);
    FIELDS(_renderer, _border, _weaponEffects, _collider, AimIndicatorScale, StrengthBar);
}

EnemyShipVisual& EnemyShipVisualIdWrapper::CreateVisual(EnemyShipWrapper& wrapper) const
{
    EnemyShipVisual& visual = VisualTemplate.Instantiate(&wrapper.Owner());
    visual.Init(wrapper, *this);
    return visual;
}

void EnemyShipVisual::Init(EnemyShipWrapper& wrapper, const EnemyShipVisualIdWrapper& visualWrapper)
{
    Wrapper = wrapper;
    // Only the pointer is kept, so the look must outlive the visual.
    VisualWrapper = &visualWrapper;
    _border->SetEnabled(wrapper.Entity->IsTargetGroup);
    _border->Color = Utility::SceneKit::ToColor(wrapper.Entity->TargetColor);
    _renderer->Color = visualWrapper.Color;
}

void EnemyShipVisual::Update()
{
    // The tap area is scaled anew each frame, since it depends on the ship's present depth.
    if (_collider && Wrapper)
        _collider->SetLocalScale(Wrapper->Data->AimIndicatorData->GetClickColliderScale(Wrapper->Owner().Position().z));
}

GameEngine::MetaEnitity* EnemyShipVisual::TapEntity() const
{
    return Wrapper ? Wrapper->Entity.Get() : nullptr;
}

void EnemyShipVisual::OnPointerClick()
{
    // With no wrapper or no entity left, the tap does nothing.
    if (GameEngine::MetaEnitity* ship = TapEntity())
        ship->Core->PlayerShip->SetFocusEntity(ship);
}

void EnemyShipVisual::StopTapping()
{
    if (_collider)
        _collider->SetActive(false);
}

void EnemyShipVisual::Fire(SceneObject* target)
{
    // Without a target no gun fires; with one, all of them do.
    if (target)
        for (const auto& effect : _weaponEffects)
            effect->Fire(*target, true);
}

void EnemyShipVisual::ContolIndicator(AimIndicator& aimIndicator)
{
    aimIndicator.Frame(Owner(), AimIndicatorScale);
}
}
