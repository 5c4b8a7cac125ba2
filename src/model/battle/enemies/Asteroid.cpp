/*
 * Runs an asteroid from creation to impact. Create resets the pooled object and announces it,
 * OnStart draws its look and offsets, and each tick moves it closer until it hits the ship and
 * dies.
 */
#include "model/battle/enemies/Asteroid.h"

#include "model/battle/core/Core.h"
#include "model/battle/core/RandomExtensions.h"
#include "model/battle/ship/PlayerShip.h"

namespace GameEngine
{
Asteroid* Asteroid::Create(const EntityCreateArgs& entityCreateArgs, std::shared_ptr<const AsteroidConfig> config)
{
    Utility::Require(config, "The AsteroidConfig");
    Asteroid* asteroid = Init<Asteroid>(entityCreateArgs);
    asteroid->ResetState();
    asteroid->Config = std::move(config);
    // Clears the look of the previous life, since handlers of the created-event run before OnStart
    // draws a new one.
    asteroid->VisualId = {};
    NotifyCreated(entityCreateArgs, asteroid);
    return asteroid;
}

void Asteroid::OnStart()
{
    DeterministicRandom& random = *Core->Random;
    VisualId = RandomExtensions::Random(Config->VisualIdVariations, random);
    // Maps the draw to both sides of the lane: 0.25 with a maximum of 2 gives -1. Reordering these
    // draws would change replays.
    LineOffset = Config->MaxLineOffset * (2 * random.Float() - 1);
    HeightOffset = Config->MaxHeightOffset * (2 * random.Float() - 1);
}

void Asteroid::OnTick(float dt)
{
    MetaEnitity::OnTick(dt);
    LineDistance -= Config->Speed * dt;

    // One that was shot down between two steps gets this last one, but must do no harm in it.
    if (!IsGameplayDestroyed && LineDistance <= Config->PlayerShipCollisionDistance)
    {
        HitPlayerShip(Config->DamageConfig.get());
        Die(Core->PlayerShip, DestroyType::Collision);
    }
}

std::string Asteroid::ToString() const
{
    return Utility::Format("Asteroid (HP={0} D={1:0.##} {2})", CurrentStrength, LineDistance,
                           InitialDamage() > 0 ? "DAMAGE" : "");
}
}
