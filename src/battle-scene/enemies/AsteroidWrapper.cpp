/*
 * Shows an asteroid of the model as sprites with a strength bar. OnStarted places it, gives it its
 * look and lets it grow from nothing; after that each tick starts a glide to the model's new
 * position, while Update keeps the bar and the tap collider in step with where the object really
 * is. When the asteroid ends, the bar goes at once, and the sprites stay to fade only if it was
 * destroyed in play.
 */
#include "battle-scene/enemies/AsteroidWrapper.h"

#include "battle-scene/effects/ProgressIndicator.h"
#include "data-assets/base/ColorBytes.h"
#include "data-assets/visuals/EnemyVisualIds.h"
#include "engine/assets/ContentFields.h"
#include "engine/async/Wait.h"
#include "engine/tween/Tweens.h"
#include "model/battle/core/Core.h"
#include "model/battle/ship/PlayerShip.h"
#include "tutorial/TutorialArgs.h"
#include "utility/Log.h"
#include "utility/text/Format.h"

namespace Game
{
using namespace Engine;

DESCRIBE(AsteroidData)
{
    BASE(BaseEntityData);
    FIELDS(_wrapperTemplate, LineVerticalPos, DeathDuration, AimIndicatorScale, AimIndicatorData);
}

DESCRIBE(AsteroidWrapper)
{
    BASE(BaseEntityWrapper);
    FIELDS(_strenghtIndicatorTemplate, _body, _border, _collider);
}

void AsteroidWrapper::Init(GameEngine::Asteroid& asteroid, AsteroidData& data)
{
    BaseEntityWrapperOf::Init(asteroid, data);
    _strenghtIndicator = _strenghtIndicatorTemplate.Instantiate();
}

void AsteroidWrapper::EventsAction(Utility::SubAction subAction)
{
    Entity->Ticked.Sub(subAction, this, &AsteroidWrapper::OnTick);
}

void AsteroidWrapper::OnStarted()
{
    BaseEntityWrapper::OnStarted();
    Owner().SetLocalPosition(GetPos());
    SetLook();
    // The tutorial pauses the battle to point at a new rock: on game time it would stay too small to see.
    Tweens::Scale(Owner(), Owner().LocalScale(), 1).SetRealTime();
    // The scale that SetLook gave has already gone to the tween as its target. Were the object set
    // to zero first, the target would be zero too.
    Owner().SetLocalScale(Vector3(0));
    UISetStrenght(true);
}

Vector3 AsteroidWrapper::GetPos() const
{
    return {Entity->LineOffset, Entity->HeightOffset + Data->LineVerticalPos, Entity->LineDistance};
}

void AsteroidWrapper::SetLook()
{
    const auto* look = Utility::SceneKit::UIDObjectBase::Find<AsteroidVisualIdWrapper>(Entity->VisualId);
    // An unknown id is logged, and the sprites and the scale stay as they were.
    if (!look)
        return Utility::Log::E(Utility::Format("Asteroid visual id {0} not found", Entity->VisualId.Id));

    _body->Sprite = look->Sprite;
    _body->Color = look->Color;
    // The border needs both a target asteroid and a look that has a border sprite.
    _border->SetEnabled(Entity->IsTargetGroup && look->Border);
    _border->Sprite = look->Border;
    _border->Color = Utility::SceneKit::ToColor(Entity->TargetColor);
    Owner().SetLocalScale(Vector3(look->Scale));
}

void AsteroidWrapper::UISetStrenght(bool instant)
{
    _strenghtIndicator->UpdateValues(Entity->CurrentStrength, Entity->InitialStrength(), instant);
}

void AsteroidWrapper::OnTick(float dt)
{
    UISetStrenght(false);
    // The glide lasts one tick at an even pace, so it arrives about when the next tick sets a new
    // goal.
    Tweens::MoveLocal(Owner(), GetPos(), dt).SetEase(Ease::Linear);
    TakeEntityName();
}

void AsteroidWrapper::Update()
{
    if (!Entity)
        return;
    const Vector3 position = Owner().Position();
    _strenghtIndicator->SetPosition(position, Entity->LineDistance);
    if (_collider)
        _collider->SetLocalScale(Data->AimIndicatorData->GetClickColliderScale(position.z));
}

void AsteroidWrapper::OnPointerClick()
{
    OnCommonAnyAction(TutorialArgs());
    // Entity is tested after the event, so that what the handlers leave behind is what counts.
    if (Entity)
        Entity->Core->PlayerShip->SetFocusEntity(Entity.Get());
}

void AsteroidWrapper::ContolIndicator(AimIndicator& aimIndicator)
{
    aimIndicator.Frame(Owner(), Data->AimIndicatorScale);
}

void AsteroidWrapper::OnDestroyed()
{
    if (_strenghtIndicator)
        _strenghtIndicator->Owner().Destroy();
    if (_collider)
        _collider->SetActive(false);
    _suspendDestroy = Entity->IsGameplayDestroyed;
    BaseEntityWrapper::OnDestroyed();
}

// The asteroid is someone else by the time that the wait is over.
Routine AsteroidWrapper::OnSuspendedDestroy()
{
    // All that is needed of Entity is read before the wait. A harmful asteroid turns red as it
    // fades, and another one keeps its colour.
    const bool harmful = Entity->Config->GetInitialDamage() > 0;
    for (SpriteRenderer* sprite : {&*_body, &*_border})
        Tweens::Tint(*sprite, harmful ? Color{1, 0, 0, 0} : sprite->Color.WithAlpha(0), Data->DeathDuration);
    Entity->Config->DestroingAudio.Play();

    co_await Delay(Data->DeathDuration);
    DestroyObject();
}
}
