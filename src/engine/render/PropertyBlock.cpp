/*
 * Reads property blocks from content and looks up their entries. Each distinct name becomes a
 * number, so that lookups compare integers; a block is a short vector searched from the front.
 * Getters use Find and leave the block alone, while setters use EntryFor, which adds a missing
 * entry.
 */
#include "engine/render/PropertyBlock.h"

#include "engine/render/Material.h"
#include "engine/render/Sprite.h"
#include "utility/Errors.h"
#include "utility/json/Json.h"

#include <algorithm>

namespace Engine
{
namespace
{
struct PropertyBlockType final : Utility::Converter<PropertyBlock>
{
    void ReadValue(PropertyBlock& block, const Utility::Node& node, Utility::Reader& reader) const override
    {
        if (!node.IsObject())
            reader.FailExpected(node, "a map of properties");
        for (const auto& [name, value] : node.Members)
        {
            // A misspelt name would only leave the picture as it was.
            if (!Material::Understands(name))
                reader.Fail(value, "no material has the property " + name);
            const PropertyId id(name);
            // The form of the value, not the property's name, decides its type: a list or "#..."
            // is a colour, "art/..." a sprite, and the rest must read as a number.
            if (value.IsList() || value.Text.starts_with('#'))
                block.SetColor(id, Utility::ReadValue<Color>(value, reader));
            else if (value.Text.starts_with("art/"))
                block.SetTexture(id, ReadSprite(value, reader));
            else
                block.SetFloat(id, Utility::ReadValue<float>(value, reader));
        }
    }

    static const Sprite* ReadSprite(const Utility::Node& node, Utility::Reader& reader)
    {
        try
        {
            return Sprite::Load(node.Text).get();
        }
        catch (const Utility::KeyNotFoundException& error)
        {
            reader.Fail(node, error.what());
        }
    }
};
}

PropertyId::PropertyId(std::string_view name)
{
    static std::vector<std::string> names;
    // A new name gets the list's size as its number, the very index it is then appended at: after
    // two names, the third becomes 2. Numbers follow the order of first use, so they must not be
    // stored.
    _number = int(std::ranges::find(names, name) - names.begin());
    if (_number == std::ssize(names))
        names.emplace_back(name);
}

Vector4 PropertyBlock::GetVector(PropertyId id, const Vector4& unset) const
{
    const Entry* entry = Find(id);
    // An entry made by SetTexture alone counts as set and gives zeros here, not the fallback.
    return entry ? entry->Value : unset;
}

const Sprite* PropertyBlock::GetTexture(PropertyId id) const
{
    const Entry* entry = Find(id);
    return entry ? entry->Picture : nullptr;
}

const PropertyBlock::Entry* PropertyBlock::Find(PropertyId id) const
{
    const auto found = std::ranges::find(_entries, id, &Entry::Id);
    return found == _entries.end() ? nullptr : &*found;
}

PropertyBlock::Entry& PropertyBlock::EntryFor(PropertyId id)
{
    const auto found = std::ranges::find(_entries, id, &Entry::Id);
    // The reference holds only until another entry is added, as the vector may then move.
    return found == _entries.end() ? _entries.emplace_back(id) : *found;
}
}

const Utility::ValueType& Utility::Binding<Engine::PropertyBlock>::Type()
{
    return InstanceOf<Engine::PropertyBlockType>();
}
