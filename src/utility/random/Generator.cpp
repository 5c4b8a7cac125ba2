/*
 * Turns a 64-bit state into random integers and fractions, and hands out seeds. Every draw goes
 * through NextBits, which advances the state and mixes the result. The shared generator takes its
 * seed from Seeds::Next on first use, and SetProvider drops it so that the next draw seeds it
 * anew.
 */
#include "utility/random/Generator.h"

#include "utility/Errors.h"
#include "utility/random/Random.h"

#include <algorithm>
#include <mutex>
#include <optional>
#include <random>

namespace Utility
{
namespace
{
std::mutex seedLock;
std::function<int()> seedProvider;
// The one generator behind the draws of Random.h, made on its first draw.
std::optional<Generator> _RANDOM;
}

std::uint64_t Generator::NextBits()
{
    std::uint64_t bits = _state += 0x9E3779B97F4A7C15;
    bits = (bits ^ bits >> 30) * 0xBF58476D1CE4E5B9;
    bits = (bits ^ bits >> 27) * 0x94D049BB133111EB;
    return bits ^ bits >> 31;
}

int Generator::Next(int min, int max)
{
    if (min > max)
        throw ArgumentOutOfRangeException("A random range cannot end below its start");
    // Widened first, because max - min can exceed an int. The high half of the 128-bit product
    // scales the draw: bits of 2^63 with a range of 10 give 5.
    const auto range = static_cast<std::uint64_t>(std::int64_t{max} - min);
    return static_cast<int>(min + static_cast<std::int64_t>(static_cast<unsigned __int128>(NextBits()) * range >> 64));
}

int Generator::NextExcluding(int min, int max, int excludedValue)
{
    if (excludedValue < min || excludedValue >= max)
        return Next(min, max);
    if (max - 1 == min)
        return min;
    // The first draw chooses a side in proportion to its size.
    const bool below = Next(min, max - 1) < excludedValue;
    // With 0, 10 and 3 excluded, the first draw is from 0 to 8: 0 to 2 choose the three values
    // below, 3 to 8 the six above. An empty side is never chosen.
    return below ? Next(min, excludedValue) : Next(excludedValue + 1, max);
}

double Generator::NextDouble()
{
    return static_cast<double>(NextBits() >> 11) * 0x1p-53;
}

float Generator::NextFloat()
{
    return std::min(static_cast<float>(NextDouble()), 0x1.fffffep-1f);
}

int Seeds::Next()
{
    const std::lock_guard lock(seedLock);
    static std::random_device entropy;
    // The provider runs under the lock, so it must not call Seeds itself.
    return seedProvider ? seedProvider() : static_cast<int>(entropy());
}

void Seeds::SetProvider(std::function<int()> provider)
{
    const std::lock_guard lock(seedLock);
    seedProvider = std::move(provider);
    _RANDOM.reset();
}

void Seeds::Fix(int seed)
{
    SetProvider([generator = Generator(seed)]() mutable { return generator.Next(); });
}

Generator& SharedGenerator()
{
    if (!_RANDOM)
        _RANDOM.emplace(Seeds::Next());
    return *_RANDOM;
}
}
