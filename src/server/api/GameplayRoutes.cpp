/*
 * Serves what a player does: starting a session, reading the profile, keeping the tutorial's
 * progress and the actions of the game. For an action, ActionRoutes::Add ties an endpoint to a
 * transaction type and a rule, and Profiles::Play runs that rule on the caller's profile. The
 * small lambdas take the rule's arguments out of the body or the address and refuse if a required
 * one is missing. AddGameplayRoutes builds one ActionRoutes and hands it to each group of actions.
 */
#include "server/api/Routes.h"

#include "model/meta/database/SerializationUtils.h"
#include "server/accounts/Accounts.h"
#include "server/api/Router.h"
#include "server/Clock.h"
#include "server/gameplay/GameData.h"
#include "server/gameplay/Profiles.h"
#include "server/gameplay/Rules.h"
#include "server/Refusal.h"
#include "server/store/Store.h"

namespace Server
{
using namespace WebClient;
using namespace WebClient::Endpoints;
using GameEngine::SerializationUtils::SerializeObject;
using enum GameEngine::TransactionType;

namespace
{
// Adds the routes that run a rule on the caller's profile and answer with the new profile.
struct ActionRoutes
{
    // The rule is a plain function pointer, so the lambdas given for it capture nothing. When it
    // throws, the reason is sent on together with the profile, if there is one.
    void Add(const EndpointOf<GenericGameplayResponse>& endpoint, GameEngine::TransactionType type,
             void (*rule)(Action&, const Call&)) const
    {
        // The handler captures the Profiles object itself and not this, because ActionRoutes
        // exists only while the routes are being added and the handler runs later.
        Router.Add(endpoint, Access::SignedIn, [&profiles = Profiles, type, rule](const Call& call) {
            try
            {
                return profiles.Play(call.Caller.Id, type, [&](Action& action) { rule(action, call); });
            }
            catch (const Utility::Exception& refusal)
            {
                // Nothing was stored, so the profile read now is the one that the action was judged against.
                std::optional<std::string> profile;
                // A failure of this read must not take the place of the refusal, which holds the
                // reason that the player needs.
                try
                {
                    profile = profiles.Get(call.Caller.Id);
                }
                catch (const std::exception&)
                {
                    // None to send, as for a player who has never started a session: the refusal goes as it is.
                }
                // The inner exception is over by now, so this rethrows the original refusal with
                // its own type.
                if (!profile)
                    throw;
                // The profile is JSON text already, so it is put in as it stands: {"Level":1}
                // becomes {"User":{"Level":1}}.
                throw RefusalWithProfile(refusal.what(), R"({"User":)" + *profile + "}");
            }
        });
    }

