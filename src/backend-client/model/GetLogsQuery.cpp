#include "backend-client/model/GetLogsQuery.h"

#include "backend-client/model/WireFields.h"

namespace WebClient
{
namespace
{
void DescribeFilters(Utility::Fields<GetLogsQuery>& fields)
{
    FIELDS(UserProfileId, AuthenticatedUserId, TransactionId, From, To);
}

// The ordering stands first in JSON but last in the text form and the hash, so this record has two lists.
const Utility::RecordType& InDeclaredOrder()
{
    static const Utility::RecordType* const description = new Utility::RecordType(
        GetLogsQuery::Schema().Name(), Utility::TraitsOf<GetLogsQuery>(), [](Utility::RecordType& type) {
            Utility::Fields<GetLogsQuery> fields(type);
            DescribeFilters(fields);
            FIELD(OrderByTime);
        });
    return *description;
}
}

DESCRIBE(GetLogsQuery)
{
    FIELD(OrderByTime).OmitDefault();
    DescribeFilters(fields);
}

std::string GetLogsQuery::ToJson() const
{
    return IndentedJson(*this);
}

std::string GetLogsQuery::ToString() const
{
    return InDeclaredOrder().ToText(this);
}

// An absent ordering is not skipped like the other members: it counts as 0.
std::int32_t GetLogsQuery::GetHashCode() const
{
    GetLogsQuery hashed = *this;
    hashed.OrderByTime = OrderByTime.value_or(OrderByType());
    return static_cast<std::int32_t>(*InDeclaredOrder().Hash(&hashed));
}

bool GetLogsQuery::Equals(const GetLogsQuery& other) const
{
    return Schema().Equals(this, &other);
}
}
