#pragma once

#include "utility/random/Generator.h"

namespace Utility
{
// While it lives, every generator's seed follows from `seed`, so draws that are random in the game repeat in a test;
// after it, the seeds come from the system's entropy again.
class FixedSeeds
{
public:
    explicit FixedSeeds(int seed) { Seeds::Fix(seed); }
    FixedSeeds(const FixedSeeds&) = delete;
    FixedSeeds& operator=(const FixedSeeds&) = delete;
    ~FixedSeeds() { Seeds::SetProvider(nullptr); }
};
}
