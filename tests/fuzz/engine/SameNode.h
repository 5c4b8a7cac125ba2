/*
 * Walks two parsed trees in step, depth first, and stops at the first difference.
 */
#pragma once

#include "utility/json/Node.h"

#include <cstddef>

// Whether two parsed trees are the very same, down to where each node stood.
inline bool SameNode(const Utility::Node& left, const Utility::Node& right)
{
    // The sizes must match before the loops below, which index the right node by the left one's
    // counts.
    if (left.Type != right.Type || left.Text != right.Text || left.Where.File != right.Where.File ||
        left.Where.Line != right.Where.Line || left.Items.size() != right.Items.size() ||
        left.Members.size() != right.Members.size())
        return false;
    for (std::size_t i = 0; i < left.Items.size(); ++i)
        if (!SameNode(left.Items[i], right.Items[i]))
            return false;
    // Members are compared by position, so {a, b} against {b, a} already differs at index 0.
    for (std::size_t i = 0; i < left.Members.size(); ++i)
        if (left.Members[i].Name != right.Members[i].Name || !SameNode(left.Members[i].Value, right.Members[i].Value))
            return false;
    return true;
}
