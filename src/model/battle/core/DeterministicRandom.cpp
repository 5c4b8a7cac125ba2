/*
 * Seeds the generator; loading another seed replaces it and starts a new sequence.
 */
#include "model/battle/core/DeterministicRandom.h"

namespace GameEngine
{
DeterministicRandom* DeterministicRandom::CreateAndStart()
{
    DeterministicRandom* random = Create();
    random->Start();
    return random;
}

void DeterministicRandom::Load(int seed)
{
    _seed = seed;
    _random.emplace(seed);
}
}
