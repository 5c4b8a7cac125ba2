#pragma once

#include "utility/json/Fields.h"
#include "utility/random/ProbabilityValue.h"

// The field lists of the weighted records, for the source files that bind one.
namespace Utility
{
template <class T>
const RecordType& ProbabilityValue<T>::Schema()
{
    return DescribeRecord<ProbabilityValue>("ProbabilityValue");
}

template <class T>
void ProbabilityValue<T>::Describe(Fields<ProbabilityValue>& fields)
{
    // Designer data shares no weighted entry, but the database's reference ids count each as an object all the same.
    fields.CountsAsObject();
    FIELDS(Probability, Value);
}

template <class TWraper, class TBase>
const RecordType& ProbabilityValueWrapper<TWraper, TBase>::Schema()
{
    return DescribeRecord<ProbabilityValueWrapper>("ProbabilityValueWrapper");
}

template <class TWraper, class TBase>
void ProbabilityValueWrapper<TWraper, TBase>::Describe(Fields<ProbabilityValueWrapper>& fields)
{
    BASE(ProbabilityValue<TWraper>);
}
}
