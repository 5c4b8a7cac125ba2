#pragma once

#include "utility/json/Described.h"

#include <functional>
#include <string>

// Everything that designers number has a type of its own, so that a resource can never be passed where a visual is
// expected. 0 stands for none.
namespace GameEngine
{
// Any identifier, with its kind forgotten.
struct IIdStruct
{
    int Id = 0;

    std::string ToString() const { return std::to_string(Id); }
};

template <class Self>
struct IdStruct : IIdStruct
{
    constexpr IdStruct() = default;
    constexpr explicit IdStruct(int id) : IIdStruct{id} {}

    constexpr operator int() const { return Id; }
    friend constexpr bool operator==(const Self& left, const Self& right) { return left.Id == right.Id; }
};

// The kind of a piece, which decides what may follow it on a path.
struct MatchId : IdStruct<MatchId>
{
    DESCRIBED(MatchId);
    using IdStruct::IdStruct;
};

// What pieces yield, and weapons, hull and shield take.
struct ResourceId : IdStruct<ResourceId>
{
    DESCRIBED(ResourceId);
    using IdStruct::IdStruct;
};

struct VisualId : IdStruct<VisualId>
{
    DESCRIBED(VisualId);
    using IdStruct::IdStruct;
};

// A sound. The model only carries these; the application installs the hooks that play them.
struct AudioId : IdStruct<AudioId>
{
    DESCRIBED(AudioId);
    using IdStruct::IdStruct;

    static inline std::function<void(AudioId)> PlayImplementation;
    static inline std::function<void(AudioId, float)> PlayPitchImplemetation;

    void Play() const;
    void PlayPitch(float pitch) const;
};

// The place of the shield on a ship.
struct ShieldFrameId : IdStruct<ShieldFrameId>
{
    DESCRIBED(ShieldFrameId);
    using IdStruct::IdStruct;
};

// The place of a weapon on a ship.
struct WeaponSlotId : IdStruct<WeaponSlotId>
{
    DESCRIBED(WeaponSlotId);
    using IdStruct::IdStruct;
};
}

template <std::derived_from<GameEngine::IIdStruct> T>
struct std::hash<T>
{
    std::size_t operator()(const T& id) const { return static_cast<unsigned>(id.Id); }
};
