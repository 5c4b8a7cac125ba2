#pragma once

#include "model/battle/core/Ids.h"
#include "utility/Handle.h"
#include "utility/int2.h"

#include <algorithm>
#include <memory>
#include <vector>

// The marks that a path hangs on pieces and cells while it is drawn. They show what releasing it would do; backing up
// undoes them, and the chain acts on those that it finds.
namespace GameEngine
{
class Shape;

class Modifier
{
public:
    virtual ~Modifier() = default;
    virtual std::shared_ptr<Modifier> Clone() const = 0;
    // The class's name.
    std::string ToString() const;

    // What the mark makes of its piece's values.
    virtual GameEngine::MatchId Process(GameEngine::MatchId oldValue) const { return oldValue; }
    virtual GameEngine::ResourceId Process(GameEngine::ResourceId oldValue) const { return oldValue; }
    virtual GameEngine::VisualId Process(GameEngine::VisualId oldValue) const { return oldValue; }

    // Null when the mark is of another class.
    template <class T>
    const T* As() const
    {
        return dynamic_cast<const T*>(this);
    }
};

template <class Self>
class ModifierOf : public Modifier
{
public:
    template <class... Args>
    static std::shared_ptr<Self> Get(Args... args)
    {
        return std::make_shared<Self>(args...);
    }

    // A selector for Entity::RemoveModifier.
    static bool Is(const Modifier& modifier) { return modifier.As<Self>() != nullptr; }

    std::shared_ptr<Modifier> Clone() const override { return std::make_shared<Self>(static_cast<const Self&>(*this)); }
};

// The piece is part of the path.
struct MatchModifier final : ModifierOf<MatchModifier>
{
};

// What every mark of a near action has in common: a piece that carries one is highlighted with the path, and a piece
// that ignores near actions takes none.
class INearModifier
{
public:
    static bool Is(const Modifier& modifier) { return modifier.As<INearModifier>() != nullptr; }

protected:
    ~INearModifier() = default;
};

// The piece is next to the path, and will lose a point of health.
struct NearMatchModifier final : ModifierOf<NearMatchModifier>, INearModifier
{
    using ModifierOf<NearMatchModifier>::Is;
};

// The piece has swapped places in a drag.
struct MoveModifier final : ModifierOf<MoveModifier>
{
    MoveModifier(Utility::int2 fromFullPos, Utility::int2 toFullPos) : FromFullPos(fromFullPos), ToFullPos(toFullPos) {}

    Utility::int2 FromFullPos;
    Utility::int2 ToFullPos;
};

// The cell or piece lies in a bomb's blast.
struct ExplodeModifier final : ModifierOf<ExplodeModifier>
{
    explicit ExplodeModifier(Utility::Handle<Shape> source) : Source(source) {}

    Utility::Handle<Shape> Source;
};

// The bomb goes off with its rotated area.
struct RotateBombModifier final : ModifierOf<RotateBombModifier>
{
};

// The bomb or converter is set off.
struct ActivationModifier final : ModifierOf<ActivationModifier>
{
};

// The piece has taken another kind. Once the path is applied this stays for good, long after its converter is gone.
struct ConvertModifier final : ModifierOf<ConvertModifier>
{
    ConvertModifier(GameEngine::MatchId matchId, GameEngine::ResourceId resourceId, GameEngine::VisualId visualId,
                    Utility::Handle<Shape> source)
        : MatchId(matchId), ResourceId(resourceId), VisualId(visualId), Source(source)
    {
    }

    GameEngine::MatchId Process(GameEngine::MatchId) const override { return MatchId; }
    GameEngine::ResourceId Process(GameEngine::ResourceId) const override { return ResourceId; }
    GameEngine::VisualId Process(GameEngine::VisualId) const override { return VisualId; }

    GameEngine::MatchId MatchId;
    GameEngine::ResourceId ResourceId;
    GameEngine::VisualId VisualId;
    // Empty for a conversion that the level's layout made.
    Utility::Handle<Shape> Source;
};

namespace ModifierExtensions
{
template <class T>
T ProcessIModifier(const std::vector<std::shared_ptr<Modifier>>& modifiers, T baseValue)
{
    for (const auto& modifier : modifiers)
        baseValue = modifier->Process(baseValue);
    return baseValue;
}

template <class T>
bool Contains(const std::vector<std::shared_ptr<Modifier>>& modifiers)
{
    return std::ranges::any_of(modifiers, [](const auto& modifier) { return T::Is(*modifier); });
}
}
}
