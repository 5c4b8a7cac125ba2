#pragma once

#include "battle-scene/entity/BaseEntityData.h"
#include "battle-scene/entity/BaseEntityWrapper.h"
#include "battle-scene/ship/AimIndicator.h"
#include "engine/tween/Tween.h"
#include "model/battle/enemies/EnemyShip.h"

namespace Game
{
class EnemyShipData;
class EnemyShipVisual;
class ProgressIndicator;

// An enemy ship in space. The model only chooses where it flies next: this view makes the flight and reports the
// arrival, and until it does the ship does not move again.
class EnemyShipWrapper : public BaseEntityWrapperOf<GameEngine::EnemyShip, EnemyShipData>,
                         public IAimIndicatorController
{
public:
    DESCRIBED(EnemyShipWrapper);

    // Empty for a ship whose look is not registered.
    Engine::Ref<EnemyShipVisual> Visual;

    void Init(GameEngine::EnemyShip& ship, EnemyShipData& data) override;
    void ContolIndicator(AimIndicator& aimIndicator) override;
    void OnTick(float dt);
    void OnEvent(GameEngine::EnemyShip& sender, const GameEngine::EnemyShip::EventArgs& args);
    Engine::Vector3 GetStartPos() const;
    void UISetStrenght(bool instant);
    float GetPathTime(const GameEngine::PathNode& node, float speed) const;
    void Move(GameEngine::PathNode& node, float moveTime, Engine::Ease ease, bool isFirstMove);
    void DestinationReached(bool isFirstMove, GameEngine::PathNode* node);
    void ActualDestroy();
    // The point a share t of the way from source to destination.
    static Engine::Vector3 GetTrajectoryPoint(Engine::Vector3 source, Engine::Vector3 destination, float t)
    {
        return source + (destination - source) * t;
    }
    static Engine::Vector3 GetTrajectoryPoint(const GameEngine::PathNode& source,
                                              const GameEngine::PathNode& destination, float t);

private:
    void EventsAction(Utility::SubAction subAction) override;
    void OnStarted() override;
    void OnDestroyed() override;
    Engine::Routine OnSuspendedDestroy() override;
    void Update() override;

    void Bank(const GameEngine::PathNode& node, float moveTime);

    Engine::Template<ProgressIndicator> _strenghtIndicatorTemplate;
    Engine::Ref<ProgressIndicator> _strenghtIndicator;
    Engine::Tween _move;
    Engine::Sequence asselerateSeq;
};

class EnemyShipData : public BaseEntityDataOf<GameEngine::EnemyShip, EnemyShipData, EnemyShipWrapper>
{
public:
    DESCRIBED(EnemyShipData);

    float LineVerticalPos = 0;
    // Kept for the designers; the flight does not read them.
    Engine::Vector3 DebugFireOffset{0};
    float MoveTime = 0;
    // The shares of a move that the ship spends banking into it, banking against it, and levelling out.
    float aaccelerateTimePercent = 0;
    float breakingTimePercent = 0;
    float stopTimePercent = 0;
    Engine::Ease asselerateEase = Engine::Ease::Default;
    Engine::Ease breakingEase = Engine::Ease::Default;
    Engine::Ease stopeEase = Engine::Ease::Default;
    // From the kill to the explosion, and from there until the wreck is gone.
    float DeathExplosionDelay = 0;
    float DeathExplosionLength = 0;
    Engine::Template<> ExplosionTemplate;
    Engine::AssetRef<Game::AimIndicatorData> AimIndicatorData;
};
}
