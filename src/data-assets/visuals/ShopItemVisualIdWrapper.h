#pragma once

#include "data-assets/visuals/VisualIdWrapper.h"
#include "utility/Enum.h"

namespace GameEngine
{
class ShopItemPrototype;
}

namespace Game
{
enum class ShopItemUIType
{
    SmallItem,
    BigItem
};
ENUM_NAMES(ShopItemUIType, SmallItem, BigItem)

// What a card in the shop shows of its item.
class ShopItemVisualIdWrapperBase : public VisualIdWrapper
{
public:
    DESCRIBED(ShopItemVisualIdWrapperBase);

    struct Data
    {
        std::string EntityNameKey;
        Engine::Lazy<Engine::Sprite> Sprite;
    };

    ShopItemUIType ItemIUType = ShopItemUIType::SmallItem;

    virtual Data GetData(const GameEngine::ShopItemPrototype& shopItemPrototype) const = 0;
};

class ShopItemVisualIdWrapper : public ShopItemVisualIdWrapperBase
{
public:
    DESCRIBED(ShopItemVisualIdWrapper);

    Data GetData(const GameEngine::ShopItemPrototype& shopItemPrototype) const override;

private:
    Engine::Lazy<Engine::Sprite> _sprite;
};

// For the items that a group makes by itself: each looks like the currency that it gives.
class GeneratedShopItemVisualIdWrapper : public ShopItemVisualIdWrapperBase
{
public:
    DESCRIBED(GeneratedShopItemVisualIdWrapper);

    Data GetData(const GameEngine::ShopItemPrototype& shopItemPrototype) const override;
};
}
