/*
 * Turns the index of a baked art folder into sprites that can be looked up by name. The first Load
 * from a folder parses its index, makes one texture for each page and one sprite for each entry,
 * and keeps them in a static map from which later calls are served. Pixels are not read here: each
 * texture carries a function that loads its file when asked.
 */
#include "engine/render/Sprite.h"

#include "engine/image/Bitmap.h"
#include "engine/image/SpriteIndex.h"
#include "engine/platform/Paths.h"
#include "engine/platform/Screen.h"
#include "engine/render/Texture.h"
#include "utility/Errors.h"
#include "utility/json/Json.h"

#include <fstream>
#include <sstream>

namespace Engine
{
namespace
{
using SpritesByName = std::unordered_map<std::string, std::shared_ptr<const Sprite>>;

std::shared_ptr<const Texture> TextureOf(const SpriteIndex::Page& page, const std::filesystem::path& baked)
{
    using enum Texture::Sampling;
    // An atlas is mipmapped even if its page is also marked as repeating.
    const auto sampling = page.IsAtlas ? Mipmapped : page.Repeats ? Repeating : Clamped;
    return std::make_shared<Texture>(std::filesystem::path(page.File).replace_extension(), page.Width, page.Height,
                                     sampling, [file = baked / page.File] { return Bitmap::LoadBaked(file); });
}

SpriteIndex ReadIndexFile(const std::filesystem::path& baked)
{
    const std::filesystem::path path = baked / SpriteIndex::FileName;
    const std::ifstream file(path);
    if (!file)
        throw Utility::InvalidOperationException("There is no baked art in " + baked.string());
    std::ostringstream text;
    text << file.rdbuf();

    // The parser's complaint alone would not say which file is damaged.
    try
    {
        return Utility::FromJson<SpriteIndex>(text.view());
    }
    catch (const Utility::SerializationException& error)
    {
        throw Utility::SerializationException(path.string() + ": " + error.what());
    }
}

SpritesByName ReadIndex(const std::filesystem::path& baked)
{
    const SpriteIndex index = ReadIndexFile(baked);
    SpritesByName sprites;
    for (const SpriteIndex::Page& page : index.Pages)
    {
        // Made once for the page, so its sprites share a single texture and Id.
        const auto texture = TextureOf(page, baked);
        for (const SpriteIndex::Entry& entry : page.Sprites)
        {
            // The index measures from the top of the page and TextureArea from the bottom. On a
            // page 256 high, an entry at top 10 with height 20 starts at 256 - 10 - 20 = 226.
            const auto [left, top, width, height] = entry.Area;
            sprites[entry.Name] = std::make_shared<Sprite>(
                Sprite{.Name = entry.Name,
                       .Texture = texture,
                       .TextureArea = {float(left), float(page.Height - top - height), float(width), float(height)},
                       .Size = {entry.Size[0], entry.Size[1]},
                       .Pivot = {entry.Pivot[0], entry.Pivot[1]},
                       .Border = {entry.Border[0], entry.Border[1], entry.Border[2], entry.Border[3]},
                       .Opaque = entry.Opaque});
        }
    }
    return sprites;
}
}

std::shared_ptr<const Sprite> Sprite::Load(const std::string& name)
{
    static std::map<std::filesystem::path, SpritesByName> folders;
    const std::filesystem::path baked = Paths::Baked();
    if (!folders.contains(baked))
        folders[baked] = ReadIndex(baked);

    const SpritesByName& sprites = folders[baked];
    const auto found = sprites.find(name);
    if (found == sprites.end())
        // The picture may well be in the content folder: what is read here is what the last bake made of it.
        throw Utility::KeyNotFoundException("There is no sprite '" + name + "' in " + baked.string() +
                                            ": a new picture is there only once it is baked (docs/ART.md)");
    return found->second;
}

template <>
const Sprite& LoadResource<Sprite>(const std::string& path)
{
    // The reference outlives the returned pointer because the static map in Load keeps the sprite.
    return *Sprite::Load(path);
}

// Keyed by the texture's Id, which is not reused as an address might be. The sprite is built only
// at the first call for a texture, and map nodes do not move, so references handed out earlier
// stay valid as others are added.
const Sprite& Sprite::Covering(const std::shared_ptr<const Engine::Texture>& texture)
{
    static std::map<std::uint64_t, Sprite> sprites;
    const Engine::Texture& whole = Utility::Require(texture, "texture");
    const Vector2 size(whole.Width(), whole.Height());
    return sprites.try_emplace(whole.Id(), whole.Name(), texture, Rect{0, 0, size.x, size.y}, size).first->second;
}

// In a texture 512 wide, an area with X 128 and Width 64 gives 0.25 and 0.125.
Rect Sprite::Uv() const
{
    const float width = float(Texture->Width());
    const float height = float(Texture->Height());
    return {TextureArea.X / width, TextureArea.Y / height, TextureArea.Width / width, TextureArea.Height / height};
}

Vector2 Sprite::WorldSize() const
{
    return Size / Screen::PixelsPerUnit;
}
}