    Server::Router& Router;
    Server::Profiles& Profiles;
};

void AddSessionRoutes(Router& router, const Services& services)
{
    router.Add(ApiUserProfileCheckVersionGet, Access::Open,
               [&](const Call&) { return VersionMeta{services.ApiVersion}; });
    router.AddRaw(InfoGet, Access::Open, [&](const Call&) {
        return Response{.Body = Utility::ToJson("Ionweave server, protocol " + services.ApiVersion)};
    });

    router.Add(ApiUserProfileStartSessionPost, Access::SignedIn, [&](const Call& call) {
        const auto user = services.Profiles.StartSession(call.Caller.Id, services.GameData.DefaultProfile());
        // Now() is the request's frozen instant, so the time sent is the one that the model sees
        // while the session starts.
        return StartSessionResponse{Describe(call.Caller), SerializeObject(user), Now()};
    });
    // The id comes from the token's account and not from the address. The route below takes one
    // from the address, and so asks for the owner or an administrator.
    router.Add(ApiUserProfileGet, Access::SignedIn,
               [&](const Call& call) { return services.Profiles.Get(call.Caller.Id); });
    router.Add(ApiUserProfileUserIdGet, Access::OwnerOrAdministrator,
               [&](const Call& call) { return services.Profiles.Get(call.Text("userId")); });

    router.Add(ApiUserProfileGetTutorialDataGet, Access::SignedIn, [&](const Call& call) {
        const auto progress = services.Store.Profiles().FindTutorial(call.Caller.Id);
        if (!progress)
            throw Absence("NotFound"); // The tutorial looks for exactly this word.
        return *progress;
    });
    router.Add(ApiUserProfileSetTutorialDataPost, Access::SignedIn, [&](const Call& call) {
        // The body is one JSON text rather than an object, so there is no member to name in the
        // refusal; null counts as missing.
        services.Store.Profiles().SaveTutorial(call.Caller.Id, Required(call.Body<Text>(), "The text"));
    });
}

void AddLevelRoutes(const ActionRoutes& actions)
{
    // StartLevel alone is the transaction type, brought in by using enum, and Rules::StartLevel is
    // the rule. CompleteLevel below is the same.
    actions.Add(ApiUserProfileStartLevelPost, StartLevel, [](Action& action, const Call& call) {
        const auto request = call.Body<StartLevelRequest>();
        Rules::StartLevel(action, Required(request.EpisodeGuid, "episodeGuid"),
                          Required(request.LevelGuid, "levelGuid"), request.FitIndex, request.StaminaCost);
    });
    actions.Add(ApiUserProfileCompleteLevelPost, CompleteLevel, [](Action& action, const Call& call) {
        Rules::CompleteLevel(action, Required(call.Body<CompleteLevelRequest>().GameResultType, "gameResultType"));
    });
}

void AddHangarRoutes(const ActionRoutes& actions)
{
    actions.Add(ApiUserProfileUpdateShipFitsPost, UpdateProfile, [](Action& action, const Call& call) {
        Rules::UpdateShipFits(action, Required(call.Body<UpdateShipFitsCommand>().ShipFits, "shipFits"));
    });
    actions.Add(ApiUserProfileBuildItemPost, SHOP_BuildItem, [](Action& action, const Call& call) {
        Rules::BuildItem(action, Required(call.Body<BuildItemCommand>().ItemGuid, "itemGuid"));
    });
    actions.Add(ApiUserProfileUpgradeItemPost, SHOP_UpgradeItem, [](Action& action, const Call& call) {
        Rules::UpgradeItem(action, Required(call.Body<UpgradeItemCommand>().ItemGuid, "itemGuid"));
    });
}

void AddShopRoutes(const ActionRoutes& actions)
{
    actions.Add(ApiUserProfileBuyShopItemPost, SHOP_BuyShopItem, [](Action& action, const Call& call) {
        Rules::BuyShopItem(action, Required(call.Body<BuyShopItemCommand>().ShopBuyArgs, "shopBuyArgs"));
    });
    // Both versions read the same command from the body; they differ in the rule and in the
    // transaction type.
    actions.Add(ApiUserProfileBuyShopItemV2Post, SHOP_BuyShopItemV2, [](Action& action, const Call& call) {
        Rules::BuyShopItemV2(action, Required(call.Body<BuyShopItemCommand>().ShopBuyArgs, "shopBuyArgs"));
    });
    // The group is named in the address and not in a body, and Text refuses when it is missing.
    actions.Add(UnlockShopGroup, SHOP_UnlockShopGroup,
                [](Action& action, const Call& call) { Rules::UnlockShopGroup(action, call.Text("shopGroupGuid")); });
    actions.Add(RefreshExpiredShopGroup, SHOP_RefreshExpiredShopGroup, [](Action& action, const Call& call) {
        Rules::RefreshExpiredShopGroup(action, call.Text("shopGroupGuid"));
    });
}

void AddRewardRoutes(const ActionRoutes& actions)
{
    actions.Add(ApiUserProfileLbStartOpenIndexPost, LB_StartOpen,
                [](Action& action, const Call& call) { Rules::StartOpeningLootBox(action, call.Integer("index")); });
    actions.Add(ApiUserProfileLbOpenFreeIndexPost, LB_OpenFree,
                [](Action& action, const Call& call) { Rules::OpenLootBoxFree(action, call.Integer("index")); });
    // Both numbers come from the address, and Integer refuses text such as "3x" before the rule is
    // called.
    actions.Add(ApiUserProfileLbOpenCrystalsIndexCrystalsPost, LB_OpenCrystals, [](Action& action, const Call& call) {
        Rules::OpenLootBoxCrystals(action, call.Integer("index"), call.Integer("crystals"));
    });

    actions.Add(ApiUserProfileGetDoubleRewardIndexPost, SHOP_DoubleReward,
                [](Action& action, const Call& call) { Rules::DoubleReward(action, call.Integer("index")); });
    actions.Add(ApiUserProfileGetRandomRewardPost, SHOP_RandomReward, [](Action& action, const Call& call) {
        const auto request = call.Body<GetRandomRewardRequest>();
        Rules::SpinWheel(action, request.IsPaid, request.PaidAmount, request.PaidBuyCount);
    });
}

// A template, because the three requests for a support place are separate types that share these
// two members. A missing one is refused before the rule is called.
template <class Body>
Rules::PlaceName PlaceIn(const Body& request)
{
    return {Required(request.EpisodeGuid, "episodeGuid"), Required(request.SupportPlaceGuid, "supportPlaceGuid")};
}

void AddSupportPlaceRoutes(const ActionRoutes& actions)
{
    // The log has no type for a free opening: it is one for 0 crystals.
    actions.Add(ApiUserProfileOpenSPFreePost, SP_OpenCrystals, [](Action& action, const Call& call) {
        Rules::OpenSupportPlaceFree(action, PlaceIn(call.Body<OpenSPFreeRequest>()));
    });
    actions.Add(ApiUserProfileOpenSPCrystalsPost, SP_OpenCrystals, [](Action& action, const Call& call) {
        // Kept in a variable because two things are read from it: the place, and the cost that the
        // request states, which goes to the rule as well.
        const auto request = call.Body<OpenSPCrystalsRequest>();
        Rules::OpenSupportPlaceCrystals(action, PlaceIn(request), request.ClientCrystalsCost);
    });
    actions.Add(ApiUserProfileGetRewardFromSPPost, SP_GetReward, [](Action& action, const Call& call) {
        Rules::TakeSupportPlaceReward(action, PlaceIn(call.Body<GetRewardFromSPRequest>()));
    });
}
}

void AddGameplayRoutes(Router& router, const Services& services)
{
    AddSessionRoutes(router, services);

    // It holds references only and may end with this function, since the handlers keep their own
    // reference to Profiles.
    const ActionRoutes actions{router, services.Profiles};
    AddLevelRoutes(actions);
    AddHangarRoutes(actions);
    AddShopRoutes(actions);
    AddRewardRoutes(actions);
    AddSupportPlaceRoutes(actions);
}
}
