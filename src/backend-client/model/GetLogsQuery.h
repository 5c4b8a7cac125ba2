#pragma once

#include "backend-client/model/WireRecord.h"
#include "utility/Enum.h"
#include "utility/time/DateTime.h"

namespace WebClient
{
enum class OrderByType
{
    None = 1,
    Ascending,
    Descending
};
ENUM_NAMES(OrderByType, None, Ascending, Descending)

// Selects rows of the transaction log. A member that is absent selects everything.
struct GetLogsQuery
{
    WIRE_RECORD(GetLogsQuery);

    Text UserProfileId;
    Text AuthenticatedUserId;
    std::optional<int> TransactionId;
    std::optional<Utility::DateTime> From;
    std::optional<Utility::DateTime> To;
    std::optional<OrderByType> OrderByTime;
};
}
