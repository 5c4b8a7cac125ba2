#pragma once

#include <cstddef>

namespace Bench
{
// How often this thread has called operator new.
std::size_t AllocationCount();
}
