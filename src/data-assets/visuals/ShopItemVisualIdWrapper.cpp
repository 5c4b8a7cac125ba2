/*
 * Gives a shop card its name and sprite, the sprite either set in content or taken from the
 * currency that the item's reward gives. The DESCRIBE blocks list the fields that content can
 * fill, and both concrete classes inherit the one of their abstract base.
 */
#include "data-assets/visuals/ShopItemVisualIdWrapper.h"

#include "data-assets/visuals/MetaVisualIds.h"
#include "engine/assets/ContentFields.h"
#include "model/battle/core/BaseEntity.h"
#include "model/meta/database/Database.h"
#include "model/meta/inventory/CurrencyPrototype.h"
#include "model/meta/rewards/RewardConfig.h"
#include "model/meta/shop/ShopItemPrototype.h"
#include "utility/Log.h"
#include "utility/text/Format.h"

namespace Game
{
using namespace Engine;
using Utility::Log;

DESCRIBE(ShopItemVisualIdWrapperBase)
{
    BASE(VisualIdWrapper);
    FIELDS(ItemIUType);
}

DESCRIBE(ShopItemVisualIdWrapper)
{
    BASE(ShopItemVisualIdWrapperBase);
    FIELDS(_sprite);
}

DESCRIBE(GeneratedShopItemVisualIdWrapper)
{
    BASE(ShopItemVisualIdWrapperBase);
}

auto ShopItemVisualIdWrapper::GetData(const GameEngine::ShopItemPrototype& shopItemPrototype) const -> Data
{
    return {shopItemPrototype.EntityNameKey(), _sprite};
}

// Goes from the reward's guid to the database object, from that currency to its visual id, and
// from there to the look whose reward sprite is shown. A step that fails logs an error and falls
// back to an empty Data, so callers must cope with a blank name.
auto GeneratedShopItemVisualIdWrapper::GetData(const GameEngine::ShopItemPrototype& shopItemPrototype) const -> Data
{
    const std::string guid =
        shopItemPrototype.RewardConfig ? Utility::ToText(shopItemPrototype.RewardConfig->Guid) : "";
    const GameEngine::IDatabaseObject* object = GameEngine::Database::Get(guid).get();
    if (!object)
        return Log::E("Object not found " + guid, Data());
    const auto* currency = dynamic_cast<const GameEngine::CurrencyPrototype*>(object);
    if (!currency)
        return Log::E("DBObject " + GameEngine::ClassName(typeid(*object)) + " not supported", Data());
    const auto* visual = Find<CurrencyVisualIdWrapper>(currency->VisualId);
    if (!visual)
        return Log::E(Utility::Format("Viual id {0} not found", currency->VisualId.Id), Data());
    return {currency->EntityNameKey(), visual->RewardSprite};
}
}
