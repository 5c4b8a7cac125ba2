#pragma once

#include <bitset>

namespace GameEngine
{
// A flag's value, or an operation's or a test's parameter, as a set of 64 bits.
using FlagMask = std::bitset<64>;
}
