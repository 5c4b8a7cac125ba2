#pragma once

#include "model/battle/core/Entity.h"
#include "model/battle/shapes/Modifiers.h"
#include "model/battle/shapes/ShapeConfig.h"

namespace GameEngine
{
class Cell;
class Weapon;

// One piece on the board. Its kind, resource and look are not stored: they are its configuration seen through the
// marks that it carries, which is how a converter changes its neighbours and how backing up changes them back.
class Shape : public Entity
{
public:
    enum class StartType
    {
        InCell,   // laid out with the board
        InBuffer, // a refill from above
        InWeapon  // sent by a weapon's ability
    };

    struct ShapeStartArgs
    {
        // For a refill, the chain state in which it came.
        int Index = 0;
        Shape::StartType StartType = Shape::StartType::InCell;
        GameEngine::Cell* Cell = nullptr;
        // For a refill, how many came before it into the same column in the same pass.
        int SpawnOffset = 0;
        Utility::Handle<GameEngine::Weapon> Weapon;

        static ShapeStartArgs InCell(GameEngine::Cell* cell);
        static ShapeStartArgs InBuffer(GameEngine::Cell* cell, int spawnOffset, int index);
        static ShapeStartArgs InWeapon(GameEngine::Cell* cell, GameEngine::Weapon* weapon);
    };

    enum class ShapeDestroySource
    {
        System,
        Matching,
        Replace,
        Explode
    };

    // A handler finds the kind of event with dynamic_cast, and copies what it keeps.
    struct ShapeEventArgs
    {
        virtual ~ShapeEventArgs() = default;

        // The chain state during which it happened.
        int Index = 0;
    };

    // A fall, a shuffle or a drag.
    struct MoveEventArgs final : ShapeEventArgs
    {
        Utility::int2 NewPos;
        bool IsShuffle = false;
        // Shown at once, outside any chain.
        bool ForceMove = false;
    };

    struct ShapeDestroyedEventArgs final : ShapeEventArgs
    {
        ShapeDestroySource DestroySource = ShapeDestroySource::System;
    };

    struct ShapeDamageEventArgs final : ShapeEventArgs
    {
        int Amount = 0;
    };

    // The piece yields its resources.
    struct ShapeResourceEventArgs final : ShapeEventArgs
    {
    };

    std::shared_ptr<const ShapeConfig> Config;
    ShapeStartArgs StartArgs;
    GameEngine::Cell* Cell = nullptr;
    int CurrentHealth = 0;
    Utility::Event<Shape&, const ShapeEventArgs&> Event;

    static Shape* Create(const EntityCreateArgs& entityCreateArgs, std::shared_ptr<const ShapeConfig> config);
    void Start(const ShapeStartArgs& startArgs);

    GameEngine::MatchId MatchId() const;
    GameEngine::ResourceValue ResourceValue() const;
    GameEngine::VisualId VisualId() const;
    AreaInfo BombAreaInfo() const;
    // The main resource, then the auxiliary ones.
    std::vector<GameEngine::ResourceValue> GetResources() const;
    bool IsNoResources() const;

    template <class T>
    bool HasModifier() const
    {
        return ModifierExtensions::Contains<T>(Modifiers);
    }

    // The caller empties the old cell.
    void FallTo(GameEngine::Cell* cell);
    void Shuffle(GameEngine::Cell* cell, bool notify, bool forceMove);

    // These only announce the end. The caller empties the cell, and later returns the piece to its pool.
    void Match();
    void Explode();
    // A replaced piece yields nothing.
    void Replace();
    void Damage(int amount);

    void NotifyDamage(int amount);
    void NotifyResource();
    void NotifyDestroy(ShapeDestroySource source);

    std::string ToString() const override;

    // How marks admit, displace and spread each other is in ShapeMarks.cpp.
    bool CanAddModifier(const Modifier& modifier) const override;

protected:
    void OnDestroyed() override;

    void OnBeforeAddModifier(const Modifier& modifier) override;
    void OnAddModifier(const ModifierPtr& modifier) override;
    void OnRemoveModifier(const ModifierPtr& modifier) override;

private:
    void MoveTo(GameEngine::Cell* cell);
    void NotifyMove(bool isShuffle, bool forceMove);
    void Raise(ShapeEventArgs& args);

    void HandleModifier(const Modifier& modifier, bool isAdd);
    void HandleConverterActivation();
    void HandleBombActivation();
    void SetActivated(bool activated);
    void HandleConverterConversion(bool add);
    void HandleBombExplosion(bool activate);
    void HandleMove(const MoveModifier& modifier, bool isAdd);

    // Select the blast marks and the conversions that this piece has put. They are made once per object and kept
    // while it is pooled, since they only ever name this piece.
    ModifierSelector _findBombDelegate;
    ModifierSelector _findConverterDelegate;
};
ENUM_NAMES(Shape::StartType, InCell, InBuffer, InWeapon)
ENUM_NAMES(Shape::ShapeDestroySource, System, Matching, Replace, Explode)
}
