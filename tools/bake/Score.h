#pragma once

#include "tools/bake/Files.h"

#include <map>

namespace Bake
{
class Cache;

// A piece of music written as instruments and parts (see docs/ART.md). It is rendered as a ring: whatever still sounds
// at the end carries on at the beginning, so the loop has no seam.
class Score
{
public:
    // Throws for a line that it does not understand.
    explicit Score(std::string_view text);

    // The 16-bit stereo WAV file, in the cache.
    Path Synthesise(Cache& cache) const;

private:
    struct Part
    {
        std::string Recipe;
        double Step = 1; // in beats
        double Ring = 0; // seconds that a note sounds on after its steps
        double Pan = 0;
        double Echo = 0;
        std::vector<std::string> Steps;
    };

    class Loop;

    void ReadLine(const std::vector<std::string>& words);
    Part ReadPartHeading(const std::vector<std::string>& words) const;
    void Play(const Part& part, Loop& loop, Cache& cache) const;

    std::string _text;
    double _secondsPerBeat = 0.5;
    std::map<std::string, std::string> _instruments;
    std::vector<Part> _parts;
};
}
