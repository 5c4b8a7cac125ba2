/*
 * Splits a comparing condition between a base that holds which comparison to make and kinds that
 * each add the number to compare with. Fill in the base writes the comparison and the FillOwn of a
 * kind writes its number, so the record is complete only once both have run.
 */
#pragma once

#include "data-assets/conditions/ConditionPrototypeWrapper.h"
#include "model/meta/conditions/ComparingConditions.h"

// The conditions that compare a number about the player, on the left, with the designer's.
namespace Game
{
class ComparingConditionPrototypeWrapper : public ConditionPrototypeWrapper
{
public:
    DESCRIBED(ComparingConditionPrototypeWrapper);

    // The braces start it at the enumerator whose value is 0 instead of leaving it indeterminate.
    GameEngine::FlagNumberComprasionType FlagComprasionType{};

protected:
    void Fill(Config& config) override;
};

class AccountCreatedConditionPrototypeWrapper
    : public KindOf<GameEngine::AccountCreatedConditionPrototype, ComparingConditionPrototypeWrapper>
{
public:
    DESCRIBED(AccountCreatedConditionPrototypeWrapper);

    // This is 64 bits wide, unlike the int of the other two kinds, so a number past 2147483647
    // still fits.
    std::int64_t Seconds = 0;

private:
    void FillOwn(GameEngine::AccountCreatedConditionPrototype& config) override { config.Seconds = Seconds; }
};

class SessionCountConditionPrototypeWrapper
    : public KindOf<GameEngine::SessionCountConditionPrototype, ComparingConditionPrototypeWrapper>
{
public:
    DESCRIBED(SessionCountConditionPrototypeWrapper);

    int Parameter = 0;

private:
    void FillOwn(GameEngine::SessionCountConditionPrototype& config) override { config.Parameter = Parameter; }
};

class SessionLengthConditionPrototypeWrapper
    : public KindOf<GameEngine::SessionLengthConditionPrototype, ComparingConditionPrototypeWrapper>
{
public:
    DESCRIBED(SessionLengthConditionPrototypeWrapper);

    // In seconds.
    int Parameter = 0;

private:
    void FillOwn(GameEngine::SessionLengthConditionPrototype& config) override { config.Parameter = Parameter; }
};
}
