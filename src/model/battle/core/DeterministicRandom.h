#pragma once

#include "model/battle/core/UnmanagedEntity.h"
#include "utility/random/Generator.h"

namespace GameEngine
{
// The random source of one battle, or of one rule of the meta game. A seed fixes every draw. Drawing before it is
// seeded, or after it is destroyed, throws.
class DeterministicRandom : public UnmanagedEntity
{
public:
    static DeterministicRandom* Create() { return ClassPool<DeterministicRandom>::Get(); }
    static DeterministicRandom* CreateAndStart();

    // Takes a fresh seed from Utility::Seeds, so that no two sources draw alike.
    void Start() { Load(Utility::Seeds::Next()); }
    void Load(int seed);

    // Ranges include their lower end and exclude their upper end.
    int Int() { return Source().Next(); }
    int IntRange(int max) { return Source().Next(max); }
    int IntRange(int min, int max) { return Source().Next(min, max); }
    int IntRangeExcluding(int min, int max, int excludedValue)
    {
        return Source().NextExcluding(min, max, excludedValue);
    }
    float Float() { return Source().NextFloat(); }
    float FloatRange(float max) { return Float() * max; }
    float FloatRange(float min, float max) { return min + (max - min) * Float(); }
    bool Bool(double trueProbability) { return Source().NextDouble() < trueProbability; }

protected:
    void OnDestroyed() override { _random.reset(); }

private:
    Utility::Generator& Source() { return Utility::Require(_random, "The random source's generator"); }

    int _seed = 0;
    std::optional<Utility::Generator> _random;
};

// A freshly seeded source for the length of a scope.
class ScopedRandom
{
public:
    ScopedRandom() = default;
    ScopedRandom(const ScopedRandom&) = delete;
    ScopedRandom& operator=(const ScopedRandom&) = delete;
    ~ScopedRandom() { _random->DestroyToPool(); }

    DeterministicRandom& operator*() const { return *_random; }
    DeterministicRandom* operator->() const { return _random; }

private:
    DeterministicRandom* _random = DeterministicRandom::CreateAndStart();
};
}
