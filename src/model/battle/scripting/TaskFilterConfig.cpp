/*
 * Builds the filters that decide whether an event counts for a task. Each config's CreateFilter
 * wraps the config in a FilterOf, whose IsPass calls the Judge overload for that config type. Most
 * overloads look a property up in a table, first by the class of the event and then by the class
 * of the entity in it, and compare it with the configured value. An event without the property
 * yields no verdict, and PassOnUsupportedValues answers instead.
 */
#include "model/battle/scripting/TaskFilterConfig.h"

#include "model/battle/core/Core.h"
#include "model/battle/enemies/Asteroid.h"
#include "model/battle/enemies/Drop.h"
#include "model/battle/enemies/EnemyShip.h"
#include "model/battle/scripting/FlagExtensions.h"
#include "model/battle/ship/Weapon.h"
#include "model/battle/ship/WeaponPrototype.h"
#include "model/meta/inventory/WeaponItem.h"
#include "utility/collections/TypeMap.h"

namespace GameEngine
{
namespace
{
// A filter's verdict, or nothing for an event that does not have the property that it reads.
using Verdict = std::optional<bool>;

// One property, by the class of the entity or of the event that it is read from.
template <class D>
using EntityTable = Utility::TypeMap<BaseEntity, D, TaskFilterConfig>;
// The config is handed through each lookup, so a reader can consult the selection of the filter
// that is asking.
template <class D>
using EventTable = Utility::TypeMap<FilterableValues, D, TaskFilterConfig>;

// Reads the property from that entity of a destruction or a shot which the filter selects.
template <class D>
EventTable<D> CreateTypeMap(const EntityTable<D>& subMap)
{
    // Only destructions and shots are entered here. A filter that also reads another kind of event
    // adds it to the result, as the one for VisualId does with DropFV.
    EventTable<D> table;
    // The type of `table` depends on D, so the word `template` is needed for the `<` after SubMap
    // to open an argument list.
    table.template SubMap<DestroyedEntityFV>(&DestroyedEntityFV::GetEntity, subMap);
    table.template SubMap<FireWeaponFV>(&FireWeaponFV::GetEntity, subMap);
    return table;
}

template <class D>
Verdict Equals(const EventTable<D>& table, const TaskFilterConfig& config, const FilterableValues& values, D wanted)
{
    // Read only when Execute returns true; for a bool it has no value before that.
    D value;
    return table.Execute(&values, config, value) ? Verdict(value == wanted) : std::nullopt;
}

Verdict Judge(const LabelFilterConfig& config, const FilterableValues& values)
{
    // Built on the first call and then shared by all filters of this kind, so nothing from
    // `config` may be captured in it; the config comes in with each Execute.
    static const auto masks =
        CreateTypeMap(EntityTable<LongLabel>()
                          .Map<EnemyShip>([](const EnemyShip& ship) { return ship.Config->Mask; })
                          .Map<Asteroid>([](const Asteroid& asteroid) { return asteroid.Config->Mask; })
                          .Map<Shape>([](const Shape& shape) { return shape.Config->Mask; })
                          .Map<Weapon>([](const Weapon& weapon) { return weapon.Prototype().Mask; }));
    LongLabel mask;
    if (!masks.Execute(&values, config, mask))
        return std::nullopt;
    // The config chooses the kind of comparison, so Equals, which knows only ==, does not fit
    // here.
    return LongLabelExtensions::Compare(mask, config.Mask, config.Comprasion);
}

Verdict Judge(const VisualIdFilterConfig& config, const FilterableValues& values)
{
    // Kept as a table of its own because ofDrop also uses it, to look up the entity that a drop
    // came from. Being static, it needs no capture there.
    static const auto ofEntities = EntityTable<VisualId>()
                                       .Map<EnemyShip>([](const EnemyShip& ship) { return ship.Config->VisualId; })
                                       .Map<Asteroid>([](const Asteroid& asteroid) { return asteroid.VisualId; })
                                       .Map<Shape>([](const Shape& shape) { return shape.VisualId(); })
                                       .Map<Weapon>([](const Weapon& weapon) { return weapon.Config->VisualId(); });
    // A drop is never unsupported: a source without a look counts as id 0.
    const auto ofDrop = [](const DropFV& loot, const TaskFilterConfig& filter) {
        const Drop& drop = Utility::Require(loot.Drop, "The drop");
        // The drop's own look is the starting value; the source is consulted only when the filter
        // selects it.
        VisualId visual = drop.Config->VisualId;
        if (filter.DropFV.Selection == DropFV::DropSelection::Source)
            ofEntities.Execute(drop.Source, filter, visual);
        return visual;
    };
    static const auto visuals = CreateTypeMap(ofEntities).Map<DropFV>(ofDrop);
    return Equals(visuals, config, values, config.VisualId);
}

Verdict Judge(const ResourceIdFilterConfig& config, const FilterableValues& values)
{
    // Ships and asteroids have no entry, so destroying one gives no verdict, not a mismatch.
    static const auto resources =
        CreateTypeMap(EntityTable<ResourceId>()
                          .Map<Shape>([](const Shape& shape) { return shape.ResourceValue().ResourceId; })
                          .Map<Weapon>([](const Weapon& weapon) { return weapon.Prototype().ResourceId; }));
    return Equals(resources, config, values, config.ResourceId);
}

Verdict Judge(const IsTowerFilterConfig& config, const FilterableValues& values)
{
    // Only weapons have an entry. With IsTower false, a weapon that is no tower passes, but a
    // destroyed piece does so only if PassOnUsupportedValues is true.
    static const auto towers =
        CreateTypeMap(EntityTable<bool>().Map<Weapon>([](const Weapon& weapon) { return weapon.Prototype().IsTower; }));
    return Equals(towers, config, values, config.IsTower);
}

Verdict Judge(const MatchIdFilterConfig& config, const FilterableValues& values)
{
    static const auto kinds =
        CreateTypeMap(EntityTable<MatchId>().Map<Shape>([](const Shape& shape) { return shape.MatchId(); }));
    return Equals(kinds, config, values, config.MatchId);
}

Verdict Judge(const DestroyTypeFilterConfig& config, const FilterableValues& values)
{
    // The kind of destruction belongs to the event and not to its entity, so a cast does the work
    // of a table and the filter's entity selection plays no part.
    const auto* destruction = dynamic_cast<const DestroyedEntityFV*>(&values);
    if (!destruction)
        return std::nullopt;
    return FlagExtensions::Compare(static_cast<int>(destruction->DestroyType), static_cast<int>(config.DestroyTypeMask),
                                   config.Comprasion);
}

Verdict Judge(const FlagFilterConfig& config, const FilterableValues& values)
{
    // GameTask::IsPassFilters fills Core in before it asks the filters.
    if (!values.Core)
        return std::nullopt;
    // Uses the flags as they stand when the event is judged, so the same kind of event may count
    // at one moment and not at another.
    return FlagExtensions::DoComprasions(config.Comprasions, config.Comprasion, values.Core->Flags);
}

// One class serves all kinds, as the config type picks the Judge overload at compile time. A new
// kind needs a config, a Judge and a CreateFilter.
template <class TConfig>
class FilterOf : public TaskFilter
{
public:
    // The aliasing constructor shares ownership of the config but points to it as a TConfig, while
    // shared_from_this alone gives only the base type. The config must already belong to a
    // shared_ptr, or std::bad_weak_ptr is thrown.
    explicit FilterOf(const TConfig& config) : _config(config.shared_from_this(), &config) {}

