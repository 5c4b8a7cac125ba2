#include "tools/bench/Allocations.h"

#include <cstdlib>
#include <new>

namespace
{
thread_local std::size_t allocationCount = 0;
}

std::size_t Bench::AllocationCount()
{
    return allocationCount;
}

// The thread sanitizer brings its own operator new, which the linker will not let us replace; under it nothing is
// counted.
#if !__has_feature(thread_sanitizer)
void* operator new(std::size_t size)
{
    ++allocationCount;
    if (void* memory = std::malloc(size ? size : 1))
        return memory;
    throw std::bad_alloc();
}

void operator delete(void* memory) noexcept
{
    std::free(memory);
}

void operator delete(void* memory, std::size_t) noexcept
{
    std::free(memory);
}
#endif
