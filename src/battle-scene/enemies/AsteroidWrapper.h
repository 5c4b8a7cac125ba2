#pragma once

#include "battle-scene/enemies/ITapTarget.h"
#include "battle-scene/entity/BaseEntityData.h"
#include "battle-scene/entity/BaseEntityWrapper.h"
#include "battle-scene/ship/AimIndicator.h"
#include "model/battle/enemies/Asteroid.h"

namespace Game
{
class AsteroidData;
class ProgressIndicator;
struct TutorialArgs;

// An asteroid in space. It glides from one step of the model to the next, and fades when it is shot or hits the ship.
class AsteroidWrapper : public BaseEntityWrapperOf<GameEngine::Asteroid, AsteroidData>,
                        public ITapTarget,
                        public IAimIndicatorController
{
public:
    DESCRIBED(AsteroidWrapper);

    // Raised by a tap, before the ship turns to it.
    Utility::Event<const TutorialArgs&> OnCommonAnyAction;

    void Init(GameEngine::Asteroid& asteroid, AsteroidData& data) override;
    GameEngine::MetaEnitity* TapEntity() const override { return Entity.Get(); }
    void OnPointerClick() override;
    void ContolIndicator(AimIndicator& aimIndicator) override;
    void OnTick(float dt);
    Engine::Vector3 GetPos() const;
    void UISetStrenght(bool instant);

private:
    void EventsAction(Utility::SubAction subAction) override;
    void OnStarted() override;
    void OnDestroyed() override;
    Engine::Routine OnSuspendedDestroy() override;
    void Update() override;

    void SetLook();

    Engine::Ref<ProgressIndicator> _strenghtIndicator;
    Engine::Template<ProgressIndicator> _strenghtIndicatorTemplate;
    Engine::Ref<Engine::SpriteRenderer> _body;
    Engine::Ref<Engine::SpriteRenderer> _border;
    Engine::Ref<Engine::SceneObject> _collider;
};

class AsteroidData : public BaseEntityDataOf<GameEngine::Asteroid, AsteroidData, AsteroidWrapper>
{
public:
    DESCRIBED(AsteroidData);

    float LineVerticalPos = 0;
    float DeathDuration = 0;
    float AimIndicatorScale = 1;
    Engine::AssetRef<Game::AimIndicatorData> AimIndicatorData;
};
}
