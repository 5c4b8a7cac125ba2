/*
 * Turns a content folder into the baked pictures and sounds that the game loads. Drawings are
 * rasterised, arranged into pages and composed, and an index of the pages is written beside them;
 * scores and sound recipes become clips. Each half lists its work as jobs, runs them in parallel,
 * then deletes baked files that no source accounts for any more.
 */
#include "tools/bake/Baker.h"

#include "tools/bake/Atlas.h"
#include "tools/bake/Cache.h"
#include "tools/bake/Processes.h"
#include "tools/bake/Score.h"
#include "tools/bake/SoundRecipe.h"
#include "tools/bake/Svg.h"
#include "utility/json/Json.h"

#include <map>
#include <set>

namespace Bake
{
namespace
{
// The path below the content folder without its extension: art/board/red.svg becomes
// art/board/red.
std::string NameOf(const Path& file, const Path& content)
{
    return file.lexically_relative(content).replace_extension().generic_string();
}

// Paths are compared as written, so the kept ones must be built from the same folder path as the
// listing.
void RemoveAllBut(const std::set<Path>& kept, const Path& folder, std::string_view extension)
{
    for (const Path& file : FilesUnder(folder, extension))
        if (!kept.contains(file))
            std::filesystem::remove(file);
}

std::vector<SpriteSource> RasteriseSprites(const Path& content, Cache& cache)
{
    std::vector<Path> files = FilesUnder(content / "art", ".svg");
    const Path sharedFile = content / "art/shared-defs.svg";
    SharedDefinitions shared;
    // The shared definitions are no sprite, so they leave the list. They are read in a run of
    // their own, because every sprite job below uses them.
    if (std::erase(files, sharedFile))
        RunInParallel({{sharedFile, [&] { shared = SharedDefinitions(ReadFile(sharedFile)); }}});

    // Sized up front: the jobs hold references to its elements, which growth would invalidate.
    // Results also stay in file order, whichever job ends first.
    std::vector<SpriteSource> sprites(files.size());
    std::vector<Job> jobs;
    for (const Path& file : files)
    {
        // One job is added per file, so the number of jobs so far is this file's index.
        SpriteSource& sprite = sprites[jobs.size()];
        jobs.push_back({file, [&] { sprite = SpriteSource::Rasterise(file, NameOf(file, content), shared, cache); }});
    }
    RunInParallel(jobs);
    return sprites;
}

void BakeArt(const Path& content, const Path& baked, Cache& cache)
{
    const std::vector<Atlas> atlases = Atlas::Arrange(RasteriseSprites(content, cache));
    Engine::SpriteIndex index;
    std::set<Path> pages;
    std::vector<Job> jobs;
    for (const Atlas& atlas : atlases)
    {
        const Path page = baked / atlas.Page.File;
        // The page path is copied because it ends with this turn of the loop, while the job runs
        // later.
        jobs.push_back({page, [&, page] { UpdateFile(page, ReadFile(atlas.Compose(cache))); }});
        pages.insert(page);
        index.Pages.push_back(atlas.Page);
    }
    RunInParallel(jobs);
    UpdateFile(baked / Engine::SpriteIndex::FileName, Utility::ToJson(index));
    RemoveAllBut(pages, baked / "art", ".pixels");
}

void BakeSounds(const Path& content, const Path& baked, Cache& cache)
{
    std::map<Path, Path> clips;
    std::vector<Job> jobs;
    std::vector<Path> files = FilesUnder(content / "sounds", ".score");
    std::ranges::copy(FilesUnder(content / "sounds", ".sox"), std::back_inserter(files));
    for (const Path& file : files)
    {
        const Path clip = baked / (NameOf(file, content) + ".wav");
        // sounds/hit.score and sounds/hit.sox would both become sounds/hit.wav. The first keeps
        // the clip, and the second gets a job that only throws, so the clash is raised along with
        // the other jobs' errors.
        if (const auto [first, isNew] = clips.try_emplace(clip, file); !isNew)
        {
            const std::string error = first->second.lexically_relative(content).generic_string() +
                                      " is baked into the same clip, " +
                                      clip.lexically_relative(baked).generic_string();
            jobs.push_back({file, [error] { throw std::runtime_error(error); }});
            continue;
        }
        // The paths are copied for the later run; only the cache is shared between jobs.
        const auto bake = [&cache, file, clip] {
            const std::string text = ReadFile(file);
            const bool isMusic = file.extension() == ".score";
            UpdateFile(clip, ReadFile(isMusic ? Score(text).Synthesise(cache) : SoundRecipe(text).Synthesise(cache)));
        };
        jobs.push_back({file, bake});
    }
    RunInParallel(jobs);
    std::set<Path> kept;
    for (const auto& [clip, file] : clips)
        kept.insert(clip);
    RemoveAllBut(kept, baked / "sounds", ".wav");
}
}

void BakeContent(const Path& content, const Path& baked, Cache& cache)
{
    // Baked as it stands, a folder that holds neither would take every picture and sound from the game.
    if (!std::filesystem::is_directory(content / "art") && !std::filesystem::is_directory(content / "sounds"))
        throw std::runtime_error(content.string() + " has neither art/ nor sounds/, so it is not a content folder");
    BakeArt(content, baked, cache);
    BakeSounds(content, baked, cache);
    // Comes last, once both halves have asked the cache for what they need.
    cache.Prune();
}
}
