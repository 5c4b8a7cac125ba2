#pragma once

#include "model/meta/shop/ShopGroupController.h"

namespace GameEngine
{
// Sells a common group's items: as often as the player likes, and at whichever of an item's prices is asked for.
class CommonShopGroupController : public ShopGroupController
{
public:
    CommonShopGroupController(std::shared_ptr<GameEngine::User> user,
                              std::shared_ptr<CommonShopGroupPrototype> prototype);

    const std::shared_ptr<CommonShopGroupPrototype> Prototype;

protected:
    std::vector<ShopItemController> BuildShopItems() override;
    Refusal CheckOffer(const ShopBuyArgs& shopBuyArgs) override;
};
}
