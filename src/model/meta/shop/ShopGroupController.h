#pragma once

#include "model/meta/rewards/RewardReport.h"
#include "model/meta/shop/ShopGroupState.h"
#include "model/meta/shop/ShopItemController.h"

namespace GameEngine
{
// Decides what one player sees and may buy in one shop group. The client makes new controllers whenever its user is
// replaced; the server makes one for each request that buys from, unlocks or refreshes the group, and one for each
// timed group at the start of a session, and runs the SS_ rules on it.
class ShopGroupController : public std::enable_shared_from_this<ShopGroupController>
{
public:
    ShopGroupController(const ShopGroupController&) = delete;
    ShopGroupController& operator=(const ShopGroupController&) = delete;
    virtual ~ShopGroupController() = default;

    const std::shared_ptr<GameEngine::User> User;
    const std::shared_ptr<ShopGroupPrototype> Prototype;
    // Null for a group that keeps none.
    const std::shared_ptr<ShopGroupState> State;

    // The number of the subclass's CurrentState, for telling whether it has changed.
    virtual int CurrentStateCode() const { return 0; }

    // The slots as they stood when first asked for.
    std::vector<std::shared_ptr<ShopItemController>> GetShopItems();
    // Null for an index that the group does not have.
    std::shared_ptr<ShopItemController> TryGetShopItem(int slotIndex);
    bool TryGetShopItem(int slotIndex, std::shared_ptr<ShopItemController>& shopItemController)
    {
        shopItemController = TryGetShopItem(slotIndex);
        return shopItemController != nullptr;
    }
    static std::shared_ptr<ShopItemController> TryGetShopItemFromList(
        const std::vector<std::shared_ptr<ShopItemController>>& shopItems, int slotIndex);
    static bool TryGetShopItemFromList(const std::vector<std::shared_ptr<ShopItemController>>& shopItems, int slotIndex,
                                       std::shared_ptr<ShopItemController>& shopItemController)
    {
        shopItemController = TryGetShopItemFromList(shopItems, slotIndex);
        return shopItemController != nullptr;
    }
    virtual ItemSlotType GetItemSlotType(const ShopItemController& shopItemController) const;
    ItemCostType GetItemCostType(const ShopItemController& shopItemController) const;

    virtual std::shared_ptr<ShopItemPrototype> GetShopItemPrototype(const ShopBuyArgs& shopBuyArgs) const;
    // `message` is the reason for a refusal, or empty.
    bool CanBuyItem(const ShopBuyArgs& shopBuyArgs, std::string& message);

    // Server side. Charges and grants, or throws GameEngineException with the message of CanBuyItem.
    virtual void SS_BuyItem(const ShopBuyArgs& shopBuyArgs, RewardReport::Builder* builder, ILogTransaction* tt);
    void SS_ConsumeCost(const ShopItemPrototype& shopItemPrototype, int selectedCostIndex, ILogTransaction* tt);
    void SS_AddShopItem(const ShopItemPrototype& shopItemPrototype, RewardReport::Builder* builder,
                        ILogTransaction* tt);

protected:
    // Why a purchase is refused. No value lets it through.
    using Refusal = std::optional<std::string>;
    static constexpr const char* EmptySlotMessage = "Slot item is empty";

    ShopGroupController(std::shared_ptr<GameEngine::User> user, std::shared_ptr<ShopGroupPrototype> prototype,
                        std::shared_ptr<ShopGroupState> state);

    virtual std::vector<ShopItemController> BuildShopItems() = 0;
    // Everything that speaks against a purchase, apart from its price.
    virtual Refusal CheckOffer(const ShopBuyArgs& shopBuyArgs) = 0;

    static Refusal CheckSlotIndex(int slotIndex, std::size_t count, std::string_view listName);
    static Refusal CheckItem(const ShopBuyArgs& shopBuyArgs, const ShopItemPrototype* actual);

private:
    std::optional<std::vector<ShopItemController>> _shopItems;
};

inline namespace ShopGroupControllerExtensions
{
// A frozen controller takes the moment of its creation for the current time, so that one request sees one instant.
std::shared_ptr<ShopGroupController> CreateController(const std::shared_ptr<ShopGroupPrototype>& prototype,
                                                      const std::shared_ptr<User>& user, bool isFreeze);
}
}