    bool IsPass(const FilterableValues& values) const override
    {
        // The Judge overloads must stand above this template: they are in an unnamed namespace,
        // which argument-dependent lookup does not search at instantiation. A verdict of false
        // stays false; the fallback replaces only a missing one.
        return Judge(*_config, values).value_or(_config->PassOnUsupportedValues);
    }

private:
    std::shared_ptr<const TConfig> _config;
};

using LabelFilter = FilterOf<LabelFilterConfig>;
using VisualIdFilter = FilterOf<VisualIdFilterConfig>;
using ResourceIdFilter = FilterOf<ResourceIdFilterConfig>;
using IsTowerFilter = FilterOf<IsTowerFilterConfig>;
using MatchIdFilter = FilterOf<MatchIdFilterConfig>;
using DestroyTypeFilter = FilterOf<DestroyTypeFilterConfig>;
using FlagFilter = FilterOf<FlagFilterConfig>;
}

std::unique_ptr<TaskFilter> LabelFilterConfig::CreateFilter() const
{
    return std::make_unique<LabelFilter>(*this);
}

std::unique_ptr<TaskFilter> VisualIdFilterConfig::CreateFilter() const
{
    return std::make_unique<VisualIdFilter>(*this);
}

std::unique_ptr<TaskFilter> ResourceIdFilterConfig::CreateFilter() const
{
    return std::make_unique<ResourceIdFilter>(*this);
}

std::unique_ptr<TaskFilter> IsTowerFilterConfig::CreateFilter() const
{
    return std::make_unique<IsTowerFilter>(*this);
}

std::unique_ptr<TaskFilter> MatchIdFilterConfig::CreateFilter() const
{
    return std::make_unique<MatchIdFilter>(*this);
}

std::unique_ptr<TaskFilter> DestroyTypeFilterConfig::CreateFilter() const
{
    return std::make_unique<DestroyTypeFilter>(*this);
}

// The filter copies none of the tests; it keeps the whole config alive through its shared pointer.
std::unique_ptr<TaskFilter> FlagFilterConfig::CreateFilter() const
{
    return std::make_unique<FlagFilter>(*this);
}
}
