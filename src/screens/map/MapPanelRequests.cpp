/*
 * Sends the three chest requests. Each has a plain entry point that drops the call while
 * _isProcessing is set, and a coroutine that sets this flag for as long as it runs. The coroutine
 * builds its request from the chest's configuration, waits for the server, passes the answer
 * through the shared handling and logging, and reports metrics only for an answer that succeeded.
 */
#include "screens/map/MapPanel.h"

#include "app/Bootstrap.h"
#include "app/BSExtensions.h"
#include "app/services/Metrics.h"
#include "app/session/Net.h"
#include "model/meta/profile/GenericGameplayData.h"
#include "screens/shop/NoResourcePanel.h"
#include "screens/UICurrencyUtils.h"
#include "ui/dialogs/Busy.h"
#include "utility/ScopedFlag.h"

// What the map asks of the server for its chests. Each answer replaces the user, and the chests hear of it from there.
namespace Game
{
using namespace BSExtensions;
using Engine::Task;
using Engine::Vector3;

namespace
{
// Fits any request type that has these two members in this order. Whatever else the type holds
// keeps its default, which is why the crystals request gets its cost afterwards.
template <class Request>
Request RequestFor(const MapPanel::PlaceInfo& info)
{
    const auto& place = Utility::Require(info.SupportPlaceNodeConfig, "A support place's configuration");
    return {.EpisodeGuid = place.EpisodeGuid, .SupportPlaceGuid = place.Guid};
}

WebClient::UserProfileApi& Api()
{
    return *Net::Instance().UserProfileApi;
}
}

// A tap while a request is on its way changes nothing: were it to release the overlay and the guard, the next tap
// could send the same request twice.
void MapPanel::OpenSupportPlaceFree(PlaceInfo info, Vector3 position)
{
    if (!_isProcessing)
        OpenSupportPlaceFreeAsync(std::move(info), position);
}

void MapPanel::OpenSupportPlaceForCrystals(PlaceInfo info, Vector3 position)
{
    // The price is checked before the guard, so a player who can't pay is told so even while
    // another request is out.
    if (!UICurrencyUtils::GetCostdata(info).HaveCurrency)
        _notResourcePanelRef->GetPanel<NoResourcePanel>()->SetPanel(EProductType::CRYSTALS,
                                                                    info.CurrentOpenCrystalsCost);
    else if (!_isProcessing)
        OpenSupportPlaceCrystalsAsync(std::move(info), position);
}

void MapPanel::GetReward(PlaceInfo info, Vector3 position)
{
    if (!_isProcessing)
        GetRewardAsync(std::move(info), position);
}

// The entry points don't wait for these coroutines, so `info` is taken by value: a reference could
// outlive its owner during the wait.
Task<> MapPanel::OpenSupportPlaceFreeAsync(PlaceInfo info, Vector3 position)
{
    // Set ahead of the first wait, and reset by the destructor on each way out, the early returns
    // included.
    const Utility::ScopedFlag processing(_isProcessing);
    const BusyUnlessFailed busy(position);

    const auto request = RequestFor<WebClient::OpenSPFreeRequest>(info);
    const Response answer = co_await Api().ApiUserProfileOpenSPFreePostAsync(request);
    if (const Response handled = LogError(Handle(answer, true), "SP Open free"); handled && handled->Succeeded)
        Metrics::Instance->SPKeysDistribute(info);
}

Task<> MapPanel::OpenSupportPlaceCrystalsAsync(PlaceInfo info, Vector3 position)
{
    const Utility::ScopedFlag processing(_isProcessing);
    const BusyUnlessFailed busy(position);

    auto request = RequestFor<WebClient::OpenSPCrystalsRequest>(info);
    // The cost comes from the coroutine's own copy of the state, so it is the one that held at the
    // tap.
    request.ClientCrystalsCost = info.CurrentOpenCrystalsCost;
    const Response answer = co_await Api().ApiUserProfileOpenSPCrystalsPostAsync(request);
    // Opening for crystals reports two metrics, the keys and the purchase, and a missing or
    // refused answer reports neither.
    if (const Response handled = LogError(Handle(answer, true), "Open crystals"); !handled || !handled->Succeeded)
        co_return;

    Metrics::Instance->SPKeysDistribute(info);
    Metrics::Instance->PurchaseWithCrystals_SupportPlace_Open(info);
}

Task<> MapPanel::GetRewardAsync(PlaceInfo info, Vector3 position)
{
    const Utility::ScopedFlag processing(_isProcessing);
    BusyUnlessFailed busy(position);

    const auto request = RequestFor<WebClient::GetRewardFromSPRequest>(info);
    Data data;
    // Unlike the other two requests, this one needs the body of the answer: the reward report for
    // the metrics is read from `data`.
    const Response answer = Parse(co_await Api().ApiUserProfileGetRewardFromSPPostAsync(request), data);
    LogError(HandleParsed(answer, data, true), "Get reward");
    // Comes before the success check, so it runs for a failed answer too.
    busy.Release();
    if (!answer || !answer->Succeeded)
        co_return;

    Bootstrap::Instance->ShowRewardReport();
    // An answer can succeed without a body; the metrics then get a null report.
    Metrics::Instance->ReceiveReward_SupportPlace(data ? data->RewardReport : nullptr, info);
}
}
