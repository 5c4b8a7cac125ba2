#include "tools/bake/SoundRecipe.h"

#include "tools/bake/Cache.h"
#include "tools/bake/Processes.h"

#include <fmt/format.h>

#include <iterator>
#include <sstream>

namespace Bake
{
std::vector<std::string> WordsOf(const std::string& line)
{
    std::vector<std::string> words;
    std::istringstream stream(line);
    for (std::string word; stream >> word && !word.starts_with('#');)
        words.push_back(word);
    return words;
}

namespace
{
void RunSox(std::vector<std::string> files, const std::vector<std::string>& effects)
{
    // -R seeds the noise, so that a recipe always gives the same sound. -V1 leaves only the errors.
    files.insert(files.begin(), {"sox", "-R", "-V1"});
    // Until it meets an effect, sox takes every word for a file name, and would write to a misspelt one.
    files.insert(files.end(), {"vol", "1"});
    files.insert(files.end(), effects.begin(), effects.end());
    Run(files);
}
}

SoundRecipe::SoundRecipe(std::string_view text)
{
    bool mixed = false;
    std::istringstream lines{std::string(text)};
    for (std::string line; std::getline(lines, line);)
    {
        Effects words = WordsOf(line);
        if (words.empty())
            continue;
        if (mixed)
            throw std::runtime_error("the mix line must be the last");
        mixed = words.front() == "mix:";
        if (mixed)
            _mix.assign(words.begin() + 1, words.end());
        else if (words.front() == "synth")
            _layers.push_back(std::move(words));
        else
            throw std::runtime_error("a layer starts with synth, not with '" + words.front() + "'");
    }
    if (_layers.empty())
        throw std::runtime_error("the recipe has no layer");
}

Path SoundRecipe::Synthesise(Cache& cache) const
{
    std::string ingredients = fmt::format("mix: {}", fmt::join(_mix, " "));
    for (const Effects& layer : _layers)
        ingredients += fmt::format("\n{}", fmt::join(layer, " "));
    return cache.Get(ingredients, ".wav", [this](const Path& file) { Render(file); });
}

void SoundRecipe::Render(const Path& file) const
{
    std::vector<std::string> files;
    if (_layers.size() > 1)
        files.push_back("--combine=mix");
    for (std::size_t index = 0; index < _layers.size(); ++index)
    {
        const Path layer = file.parent_path() / fmt::format("layer-{}.wav", index);
        RunSox({"-r", "44100", "-c", "1", "-n", "-b", "32", layer}, _layers[index]);
        // Left alone, sox would turn every layer down by their number.
        files.insert(files.end(), {"-v", "1", layer});
    }
    files.insert(files.end(), {"-b", "16", file});
    RunSox(files, _mix);
}
}
