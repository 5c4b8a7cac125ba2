/*
 * Lists the content fields of drops and trigger actions and copies them into the battle model's
 * configs. Each action kind names MetaEntityActionConfigWrapper as its BASE and fills only its own
 * fields in FillOwn; the shared one is copied by the base class's Fill.
 */
#include "data-assets/scripting/ActionWrappers.h"

#include "data-assets/items/DamageConfigWrapper.h"
#include "data-assets/visuals/EnemyVisualIds.h"
#include "engine/assets/ContentFields.h"

namespace Game
{
DESCRIBE(DropConfigWrapper)
{
    BASE(WindowedDataAsset);
    FIELDS(VisualIdWrapper, DropType);
}

void DropConfigWrapper::Fill(Config& config)
{
    // Only the visual's id goes into the config, not the asset.
    config.VisualId = GetIdSafe(VisualIdWrapper);
    config.DropType = DropType;
}

DESCRIBE(MetaEntityActionConfigWrapper)
{
    BASE(WindowedDataAsset);
    FIELD(CanRunAfterDestroy);
}

DESCRIBE(DropStuffActionConfigWrapper)
{
    BASE(MetaEntityActionConfigWrapper);
    FIELDS(Chance, DropConfig, Amount);
}

void DropStuffActionConfigWrapper::FillOwn(GameEngine::DropStuffActionConfig& config)
{
    config.Chance = Chance;
    config.DropConfig = Utility::UnwrapSafe(DropConfig);
    config.Amount = Amount;
}

DESCRIBE(FireActionConfigWrapper)
{
    BASE(MetaEntityActionConfigWrapper);
    FIELD(DamageConfig);
}

void FireActionConfigWrapper::FillOwn(GameEngine::FireActionConfig& config)
{
    config.DamageConfig = Utility::UnwrapSafe(DamageConfig);
}

// This kind's FillOwn is in the header.
DESCRIBE(LogActionConfigWrapper)
{
    BASE(MetaEntityActionConfigWrapper);
    FIELD(Message);
}
}
