/*
 * Tests one order number against another, with the record's own on the left: NumberGreater accepts
 * own 5 for order 3.
 */
#include "utility/collections/IOrderable.h"

namespace GameEngine
{
bool OrderQualifies(int own, int order, FlagNumberComprasionType comprasion)
{
    switch (comprasion)
    {
    case FlagNumberComprasionType::NumberEquals: return own == order;
    case FlagNumberComprasionType::NumberNotEquals: return own != order;
    case FlagNumberComprasionType::NumberGreater: return own > order;
    case FlagNumberComprasionType::NumberGreaterOrEquals: return own >= order;
    case FlagNumberComprasionType::NumberLess: return own < order;
    case FlagNumberComprasionType::NumberLessOrEquals: return own <= order;
    }
    // A value outside the cases above qualifies nothing.
    return false;
}
}
