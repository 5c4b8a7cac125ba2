/*
 * Recomputes a snapshot and replaces it as a whole, either from the progress it already holds or
 * from the one found in another copy of the user.
 */
#include "model/meta/progress/SupportPlaceStateInfo.h"

#include "model/meta/profile/User.h"
#include "model/meta/progress/SupportPlaceProgressExtensions.h"

namespace GameEngine
{
void SupportPlaceStateInfo::Update(const User& user)
{
    *this = GetStateInfo(SupportPlaceProgress, SupportPlaceNodeConfig, user);
}

void SupportPlaceStateInfo::OnUserChanged(const User& user)
{
    if (State == SupportPlaceState::Unknown)
        return;

    const auto& node = Utility::Require(SupportPlaceNodeConfig, "The support place");
    // If that user lacks the place, only the state changes; the other values stay as they were.
    if (const auto progress = user.FindSupportPlace(node.EpisodeGuid, node.Guid))
        *this = GetStateInfo(progress, SupportPlaceNodeConfig, user);
    else
        State = SupportPlaceState::Unknown;
}
}
