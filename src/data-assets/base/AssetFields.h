#pragma once

#include "data-assets/base/CondValue.h"
#include "engine/assets/ContentFields.h"
#include "utility/random/ProbabilityValueFields.h"

// A field that is a reference into the asset's record (RecordAsset::HeldRecord): content is read straight into the
// record.
#define SHARED_FIELD(member)                                                                                           \
    fields.Property(                                                                                                   \
        #member, [](const auto& asset) -> const auto& { return asset.member; },                                        \
        [](std::remove_reference_t<decltype(fields)>::Self& asset,                                                     \
           std::remove_cvref_t<decltype(std::remove_reference_t<decltype(fields)>::Self::member)> value) {             \
            asset.member = std::move(value);                                                                           \
        })

// What the source file of a designer asset needs for its DESCRIBE.
namespace Game
{
template <class T>
const Utility::RecordType& CondValue<T>::Schema()
{
    return Utility::DescribeRecord<CondValue>("CondValue");
}

template <class T>
void CondValue<T>::Describe(Utility::Fields<CondValue>& fields)
{
    FIELDS(Cond, Value);
    fields.BeforeReading([](Utility::Node& node, Utility::Reader&) {
        if (node.IsObject())
            return;
        const bool on = !node.IsNull() && node.Text != "off";
        Utility::Node both = Utility::Node::MakeObject(node.Where);
        both.Set("Cond", Utility::Node::MakeBoolean(on, node.Where));
        if (on)
            both.Set("Value", node);
        node = std::move(both);
    });
}

// The model keeps weighted records by value.
template <class Wrapper, class Record>
void UnwrapWeighted(std::vector<Wrapper>& wrappers, std::vector<Utility::ProbabilityValue<Record>>& dest)
{
    dest.clear();
    for (Wrapper& wrapper : wrappers)
        dest.push_back(*wrapper.Unwrap());
}
}
