#pragma once

#include "battle-scene/entity/BaseEntityData.h"
#include "battle-scene/entity/BaseEntityWrapper.h"
#include "battle-scene/pieces/PieceTargets.h"
#include "engine/math/Color.h"
#include "engine/tween/Ease.h"
#include "model/battle/ship/Shield.h"

namespace Game
{
class AudioRef;
class ShieldData;
class ShieldVisual;
class ShipProgressIndicator;
struct ShipProgressIndicatorRef;

// The view of the shield in a battle. It draws nothing itself: it drives the dome that the ship display made and the
// shield's gauge, and plays the shield's sounds.
class ShieldWrapper : public BaseEntityWrapperOf<GameEngine::Shield, ShieldData>, public IResourceTarget
{
public:
    DESCRIBED(ShieldWrapper);

    // Empty when the ship on screen has no dome.
    Engine::Ref<Game::ShieldVisual> ShieldVisual;

    void Init(GameEngine::Shield& shield, ShieldData& data) override;
    ShipProgressIndicator& StrenghtIndicator() const;
    std::optional<Engine::Vector3> ResourcePoint() const override;
    void OnTick(float dt) { TakeEntityName(); }
    void OnEvent(GameEngine::Shield& sender, const GameEngine::Shield::EventArgs& args);
    void UISetStrenght(bool instant);

private:
    void OnStarted() override;
    void OnDestroyed() override;
    void EventsAction(Utility::SubAction subAction) override;

    Engine::AssetRef<ShipProgressIndicatorRef> _strenghtIndicator;
};

class ShieldData : public BaseEntityDataOf<GameEngine::Shield, ShieldData, ShieldWrapper>
{
public:
    DESCRIBED(ShieldData);

    float ActivateUpDuration = 0;
    float ActivateDownDuration = 0;
    Engine::Color DisabledColor;
    Engine::Color EnabledColor;

    float CriticalUpDuration = 0;
    float CriticalDownDuration = 0;
    // A share of the full strength. At or below it the dome pulses.
    float CriticalStrengthLimit = 0;
    Engine::Color CriticalColor;
    Engine::Ease CriticalEase = Engine::Ease::Default;

    Engine::Color HitColor;
    float HitUpDuration = 0;
    float HitDownDuration = 0;

    Engine::AssetRef<AudioRef> HitAudio;
    Engine::AssetRef<AudioRef> EnableAudio;
    Engine::AssetRef<AudioRef> DisableAudio;
    // Heard at every step of a recharge.
    Engine::AssetRef<AudioRef> HealAudio;
};
}
