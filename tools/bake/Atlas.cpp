#include "tools/bake/Atlas.h"

#include "engine/image/Bitmap.h"
#include "tools/bake/Cache.h"

#include <fmt/format.h>

#include <algorithm>
#include <map>

namespace Bake
{
namespace
{
constexpr int PageSize = 2048;
constexpr int LargestPackedSide = 1280;
constexpr int LargestPackedArea = 640 * 640;
// A page is loaded whole when any of its sprites is first drawn. Most screens show a few of a feature's larger sprites
// (one enemy of many, one backdrop), so those get a page each, and only what is shown takes memory and loading time.
constexpr int LargestSharedArea = 256 * 256;
// Pages are also drawn at a half and a quarter of their size, where neighbours must still not bleed into each other.
constexpr int Margin = 4;

bool StandsAlone(const SpriteSource& sprite)
{
    return sprite.Repeats || std::max(sprite.Width(), sprite.Height()) > LargestPackedSide ||
           sprite.Width() * sprite.Height() > LargestPackedArea;
}

// "art/board/pieces/red" belongs to "art/board".
std::string FeatureOf(const std::string& name)
{
    const std::size_t slash = name.find('/', name.find('/') + 1);
    return slash == std::string::npos ? "art" : name.substr(0, slash);
}

int WithMargins(int size)
{
    return (size + Margin - 1) / Margin * Margin + 2 * Margin;
}

bool SharesAPage(const SpriteSource& sprite)
{
    return sprite.Width() * sprite.Height() <= LargestSharedArea;
}

// Fills shelves from the top, with the tallest sprites first. A feature's pages are numbered; a sprite with a page of
// its own names it.
void Pack(const std::string& feature, std::vector<SpriteSource> sprites, std::vector<Atlas>& atlases)
{
    const bool alone = sprites.size() == 1 && !SharesAPage(sprites.front());
    std::ranges::stable_sort(sprites, std::greater(), &SpriteSource::Height);
    int pageCount = 0;
    int left = 0;
    int top = 0;
    for (SpriteSource& sprite : sprites)
    {
        const int width = WithMargins(sprite.Width());
        const int height = WithMargins(sprite.Height());
        if (left + width > PageSize)
        {
            left = 0;
            top = atlases.back().Page.Height;
        }
        if (pageCount == 0 || top + height > PageSize)
        {
            ++pageCount;
            const std::string file = alone ? sprite.Entry.Name : fmt::format("{}/atlas.{}", feature, pageCount);
            atlases.push_back({{.File = file + ".pixels", .IsAtlas = true}});
            left = top = 0;
        }

        Atlas& atlas = atlases.back();
        sprite.Entry.Area = {left + Margin, top + Margin, sprite.Width(), sprite.Height()};
        atlas.Page.Sprites.push_back(sprite.Entry);
        atlas.Pictures.push_back(sprite.Picture);
        left += width;
        atlas.Page.Width = std::max(atlas.Page.Width, left);
        atlas.Page.Height = std::max(atlas.Page.Height, top + height);
    }
}
}

std::vector<Atlas> Atlas::Arrange(std::vector<SpriteSource> sprites)
{
    std::vector<Atlas> atlases;
    std::map<std::string, std::vector<SpriteSource>> features;
    for (SpriteSource& sprite : sprites)
    {
        if (StandsAlone(sprite))
            atlases.push_back({.Page = {.File = sprite.Entry.Name + ".pixels",
                                        .Width = sprite.Width(),
                                        .Height = sprite.Height(),
                                        .Repeats = sprite.Repeats,
                                        .Sprites = {sprite.Entry}},
                               .Pictures = {sprite.Picture}});
        else if (std::string feature = FeatureOf(sprite.Entry.Name); !SharesAPage(sprite))
            // The name is read before the sprite moves: the order in which arguments are evaluated is not fixed.
            Pack(feature, {std::move(sprite)}, atlases);
        else
            features[feature].push_back(std::move(sprite));
    }
    for (auto& [feature, members] : features)
        Pack(feature, std::move(members), atlases);
    return atlases;
}

Path Atlas::Compose(Cache& cache) const
{
    // The game would premultiply every picture as it loads it; doing it here once also leaves clear pixels all zero.
    // A page of an atlas brings the smaller sizes at which it is drawn, which the margins allow for.
    const auto save = [this](Engine::Bitmap page, const Path& file) {
        page.Premultiply();
        std::vector<Engine::Bitmap> levels;
        levels.push_back(std::move(page));
        for (int size = Margin; Page.IsAtlas && size > 1; size /= 2)
            levels.push_back(levels.back().Halved());
        Engine::Bitmap::SaveBaked(file, levels);
    };
    if (!Page.IsAtlas)
        return cache.Get("baked page " + Pictures.front().filename().string(), ".pixels",
                         [&](const Path& file) { save(Engine::Bitmap::LoadPng(Pictures.front()), file); });

    std::string plan = fmt::format("{}x{}+{} halved", Page.Width, Page.Height, Margin);
    for (std::size_t index = 0; index < Pictures.size(); ++index)
        plan += fmt::format(" {}@{}", Pictures[index].filename().string(), fmt::join(Page.Sprites[index].Area, ","));

    return cache.Get(plan, ".pixels", [&](const Path& file) {
        Engine::Bitmap page(Page.Width, Page.Height);
        for (std::size_t index = 0; index < Pictures.size(); ++index)
        {
            const auto& area = Page.Sprites[index].Area;
            page.Paste(Engine::Bitmap::LoadPng(Pictures[index]), area[0], area[1], Margin);
        }
        save(std::move(page), file);
    });
}
}
