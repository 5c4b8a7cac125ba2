#pragma once

#include "engine/math/Color.h"

#include <string_view>
#include <vector>

namespace Engine
{
struct Sprite;

// The name of a material's property, looked up once. Keep one in a static where it is used every frame.
class PropertyId
{
public:
    PropertyId(std::string_view name);
    PropertyId(const char* name) : PropertyId(std::string_view(name)) {}

    bool operator==(const PropertyId&) const = default;

private:
    int _number;
};

// Named values for drawing: a material's own, or those that one renderer puts on top of its shared material.
// Material.h lists the names. A texture is given as a sprite; Sprite::Covering makes one of a bare texture.
// In content it is a map whose values are numbers, lists of four, colours or the names of sprites.
class PropertyBlock
{
public:
    void SetFloat(PropertyId id, float value) { SetVector(id, {value, 0, 0, 0}); }
    void SetColor(PropertyId id, const Color& value) { SetVector(id, value.ToVector()); }
    void SetVector(PropertyId id, const Vector4& value) { EntryFor(id).Value = value; }
    void SetTexture(PropertyId id, const Sprite* picture) { EntryFor(id).Picture = picture; }

    // A property that is not set is 0, white, zeros or null.
    float GetFloat(PropertyId id) const { return GetVector(id).x; }
    Color GetColor(PropertyId id) const { return Color::FromVector(GetVector(id, Vector4(1))); }
    Vector4 GetVector(PropertyId id, const Vector4& unset = Vector4(0)) const;
    const Sprite* GetTexture(PropertyId id) const;

    bool Has(PropertyId id) const { return Find(id) != nullptr; }
    bool IsEmpty() const { return _entries.empty(); }

private:
    struct Entry
    {
        PropertyId Id;
        Vector4 Value{0, 0, 0, 0};
        const Sprite* Picture = nullptr;
    };

    const Entry* Find(PropertyId id) const;
    Entry& EntryFor(PropertyId id);

    std::vector<Entry> _entries;
};
}

template <>
struct Utility::Binding<Engine::PropertyBlock>
{
    static const ValueType& Type();
};
