#pragma once

#include "engine/assets/Lazy.h"
#include "engine/math/Color.h"
#include "ui/Fwd.h"

namespace GameEngine
{
class WeaponAbilityConfig;
class WeaponItem;
class WeaponPrototype;
}

namespace Game::UIArsenalUtils
{
// How to draw a weapon's ability. It is empty for a weapon that has none.
struct AbilityData
{
    bool isArea = false; // the piece that it spawns acts on an area, and there is a picture for that
    int displayLevel = 0;
    float resourceToTrigger = 0;
    std::string abilityNameKey;
    Engine::Lazy<Engine::Sprite> shapeSprite; // the piece that charges the weapon
    Engine::Lazy<Engine::Sprite> abilitySprite;
    Engine::Lazy<Engine::Sprite> extensionAbilitySprite;
    Engine::Color abilityColor = Engine::Color::Clear();
    Engine::Color extensionAbilityColor = Engine::Color::Clear();

    // The area's image is enabled only if there is one.
    void ShowOn(Engine::Image& ability, Engine::Image& extension) const;
};

// The ability of the second level, which is what a blueprint promises; none for a weapon made with one level.
const GameEngine::WeaponAbilityConfig* BlueprintAbility(const GameEngine::WeaponPrototype& prototype);
AbilityData GetAbilityData(const GameEngine::WeaponPrototype& prototype);
AbilityData GetAbilityData(const GameEngine::WeaponItem& item);
AbilityData CommonAbilityData(const GameEngine::WeaponAbilityConfig* config,
                              const GameEngine::WeaponPrototype& prototype);
}
