/*
 * Turns a weapon's ability into the sprites, colours, name key and numbers that a screen draws.
 * Both GetAbilityData overloads pick a config, from the prototype's promised level or from the
 * owned item, and hand it to CommonAbilityData, which fills the result as far as the assets allow.
 * ShowOn then copies the pictures onto two images.
 */
#include "screens/hangar/AbilityData.h"

#include "data-assets/board/ResourceIdWrapper.h"
#include "data-assets/visuals/AreadVisualData.h"
#include "data-assets/visuals/ShapeVisualIdWrapper.h"
#include "engine/widgets/Image.h"
#include "model/battle/shapes/ShapeConfig.h"
#include "model/battle/ship/WeaponAbilityConfig.h"
#include "model/battle/ship/WeaponPrototype.h"
#include "model/meta/inventory/WeaponItem.h"

namespace Game::UIArsenalUtils
{
using namespace GameEngine;

void AbilityData::ShowOn(Engine::Image& ability, Engine::Image& extension) const
{
    ability.Sprite = abilitySprite;
    ability.Color = abilityColor;
    extension.Sprite = extensionAbilitySprite;
    extension.Color = extensionAbilityColor;
    extension.SetEnabled(isArea);
}

const WeaponAbilityConfig* BlueprintAbility(const WeaponPrototype& prototype)
{
    // A weapon with MaxLevel 0 fails the check below, so level 1 is not looked up for it; MaxLevel
    // 1 is enough.
    constexpr int promisedLevel = 1;
    return prototype.MaxLevel() >= promisedLevel ? prototype.LevelData.GetAbilityConfig(promisedLevel).get() : nullptr;
}

AbilityData GetAbilityData(const WeaponPrototype& prototype)
{
    return CommonAbilityData(BlueprintAbility(prototype), prototype);
}

AbilityData GetAbilityData(const WeaponItem& item)
{
    return CommonAbilityData(item.AbilityConfig().get(), *item.Prototype());
}

AbilityData CommonAbilityData(const WeaponAbilityConfig* config, const WeaponPrototype& prototype)
{
    AbilityData data;
    // The cast yields null both for a null config and for an ability of another kind, so either
    // one gives the empty defaults.
    const auto* spawn = dynamic_cast<const ShapeSpawnAbilityConfig*>(config);
    if (!spawn)
        return data;

    if (const auto* resource = Utility::SceneKit::UIDObjectBase::Find<ResourceIdWrapper>(prototype.ResourceId))
        data.shapeSprite = resource->DefaultShape->Sprite;
    const ShapeConfig& piece = Utility::Require(spawn->SpawnShape, "An ability's piece");
    data.resourceToTrigger = spawn->ResourceToTrigger;
    data.abilityNameKey = piece.EntityNameKey;
    data.displayLevel = spawn->DisplayLevel;

    // Without a visual the name key, level and trigger are still filled, while the ability images
    // stay empty and isArea stays false.
    const auto* visual = VisualIdExtensions::Get<ShapeVisualIdWrapper>(piece.GetVisualId());
    if (!visual)
        return data;
    data.abilitySprite = visual->Sprite;
    data.abilityColor = visual->GetColor(prototype.ResourceId);

    data.isArea = (piece.IsBomb || piece.IsConverter) && visual->AreaVisualData;
    if (data.isArea)
    {
        // A piece that is both bomb and converter takes the bomb's area.
        const auto& area = piece.IsBomb ? piece.BombAreaInfo : piece.ConverterAreaInfo;
        data.extensionAbilitySprite = visual->AreaVisualData->GetSprite(area.Type);
        data.extensionAbilityColor = visual->AreaVisualData->GetColor(prototype.ResourceId);
    }
    return data;
}
}
