#pragma once

#include "engine/image/SpriteIndex.h"
#include "tools/bake/Files.h"

namespace Bake
{
class Cache;
class SharedDefinitions;

// One SVG file, rasterised, with the settings on its root element (see docs/ART.md).
struct SpriteSource
{
    static SpriteSource Rasterise(const Path& file, std::string name, const SharedDefinitions& shared, Cache& cache);

    int Width() const { return Entry.Area[2]; }
    int Height() const { return Entry.Area[3]; }

    Engine::SpriteIndex::Entry Entry; // its place on a page is still to be chosen
    bool Repeats = false;
    Path Picture;
};
}
