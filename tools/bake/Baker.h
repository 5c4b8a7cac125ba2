#pragma once

#include "tools/bake/Files.h"

namespace Bake
{
class Cache;

// Turns content/art into atlases with their index, and content/sounds into clips. Only what the cache lacks is made,
// and what has lost its source is removed. Failures are thrown together, each naming its source. A folder with neither
// art/ nor sounds/ is refused before anything is touched.
void BakeContent(const Path& content, const Path& baked, Cache& cache);
}
