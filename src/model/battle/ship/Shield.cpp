/*
 * Keeps a ship's shield strength, which hits drain and which time or the matching resource
 * restores. Create leaves the shield empty, and Start must follow to fill it. ReceiveDamage stamps
 * LastDamageTime, and OnTick waits on that stamp before it recharges. Events go out after
 * CurrentStrength has changed, so handlers read the new value.
 */
#include "model/battle/ship/Shield.h"

#include "model/battle/core/Core.h"

#include <limits>

namespace GameEngine
{
Shield* Shield::Create(const EntityCreateArgs& entityCreateArgs, ShieldStats config, BaseEntity* parent)
{
    // GetHealInfo later reads Prototype without a check, so a shield without one must not get past
    // this point.
    Utility::Require(config.Prototype, "The ship's ShieldConfig");
    Shield* shield = Init<Shield>(entityCreateArgs);
    shield->Config = std::move(config);
    shield->Parent = parent;
    shield->CurrentStrength = 0;
    shield->LastDamageTime = 0;
    NotifyCreated(entityCreateArgs, shield);
    return shield;
}

void Shield::Start()
{
    CurrentStrength = Config.Strength();
    // Puts the last hit far in the past, so the delay has already run out. A start value of 0 with
    // a delay of 5 would block recharging until time 5.
    LastDamageTime = std::numeric_limits<float>::lowest();
    NotifyBaseEntityEvent(BaseEventType::Started);
}

float Shield::MissingStrength() const
{
    // A strength above the maximum counts as nothing missing, not as a negative amount.
    return std::max(Config.Strength() - CurrentStrength, 0.0f);
}

DamageHandleResult Shield::ReceiveDamage(Damage& damage)
{
    // Any real hit puts off the recharge, also one that finds the shield empty.
    if (damage.UnhandledDamage > 0)
        LastDamageTime = Core->CurrentTime;

    DamageHandleResult result;
    CurrentStrength = damage.Handle(CurrentStrength, result);
    if (result.HandledDamage > 0)
    {
        Event(*this, {PEventType::Damage, result.HandledDamage});
        if (CurrentStrength <= 0)
            Event(*this, {PEventType::Disable});
    }
    return result;
}

HealInfo Shield::GetHealInfo(const ResourceValue& resourceValue) const
{
    if (resourceValue.ResourceId != Config.Prototype->HealResourceId)
        return {};
    return HealInfo::For(resourceValue.Amount, Config.HealMult(), MissingStrength());
}

void Shield::Heal(const ResourceValue& resourceValue)
{
    if (const float heal = GetHealInfo(resourceValue).Heal; heal > 0)
    {
        CurrentStrength += heal;
        Event(*this, {PEventType::Heal, heal});
    }
}

void Shield::OnTick(float dt)
{
    if (Core->CurrentTime < RechargeStartTime())
        return;

    const float old = CurrentStrength;
    // The cap trims the last step: at 98 of 100, a speed of 10 and a dt of 0.5 give 103, which is
    // cut to 100 and reported as a Heal of 2.
    CurrentStrength = std::min(old + Config.RechargeSpeed() * dt, Config.Strength());
    // Rising from zero raises Enable in place of Heal, so that tick's gain is not reported as an
    // amount. A full shield gains nothing and raises neither.
    if (old <= 0 && CurrentStrength > 0)
        Event(*this, {PEventType::Enable});
    else if (CurrentStrength - old > 0)
        Event(*this, {PEventType::Heal, CurrentStrength - old});
}

std::string Shield::ToString() const
{
    using Utility::Format;
    const float wait = RechargeStartTime() - Core->CurrentTime;
    const std::string recharge =
        wait > 0 ? Format("{0:0.##}", wait) : Format("Recharging ({0})", Config.RechargeSpeed());
    return Format("Shield (HP={0} D={1})", CurrentStrength, recharge);
}
}
