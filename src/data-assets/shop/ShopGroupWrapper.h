#pragma once

#include "data-assets/database/DatabaseObjectWrapper.h"
#include "model/meta/shop/ShopGroupPrototype.h"

namespace Game
{
class ConditionPrototypeWrapper;
class ShopGroupVisualIdWrapper;
class ShopItemWrapper;

// One shelf of the shop.
class ShopGroupWrapper : public DatabaseAsset<GameEngine::ShopGroupPrototype>
{
public:
    DESCRIBED(ShopGroupWrapper);

    // Written [item] or [item, cost index].
    struct SlotItemWrapper
    {
        DESCRIBED(SlotItemWrapper);

        Engine::AssetRef<ShopItemWrapper> ShopItem;
        // Which of the item's prices the slot charges.
        int SelectedCostIndex = 0;

        Config::SlotItem Unwrap() const;
        auto GetConfig() const { return Unwrap(); }
        bool Validate(std::string& sb) const;
    };

    struct UnlockeableSlotItemWrapper
    {
        DESCRIBED(UnlockeableSlotItemWrapper);

        SlotItemWrapper SlotItem;
        Engine::AssetRef<ConditionPrototypeWrapper> UnlockCondition;

        Config::UnlockeableSlotItem Unwrap() const;
        auto GetConfig() const { return Unwrap(); }
    };

    Engine::AssetRef<ShopGroupVisualIdWrapper> VisualId;

protected:
    void Fill(Config& config) override;
};

// One slot of a group whose offers change. It opens when its condition is met.
class ShopGroupSlotConfigWrapper : public PlainAsset<GameEngine::ShopGroupPrototype::SlotConfig>
{
public:
    DESCRIBED(ShopGroupSlotConfigWrapper);

    Engine::AssetRef<ConditionPrototypeWrapper> UnlockCondition;

private:
    void Fill(Config& config) override;
};

// Fixed items that can be bought again and again.
class CommonShopGroupWrapper : public KindOf<GameEngine::CommonShopGroupPrototype, ShopGroupWrapper>,
                               public Utility::IValidate
{
public:
    DESCRIBED(CommonShopGroupWrapper);

    std::vector<UnlockeableSlotItemWrapper> ShopItems;

    bool Validate(std::string& sb) override;

private:
    void FillOwn(GameEngine::CommonShopGroupPrototype& config) override;
};
}
