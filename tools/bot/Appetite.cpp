/*
 * Prices pieces on the board so that the bot can compare moves. The constructor builds a table of
 * worth per resource from the weapons, hull and shield, and notes where cargo lies; the const
 * queries then only read it. A piece's price adds up task bonuses, its resources and its place
 * under cargo, and a drawn path is the sum of the pieces that its preview marks. The table is a
 * snapshot, so a later state of the battle needs a new object.
 */
#include "tools/bot/Appetite.h"

#include "model/battle/board/Board.h"
#include "model/battle/core/Core.h"
#include "model/battle/scripting/FilterableValues.h"
#include "model/battle/scripting/Tasks.h"
#include "model/battle/ship/PlayerShip.h"
#include "model/battle/ship/PlayerShipPrototype.h"
#include "model/battle/ship/Shield.h"
#include "model/battle/ship/Weapon.h"
#include "model/battle/ship/WeaponPrototype.h"
#include "model/meta/inventory/WeaponItem.h"

namespace Bot
{
using namespace GameEngine;

namespace
{
// Any piece gone makes room for a better one.
constexpr float AnyPiece = 0.1f;
constexpr float TaskPiece = 2;
constexpr float BelowCargo = 1.5f;
constexpr float TaskWeapon = 0.5f;
// For a hull or shield that is almost gone; less in proportion.
constexpr float HullRepair = 2.5f;
constexpr float ShieldRepair = 0.7f;

float DamagePerUnit(Weapon& weapon)
{
    return PooledDamage(weapon.Config->GetPooledDamage(&weapon, 1))->InitialDamage;
}

float ShareMissing(float missing, float current)
{
    return missing > 0 ? missing / (missing + current) : 0;
}

template <class Task>
bool IsOpen(const GameTask* task)
{
    return !task->Completed && dynamic_cast<const Task*>(task);
}
}

Appetite::Appetite(Core& core) : _core(core)
{
    // Listing these at 0 keeps them from falling back to _freeResource. It has to come before the
    // weighing, whose sums this assignment would wipe.
    for (const ResourceId claimed : core.Board->NotFreeResources)
        _resources[claimed] = 0;
    WeighWeapons();
    WeighRepairs();
    WeighCargo();
}

void Appetite::WeighWeapons()
{
    MetaEnitity* target = _core.PlayerShip->FindNearestTarget();
    float best = 0;
    for (Weapon* weapon : _core.PlayerShip->Weapons)
        best = std::max(best, DamagePerUnit(*weapon));
    // Without a target or any damage the weapons add nothing, and the division by best below never
    // meets 0.
    if (!target || best <= 0)
        return;

    for (Weapon* weapon : _core.PlayerShip->Weapons)
    {
        // Weapons of 30 and 20 damage are worth 1 and about 0.67; one matching open task lifts the
        // first to 1.5.
        float worth = DamagePerUnit(*weapon) / best;
        FireWeaponFV shot;
        shot.Weapon = weapon;
        shot.Target = target;
        for (const GameTask* task : _core.Tasks)
            if ((IsOpen<FireWeaponTask>(task) || IsOpen<DealDamageTask>(task)) && task->IsPassFilters(shot))
                worth += TaskWeapon;

        _resources[weapon->Prototype().ResourceId] += worth;
        if (weapon->Prototype().IsTower)
            _freeResource += worth / 2;
    }
}

void Appetite::WeighRepairs()
{
    const PlayerShip& ship = *_core.PlayerShip;
    const Shield& shield = *ship.Shield;
    // This lists the resource even when nothing is missing, so at full strength it does not fall
    // back to _freeResource. With 30 missing and 70 left it adds 2.5 * 0.3 = 0.75.
    _resources[ship.Prototype().HealResourceId] +=
        HullRepair * ShareMissing(ship.MissingStrength(), ship.CurrentStrength);
    _resources[shield.Config.Prototype->HealResourceId] +=
        ShieldRepair * ShareMissing(shield.MissingStrength(), shield.CurrentStrength);
}

void Appetite::WeighCargo()
{
    const Field& field = _core.Board->Field;
    _cargoRows.resize(field.MainSize.x);
    for (const Cell* cell : field.MainCellsBottom())
        if (cell->Shape && cell->Shape->Config->DestroyOnBottom && ForTasks(*cell->Shape, DestroyType::Explode) > 0)
            _cargoRows[cell->MainPos().x] = cell->MainPos().y;
}

float Appetite::OfResource(ResourceId resource) const
{
    const float* worth = _resources.Find(resource);
    return worth ? *worth : _freeResource;
}

float Appetite::ForTasks(const Shape& shape, DestroyType how) const
{
    DestroyedEntityFV destruction;
    destruction.DestroyedEntity = &shape;
    destruction.DestroyType = how;

    float worth = 0;
    for (const GameTask* task : _core.Tasks)
        if (IsOpen<DestroyTask>(task) && task->IsPassFilters(destruction))
            worth += TaskPiece;
    return worth;
}

float Appetite::Of(const Shape& shape, DestroyType how) const
{
    const ResourceValue main = shape.ResourceValue();
    float worth = AnyPiece + ForTasks(shape, how) + OfResource(main.ResourceId) * main.Amount;
    for (const ResourceValue& extra : shape.Config->AuxResourceValue)
        worth += OfResource(extra.ResourceId) * extra.Amount;

    const Utility::int2 pos = shape.Cell->MainPos();
    // The cell type is tested first because _cargoRows is sized for the main columns only. A
    // column without cargo holds 0, so no row from 0 up earns the bonus there.
    if (shape.Cell->CellType == CellType::Main && pos.y < _cargoRows[pos.x])
        worth += BelowCargo;
    return worth;
}

float Appetite::OfPreview() const
{
    float worth = 0;
    for (const Cell* cell : _core.Board->Field.FullCellsBottom())
    {
        const Shape* shape = cell->Shape;
        if (!shape || shape->Modifiers.empty())
            continue;
        // A piece counts once, for the first modifier found in this order. A near match on a piece
        // with 3 health counts a third, and the max keeps the divisor at 1 or more.
        if (shape->HasModifier<MatchModifier>())
            worth += Of(*shape, DestroyType::Matching);
        else if (shape->HasModifier<ExplodeModifier>())
            worth += Of(*shape, DestroyType::Explode);
        else if (shape->HasModifier<NearMatchModifier>())
            worth += Of(*shape, DestroyType::Explode) / static_cast<float>(std::max(shape->CurrentHealth, 1));
    }
    return worth;
}
}
