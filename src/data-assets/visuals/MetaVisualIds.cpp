/*
 * Lists the content fields of the menu looks, each kind on top of VisualIdWrapper. The names given
 * here must match the members, odd spellings included, since the macros refer to them.
 */
#include "data-assets/visuals/MetaVisualIds.h"

#include "engine/assets/ContentFields.h"

namespace Game
{
using namespace Engine;

DESCRIBE(EpisodeVisualIdWrapper)
{
    BASE(VisualIdWrapper);
    FIELDS(Background);
}

DESCRIBE(ConditionVisualIdWrapper)
{
    BASE(VisualIdWrapper);
    FIELDS(EntityNameKey, Sprite);
}

DESCRIBE(CurrencyVisualIdWrapper)
{
    BASE(VisualIdWrapper);
    FIELDS(Sprite, RewardDisplayTemplate, RewardSprite, SwadowSprite);
}

DESCRIBE(LootBoxVisualIdWrapper)
{
    BASE(VisualIdWrapper);
    FIELDS(EntityNameKey, TimeNameKey, RewardDisplayTemplate, Sprite, MetricSize);
}

DESCRIBE(ShopGroupVisualIdWrapper)
{
    BASE(VisualIdWrapper);
    FIELDS(EntityNameKey, Sprite, Glow, SlotBackround);
}
}
