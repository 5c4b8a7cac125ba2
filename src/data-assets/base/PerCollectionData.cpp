/*
 * Binds the shared table fields and finds a key's position through a hash, built on the first
 * lookup and rebuilt only once Version differs.
 */
#include "data-assets/base/PerCollectionData.h"

#include "engine/assets/ContentFields.h"
#include "utility/Log.h"

namespace Utility::SceneKit
{
DESCRIBE(PerCollectionDataBase)
{
    BASE(WindowedDataAsset);
    FIELDS(Version, Collection, Keys);
}

void PerCollectionDataBase::OnActivated()
{
    if (Collection && Collection->Version != Version)
        Log::E("Version mismatch");
}

std::optional<std::size_t> PerCollectionDataBase::IndexOf(const Engine::Asset* key, std::size_t valueCount)
{
    Init(valueCount);
    const std::size_t* index = _hash.Find(key);
    // The hash may date from a longer value list, so the index is checked again.
    return index && *index < valueCount ? std::optional(*index) : std::nullopt;
}

void PerCollectionDataBase::Init(std::size_t valueCount)
{
    if (_initedVersion == Version)
        return;
    _hash.Clear();
    for (std::size_t i = 0; i < std::min(valueCount, Keys.size()); ++i)
        _hash.Add(Keys[i].Get(), i);
    // Set last: if a duplicate key throws above, the next lookup builds the hash again.
    _initedVersion = Version;
}
}
