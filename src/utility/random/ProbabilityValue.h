#pragma once

#include "utility/IWrapper.h"
#include "utility/json/Described.h"
#include "utility/text/Format.h"

namespace Utility
{
// A value with a weight. The weights of a list need not add up to 1.
// To bind one as a field, include ProbabilityValueFields.h beside the DESCRIBE.
template <class T>
struct ProbabilityValue
{
    DESCRIBED(ProbabilityValue);

    float Probability = 0;
    T Value{};

    std::string ToString() const { return Format("{0} ({1})", Value, Probability); }
};

// The form that is held by value in scratch lists. In C++ there is no difference, but where shared objects get
// reference ids this one gets one too: do not store it in the database.
template <class T>
using ProbabilityValueV = ProbabilityValue<T>;

// A weighted reference (TWraper) to a designer asset that unwraps to a TBase.
template <class TWraper, class TBase>
struct ProbabilityValueWrapper : ProbabilityValue<TWraper>, IWrapper<std::shared_ptr<ProbabilityValue<TBase>>>
{
    DESCRIBED(ProbabilityValueWrapper);

    // Refills its one record. An asset that is missing or fails to unwrap leaves the value null.
    std::shared_ptr<ProbabilityValue<TBase>> Unwrap() override
    {
        if (!_base)
            _base = std::make_shared<ProbabilityValue<TBase>>();
        _base->Probability = this->Probability;
        try
        {
            _base->Value = UnwrapSafe(this->Value);
        }
        catch (const std::exception&)
        {
            _base->Value = TBase();
        }
        return _base;
    }

private:
    std::shared_ptr<ProbabilityValue<TBase>> _base;
};
}
