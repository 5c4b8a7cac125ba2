/*
 * Keeps the client's shop groups and sends the server the purchase, unlock and refresh requests
 * for them. The groups are made on the first user update; afterwards just their controllers are
 * replaced, so state must be read through the group each time. A purchase is checked against the
 * controller, shows an ad if that is the price, posts the command, and then applies the answer and
 * reports it. Refusals come back as results, while a purchase answer that cannot be read is
 * thrown.
 */
#include "screens/shop/store/ShopManager.h"

#include "app/Bootstrap.h"
#include "app/BSExtensions.h"
#include "app/CriticalException.h"
#include "app/services/AdsManager.h"
#include "app/services/Metrics.h"
#include "app/session/Login.h"
#include "app/session/Net.h"
#include "engine/assets/ContentFields.h"
#include "model/meta/database/Database.h"
#include "model/meta/database/DBConfig.h"
#include "model/meta/database/SerializationUtils.h"
#include "model/meta/inventory/CurrencyPrototype.h"
#include "model/meta/profile/GenericGameplayData.h"
#include "model/meta/shop/AdsShopGroupController.h"
#include "model/meta/shop/DailyDealsShopGroupController.h"
#include "model/meta/shop/ShopItemPrototype.h"

namespace Game
{
using namespace GameEngine;
using Engine::Task;

namespace
{
// The controller's type decides the label, and a kind not named here is reported as SHOP.
Metrics::ActionContext GetContext(const ShopGroup& group)
{
    if (group.Is<DailyDealsShopGroupController>())
        return Metrics::ActionContext::DailyDeals;
    return group.Is<AdsShopGroupController>() ? Metrics::ActionContext::ADS : Metrics::ActionContext::SHOP;
}

// A guid that is not set equals no string and so finds nothing. A miss also overwrites the output
// with null.
bool Find(const std::vector<std::shared_ptr<ShopGroup>>& groups, const std::optional<std::string>& guid,
          std::shared_ptr<ShopGroup>& found)
{
    const auto match =
        std::ranges::find_if(groups, [&](const auto& group) { return group->Controller->Prototype->Guid == guid; });
    found = match != groups.end() ? *match : nullptr;
    return found != nullptr;
}

// Only a refusal says that nothing was paid. An answer that cannot be read, or a success without the new profile,
// leaves the price unknown and the amounts on screen out of date, so that the next tap could pay again: like a lost
// connection, it ends in the restart, which reads what the server holds.
void ReadPurchase(const BSExtensions::Response& answer, BSExtensions::Data& data)
{
    constexpr const char* unreadable = "The server's answer to a purchase cannot be read";
    try
    {
        BSExtensions::Parse(answer, data);
    }
    catch (const std::exception& error)
    {
        throw CriticalException(std::string(unreadable) + ": " + error.what());
    }
    // A refusal may come without data; a success has to bring the user.
    if (!answer || (answer->Succeeded && (!data || !data->User)))
        throw CriticalException(unreadable);
}

Result ResultOf(const BSExtensions::Response& answer)
{
    return answer && answer->Succeeded ? Result::GetSucceded()
                                       : Result::GetError(answer ? answer->Message : std::nullopt);
}
}

DESCRIBE(ShopManager)
{
    BASE(Engine::Component);
}

void ShopManager::Wake()
{
    Instance = this;
    _cancellationToken = Token::OnDestroy(*this);
    Bootstrap::Instance->UserUpdated.Subscribe(this, [this](const auto&) { UpdateData(); });
}

ShopManager::Token ShopManager::Linked(Token ct) const
{
    return Engine::CancellationSource{std::move(ct), _cancellationToken}.Token();
}

// The groups are made once, one by one in the database's order. A second group under a GUID fails the build where it
// stands, and the groups before it are the shop from then on.
void ShopManager::UpdateData()
{
    if (!_built)
    {
        // Set before the loop, so that after a throw the next update does not start again and trip
        // over the groups already made.
        _built = true;
        for (const auto& prototype : Database::Get<ShopGroupPrototype>())
        {
            if (std::shared_ptr<ShopGroup> twin; Find(_shopGroups, prototype->Guid, twin))
                throw Utility::ArgumentException("An item with the same key has already been added. Key: " +
                                                 prototype->Guid);
            _shopGroups.push_back(CreateShopGroup(prototype));
        }
    }
    // The old controller may die here, so a raw pointer from CastController must not be kept
    // across a user update.
    for (const auto& group : _shopGroups)
        group->Controller = CreateController(group->Controller->Prototype, Login::User, false);
}

std::shared_ptr<ShopGroup> ShopManager::CreateShopGroup(std::shared_ptr<ShopGroupPrototype> prototype)
{
    return std::make_shared<ShopGroup>(CreateController(std::move(prototype), Login::User, false), this);
}

bool ShopManager::TryFind(const std::optional<std::string>& shopGroupGuid, std::shared_ptr<ShopGroup>& shopGroup) const
{
    return Find(_shopGroups, shopGroupGuid, shopGroup);
}

// Everything refused here is refused before the ad and the request, so it costs neither a view nor
// a call. Each refusal names its reason in the result, which the screen logs.
Task<BuyResult> ShopManager::BuyItemAsync(ShopBuyArgs shopBuyArgs, Token ct)
{
    const auto refuse = [](std::string reason) { return BuyResult::From(Result::GetError(std::move(reason))); };

    std::shared_ptr<ShopGroup> group;
    if (!TryFind(shopBuyArgs.GroupGuid, group))
        co_return refuse("ShopGroup " + shopBuyArgs.GroupGuid.value_or("") + " not found");
    if (std::string message; !group->Controller->CanBuyItem(shopBuyArgs, message))
        co_return refuse("Can't buy item: " + message);
    const auto prototype = group->Controller->GetShopItemPrototype(shopBuyArgs);
    if (!prototype)
        co_return refuse(Utility::Format("ShopItemPrototype {0} from slot {1} not found", shopBuyArgs.ItemGuid,
                                         shopBuyArgs.SlotIndex));
    if (prototype->ShopItemType != ShopItemType::Normal)
        co_return refuse(Utility::Format("Unsupported item type {0}", prototype->ShopItemType));

    co_return BuyResult::From(co_await HandleNormalAsync(group, prototype, shopBuyArgs, Linked(ct)));
}

// The arguments are taken by value because they have to outlast the waits. Context and cost are
// read before the first wait, while the controller is still the one that was checked.
Task<Result> ShopManager::HandleNormalAsync(std::shared_ptr<ShopGroup> group,
                                            std::shared_ptr<ShopItemPrototype> prototype, ShopBuyArgs shopBuyArgs,
                                            Token token)
{
    const Metrics::ActionContext context = GetContext(*group);
    const CurrencyCost cost = prototype->SelectCost(shopBuyArgs.SelectedCostIndex);
    const int slot = shopBuyArgs.SlotIndex;
    // An empty cost is ruled out first, as it need not have a currency to look into.
    if (!cost.IsEmpty() && cost.Currency->CurrencyType == CurrencyType::Ads)
    {
        // The ad has to succeed before anything is posted. Its own result is returned, so a
        // cancelled ad can be told apart from a failed purchase.
        if (const Result ad = co_await AdsManager::TryShowVideoAdAsync(token); ad.Type != ResultType::Succeded)
            co_return ad;
        Metrics::Instance->WatchAd_Shop(context, prototype->RewardConfig, slot);
    }

    const WebClient::BuyShopItemCommand command{SerializationUtils::SerializeObject(shopBuyArgs)};
    const auto answer = co_await Net::Instance().UserProfileApi->ApiUserProfileBuyShopItemV2PostAsync(command, token);
    BSExtensions::Data data;
    // Has to come before HandleParsed, so an unreadable answer throws before any of it is applied.
    ReadPurchase(answer, data);
    const Result result = ResultOf(BSExtensions::HandleParsed(answer, data, true));
    if (result.Type != ResultType::Succeded)
        co_return result;

    // Spending is reported for crystals and coins alone, and after the server's success, so a
    // refused purchase leaves no trace in these figures.
    if (cost.Currency == Database::DBConfig().CrystalsCurrency)
        Metrics::Instance->PurchaseWithCrystals_Shop(cost.Amount, context, *prototype, slot);
    else if (cost.Currency == Database::DBConfig().CoinsCurrency)
        Metrics::Instance->PurchaseWithCoins_Shop(cost.Amount, context, *prototype, slot);
    if (data)
        Metrics::Instance->ReceiveReward_Shop(data->RewardReport, context, slot);
    co_return result;
}

Task<BuyResult> ShopManager::HandleOpenAsync(Token ct)
{
    // The result says only that the pass is over: a refused unlock is logged there and does not
    // turn it into an error.
    co_await UnlockShopGroupsAsync(ct);
    co_return BuyResult::From(Result::GetSucceded());
}

// Each answer replaces the controllers, so a later group is judged by the profile that the earlier ones left.
Task<> ShopManager::UnlockShopGroupsAsync(Token ct)
{
    const Token token = Linked(ct);
    // Walks a copy, since each request suspends the loop and other code can run in between.
    for (const auto& group : std::vector(_shopGroups))
    {
        if (!group->IsUnlockable() || !group->AsUnlockable()->IsCanUnlock())
            continue;
        const auto answer =
            co_await Net::Instance().UserProfileApi->UnlockShopGroupAsync(group->Controller->Prototype->Guid, token);
        BSExtensions::LogError(BSExtensions::Handle(answer, true), "");
    }
}

Task<Result> ShopManager::RefreshExpiredShopGroupAsync(std::shared_ptr<ShopGroup> shopGroup, Token ct)
{
    // Asks the server nothing unless the group can expire and has done so; otherwise the caller
    // gets an error result.
    if (!shopGroup->IsExpirable() || !shopGroup->AsExpireable()->IsExpired())
        co_return Result::GetError("Group not expiring");
    const std::string guid = shopGroup->Controller->Prototype->Guid;
    const auto answer = co_await Net::Instance().UserProfileApi->RefreshExpiredShopGroupAsync(guid, Linked(ct));
    co_return ResultOf(BSExtensions::Handle(answer, true));
}
}
