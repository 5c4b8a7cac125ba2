#pragma once

namespace Utility
{
// A value together with the condition under which it applies.
template <class E, class V>
struct ConditionalSetting
{
    E Condition{};
    V Value{};
};
}
