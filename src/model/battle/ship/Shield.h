#pragma once

#include "model/battle/core/Entity.h"
#include "model/battle/shapes/ResourceValue.h"
#include "model/battle/ship/Damage.h"
#include "model/battle/ship/HealInfo.h"
#include "model/battle/ship/ShieldStats.h"

namespace GameEngine
{
// Takes every hit before the hull does. It recharges by itself a while after the last one, and its resource heals it.
class Shield : public TickEntity, public IDamageReciever
{
public:
    enum class PEventType
    {
        Damage,
        Heal,
        Disable, // a hit has emptied it
        Enable   // it has begun to recharge from nothing
    };

    struct EventArgs
    {
        PEventType EventType = PEventType::Damage;
        // For Damage and Heal.
        float StrenghtChange = 0;
    };

    ShieldStats Config;
    float CurrentStrength = 0;
    float LastDamageTime = 0;
    BaseEntity* Parent = nullptr;
    Utility::Event<Shield&, const EventArgs&> Event;

    static Shield* Create(const EntityCreateArgs& entityCreateArgs, ShieldStats config, BaseEntity* parent);
    void Start();

    float MissingStrength() const;
    DamageHandleResult ReceiveDamage(Damage& damage) override;
    HealInfo GetHealInfo(const ResourceValue& resourceValue) const;
    void Heal(const ResourceValue& resourceValue);

    std::string ToString() const override;

protected:
    void OnTick(float dt) override;
    void OnDestroyed() override { Parent = nullptr; }

private:
    float RechargeStartTime() const { return LastDamageTime + Config.RechargeDelay(); }
};
ENUM_NAMES(Shield::PEventType, Damage, Heal, Disable, Enable)
}
