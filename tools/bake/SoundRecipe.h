#pragma once

#include "tools/bake/Files.h"

namespace Bake
{
class Cache;

// A comment starts at a word that starts with #, so that a note such as F#4 is none.
std::vector<std::string> WordsOf(const std::string& line);

// A sound written as sox effects: one line for each layer, and an optional last line "mix: ..." that is applied to
// their sum (see docs/ART.md).
class SoundRecipe
{
public:
    // Throws for a recipe that has no layer, or anything after its mix line.
    explicit SoundRecipe(std::string_view text);

    // The 16-bit WAV file, in the cache.
    Path Synthesise(Cache& cache) const;

private:
    using Effects = std::vector<std::string>;

    void Render(const Path& file) const;

    std::vector<Effects> _layers;
    Effects _mix;
};
}
