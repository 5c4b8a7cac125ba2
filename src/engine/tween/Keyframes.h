#pragma once

#include "utility/json/Reader.h"

#include <algorithm>

// What curves and gradients share.
namespace Engine::Keyframes
{
// Lets content give the bare list of keys.
inline void WrapList(Utility::Node& node, Utility::Reader&)
{
    if (!node.IsList())
        return;
    Utility::Node object = Utility::Node::MakeObject(node.Where);
    object.Set("Keys", std::move(node));
    node = std::move(object);
}

template <class Record>
void Sort(Record& record)
{
    std::ranges::stable_sort(record.Keys, {}, &Record::Key::Time);
}

// The index of the first key after `time`.
template <class Key>
std::size_t NextIndex(const std::vector<Key>& keys, float time)
{
    return std::ranges::upper_bound(keys, time, {}, &Key::Time) - keys.begin();
}
}
