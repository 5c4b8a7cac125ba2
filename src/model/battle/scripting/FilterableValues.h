#pragma once

#include "model/battle/core/DestroyType.h"
#include "utility/json/Described.h"

// An event as a task's filters see it. Most events involve two entities, and a filter's configuration selects the one
// that it reads.
namespace GameEngine
{
class BaseEntity;
class Core;
class Damage;
class Drop;
class Weapon;
struct DestroyedEventArgs;
struct FireWeaponEventArgs;
struct TaskFilterConfig;

struct FilterableValues
{
    virtual ~FilterableValues() = default;

    GameEngine::Core* Core = nullptr;
};

struct DestroyedEntityFV final : FilterableValues
{
    enum class DestroyedEntitySelection
    {
        Destroyed,
        Source
    };

    struct DestroyedEntityFVFilter
    {
        DESCRIBED(DestroyedEntityFVFilter);

        DestroyedEntitySelection Selection = DestroyedEntitySelection::Destroyed;
    };

    const BaseEntity* DestroyedEntity = nullptr;
    const BaseEntity* DestroyerSource = nullptr;
    GameEngine::DestroyType DestroyType = GameEngine::DestroyType::None;

    void CopyFrom(const DestroyedEventArgs& args);
    const BaseEntity* Get(DestroyedEntitySelection selection) const;
    // The entity that the filter reads, as its configuration selects it.
    static const BaseEntity* GetEntity(const DestroyedEntityFV& values, const TaskFilterConfig& config);
};
ENUM_NAMES(DestroyedEntityFV::DestroyedEntitySelection, Destroyed, Source)

struct FireWeaponFV final : FilterableValues
{
    enum class FireFVSelection
    {
        Weapon,
        Target
    };

    struct FireWeaponFVFilter
    {
        DESCRIBED(FireWeaponFVFilter);

        FireFVSelection Selection = FireFVSelection::Weapon;
    };

    const GameEngine::Weapon* Weapon = nullptr;
    const BaseEntity* Target = nullptr;
    const GameEngine::Damage* Damage = nullptr;

    void CopyFrom(const FireWeaponEventArgs& args);
    const BaseEntity* Get(FireFVSelection selection) const;
    // The entity that the filter reads, as its configuration selects it.
    static const BaseEntity* GetEntity(const FireWeaponFV& values, const TaskFilterConfig& config);
};
ENUM_NAMES(FireWeaponFV::FireFVSelection, Weapon, Target)

struct DropFV final : FilterableValues
{
    enum class DropSelection
    {
        Drop,
        Source
    };

    struct DropFVFilter
    {
        DropSelection Selection = DropSelection::Drop;
    };

    const GameEngine::Drop* Drop = nullptr;

    void CopyFrom(const GameEngine::Drop* drop) { Drop = drop; }
};
ENUM_NAMES(DropFV::DropSelection, Drop, Source)
}
