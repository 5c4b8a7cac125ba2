#pragma once

#include "model/meta/conditions/ConditionPrototype.h"
#include "utility/FlagNumberComprasionType.h"

#include <cstdint>

// The conditions that compare a number about the player, on the left, with a number of the designer's.
namespace GameEngine
{
class ComparingConditionPrototype : public ConditionPrototype
{
public:
    DESCRIBED(ComparingConditionPrototype);

    FlagNumberComprasionType FlagComprasionType{};

protected:
    bool Compare(std::int64_t value, std::int64_t parameter, int depth) const;
};

// The age of the profile in whole seconds.
class AccountCreatedConditionPrototype : public ComparingConditionPrototype
{
public:
    DESCRIBED(AccountCreatedConditionPrototype);

    std::int64_t Seconds = 0;

    bool IsMet(const User& user, int depth = 0) const override;
};

class SessionCountConditionPrototype : public ComparingConditionPrototype
{
public:
    DESCRIBED(SessionCountConditionPrototype);

    int Parameter = 0;

    bool IsMet(const User& user, int depth = 0) const override;
};

// The length of the current session in whole seconds.
class SessionLengthConditionPrototype : public ComparingConditionPrototype
{
public:
    DESCRIBED(SessionLengthConditionPrototype);

    int Parameter = 0;

    bool IsMet(const User& user, int depth = 0) const override;
};
}
