#pragma once

#include "engine/async/Task.h"
#include "engine/scene/Component.h"
#include "model/meta/shop/ShopBuyArgs.h"
#include "model/meta/shop/TimedShopGroupController.h"
#include "utility/collections/LiveSequence.h"
#include "utility/Result.h"

namespace Game
{
class ShopManager;

// One group of the shop. It outlives its controllers, so a screen may keep it and always read the current state.
class ShopGroup
{
public:
    // For the current user: every answer of the server replaces it.
    std::shared_ptr<GameEngine::ShopGroupController> Controller;
    // The service that keeps it.
    Engine::Ref<ShopManager> Manager;

    // Each is null when the controller is not of that kind.
    template <class T>
    T* CastController() const
    {
        return dynamic_cast<T*>(Controller.get());
    }
    GameEngine::IUnlockable* AsUnlockable() const { return CastController<GameEngine::IUnlockable>(); }
    GameEngine::IExpireable* AsExpireable() const { return CastController<GameEngine::IExpireable>(); }

    template <class T>
    bool Is() const
    {
        return CastController<T>() != nullptr;
    }
    template <class T>
    bool Is(T*& controller) const
    {
        controller = CastController<T>();
        return controller != nullptr;
    }
    bool IsUnlockable() const { return AsUnlockable() != nullptr; }
    bool IsExpirable() const { return AsExpireable() != nullptr; }
};

struct BuyResult
{
    GameEngine::Result Result;

    static BuyResult From(GameEngine::Result result) { return {std::move(result)}; }
};

// The client's model of the shop, and the three requests that change it. A failure of the transport is not a result:
// it fails the task.
class ShopManager : public Engine::Component
{
public:
    DESCRIBED(ShopManager);

    using Token = Engine::CancellationToken;

    static inline Engine::Ref<ShopManager> Instance;

    void UpdateData();
    struct GroupsOf
    {
        const ShopManager* Shop = nullptr;

        std::size_t Count() const { return Shop ? Shop->_shopGroups.size() : 0; }
        std::shared_ptr<ShopGroup> At(std::size_t index) const { return Shop->_shopGroups[index]; }
    };
    // In the database's order; empty before the first user arrives. It reads the groups as it is walked, so one taken
    // earlier shows the groups that the first user built.
    Utility::LiveSequence<GroupsOf> GetShopGroups() const { return Utility::LiveSequence<GroupsOf>({this}); }
    bool TryFind(const std::optional<std::string>& shopGroupGuid, std::shared_ptr<ShopGroup>& shopGroup) const;

    Engine::Task<BuyResult> BuyItemAsync(GameEngine::ShopBuyArgs shopBuyArgs, Token ct = {});
    Engine::Task<BuyResult> HandleOpenAsync(Token ct = {});
    Engine::Task<> UnlockShopGroupsAsync(Token ct = {});
    Engine::Task<GameEngine::Result> RefreshExpiredShopGroupAsync(std::shared_ptr<ShopGroup> shopGroup, Token ct = {});

    // After the application root and before the screens, which read the groups when the user changes.
    int WakeOrder() const override { return -300; }

private:
    void Wake() override;
    Token Linked(Token ct) const;
    std::shared_ptr<ShopGroup> CreateShopGroup(std::shared_ptr<GameEngine::ShopGroupPrototype> prototype);
    Engine::Task<GameEngine::Result> HandleNormalAsync(std::shared_ptr<ShopGroup> group,
                                                       std::shared_ptr<GameEngine::ShopItemPrototype> prototype,
                                                       GameEngine::ShopBuyArgs shopBuyArgs, Token token);

    // Built on the first user update, and never gains or loses a group after it.
    bool _built = false;
    // Destroying the manager drops its pending ads and requests.
    Token _cancellationToken;
    std::vector<std::shared_ptr<ShopGroup>> _shopGroups;
};
}
