/*
 * Decides conditions on profile age, session count and session length. Each IsMet obtains its
 * number and passes it with the configured one to Compare, which counts the depth for all of them
 * and leaves the comparison to FlagExtensions.
 */
#include "model/meta/conditions/ComparingConditions.h"

#include "model/battle/scripting/FlagExtensions.h"
#include "model/meta/profile/User.h"
#include "utility/json/Fields.h"
#include "utility/Saturating.h"
#include "utility/time/DateTimeService.h"

namespace GameEngine
{
namespace
{
std::int64_t WholeSecondsSince(Utility::DateTime start)
{
    // Integer division drops the fraction: 59.9 seconds count as 59. A start time ahead of the
    // clock gives zero or a negative number.
    return (DateTimeService::GetDateTime() - start).Ticks() / Utility::TimeSpan::TicksPerSecond;
}
}

DESCRIBE(ComparingConditionPrototype)
{
    BASE(ConditionPrototype);
    FIELD(FlagComprasionType);
}

DESCRIBE(AccountCreatedConditionPrototype)
{
    BASE(ComparingConditionPrototype);
    FIELD(Seconds);
}

DESCRIBE(SessionCountConditionPrototype)
{
    BASE(ComparingConditionPrototype);
    FIELD(Parameter);
}

DESCRIBE(SessionLengthConditionPrototype)
{
    BASE(ComparingConditionPrototype);
    FIELD(Parameter);
}

bool ComparingConditionPrototype::Compare(std::int64_t value, std::int64_t parameter, int depth) const
{
    CheckDepth(depth);
    // The flag is a temporary wrapper that carries the value into the flag comparison; it is not
    // stored anywhere here.
    const Flag flag(Guid, FlagType::Number, value);
    // The cast keeps the number, so the values of the two enumerations must stay matched.
    return FlagExtensions::DoComprasion(flag,
                                        {static_cast<GameEngine::FlagComprasionType>(FlagComprasionType), parameter});
}

bool AccountCreatedConditionPrototype::IsMet(const User& user, int depth) const
{
    return Compare(WholeSecondsSince(user.CreationTime), Seconds, depth);
}

bool SessionCountConditionPrototype::IsMet(const User& user, int depth) const
{
    return Compare(user.SessionCount, Parameter, depth);
}

bool SessionLengthConditionPrototype::IsMet(const User& user, int depth) const
{
    const auto seconds = static_cast<double>(WholeSecondsSince(user.SessionStartTime));
    // Parameter is an int, so the length is brought into that range too: 3,000,000,000 seconds
    // would be held at 2,147,483,647 and not wrap to a negative number.
    return Compare(Utility::Saturating::ToInt(seconds), Parameter, depth);
}
}
