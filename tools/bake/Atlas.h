#pragma once

#include "tools/bake/SpriteSource.h"

namespace Bake
{
// One picture of the baked art: many sprites of a feature packed together, or one that stands alone.
struct Atlas
{
    // Sprites of one top folder share pages, so that a screen is drawn in a few batches. Those that are large or
    // repeat get a page each, which is loaded only when it is shown.
    static std::vector<Atlas> Arrange(std::vector<SpriteSource> sprites);

    // The page's baked picture, in the cache.
    Path Compose(Cache& cache) const;

    Engine::SpriteIndex::Page Page;
    std::vector<Path> Pictures; // one for each of the page's sprites
};
}
