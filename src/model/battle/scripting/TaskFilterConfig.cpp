#include "model/battle/scripting/TaskFilterConfig.h"

#include "model/battle/core/Core.h"
#include "model/battle/enemies/Asteroid.h"
#include "model/battle/enemies/Drop.h"
#include "model/battle/enemies/EnemyShip.h"
#include "model/battle/scripting/FlagExtensions.h"
#include "model/battle/ship/Weapon.h"
#include "model/battle/ship/WeaponPrototype.h"
#include "model/meta/inventory/WeaponItem.h"

namespace GameEngine
{
namespace
{
// A filter's verdict, or nothing for an event that does not have the property that it reads.
using Verdict = std::optional<bool>;

// The entity of a destruction or a shot that the filter is to read.
const BaseEntity* Select(const TaskFilterConfig& config, const FilterableValues& values)
{
    if (const auto* destruction = dynamic_cast<const DestroyedEntityFV*>(&values))
        return destruction->Get(config.DestroyedEntityFV.Selection);
    if (const auto* shot = dynamic_cast<const FireWeaponFV*>(&values))
        return shot->Get(config.FireFV.Selection);
    return nullptr;
}

std::optional<LongLabel> MaskOf(const BaseEntity* entity)
{
    if (const auto* enemy = dynamic_cast<const MetaEnitity*>(entity))
        return enemy->BaseConfig().Mask;
    if (const auto* shape = dynamic_cast<const Shape*>(entity))
        return shape->Config->Mask;
    if (const auto* weapon = dynamic_cast<const Weapon*>(entity))
        return weapon->Prototype().Mask;
    return std::nullopt;
}

std::optional<VisualId> VisualOf(const BaseEntity* entity)
{
    if (const auto* ship = dynamic_cast<const EnemyShip*>(entity))
        return ship->Config->VisualId;
    if (const auto* asteroid = dynamic_cast<const Asteroid*>(entity))
        return asteroid->VisualId;
    if (const auto* shape = dynamic_cast<const Shape*>(entity))
        return shape->VisualId();
    if (const auto* weapon = dynamic_cast<const Weapon*>(entity))
        return weapon->Config->VisualId();
    return std::nullopt;
}

Verdict Judge(const LabelFilterConfig& config, const FilterableValues& values)
{
    const auto mask = MaskOf(Select(config, values));
    return mask ? Verdict(LongLabelExtensions::Compare(*mask, config.Mask, config.Comprasion)) : std::nullopt;
}

Verdict Judge(const VisualIdFilterConfig& config, const FilterableValues& values)
{
    if (const auto* loot = dynamic_cast<const DropFV*>(&values))
    {
        const Drop& drop = Utility::Require(loot->Drop, "The drop");
        if (config.DropFV.Selection == DropFV::DropSelection::Source)
            return VisualOf(drop.Source).value_or(VisualId()) == config.VisualId;
        return drop.Config->VisualId == config.VisualId;
    }
    const auto visual = VisualOf(Select(config, values));
    return visual ? Verdict(*visual == config.VisualId) : std::nullopt;
}

Verdict Judge(const ResourceIdFilterConfig& config, const FilterableValues& values)
{
    const BaseEntity* entity = Select(config, values);
    if (const auto* shape = dynamic_cast<const Shape*>(entity))
        return shape->ResourceValue().ResourceId == config.ResourceId;
    if (const auto* weapon = dynamic_cast<const Weapon*>(entity))
        return weapon->Prototype().ResourceId == config.ResourceId;
    return std::nullopt;
}

Verdict Judge(const IsTowerFilterConfig& config, const FilterableValues& values)
{
    const auto* weapon = dynamic_cast<const Weapon*>(Select(config, values));
    return weapon ? Verdict(weapon->Prototype().IsTower == config.IsTower) : std::nullopt;
}

Verdict Judge(const MatchIdFilterConfig& config, const FilterableValues& values)
{
    const auto* shape = dynamic_cast<const Shape*>(Select(config, values));
    return shape ? Verdict(shape->MatchId() == config.MatchId) : std::nullopt;
}

Verdict Judge(const DestroyTypeFilterConfig& config, const FilterableValues& values)
{
    const auto* destruction = dynamic_cast<const DestroyedEntityFV*>(&values);
    if (!destruction)
        return std::nullopt;
    return FlagExtensions::Compare(static_cast<int>(destruction->DestroyType), static_cast<int>(config.DestroyTypeMask),
                                   config.Comprasion);
}

Verdict Judge(const FlagFilterConfig& config, const FilterableValues& values)
{
    if (!values.Core)
        return std::nullopt;
    return FlagExtensions::DoComprasions(config.Comprasions, config.Comprasion, values.Core->Flags);
}

template <class TConfig>
class FilterOf : public TaskFilter
{
public:
    explicit FilterOf(const TConfig& config) : _config(config.shared_from_this(), &config) {}

    bool IsPass(const FilterableValues& values) const override
    {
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

std::unique_ptr<TaskFilter> FlagFilterConfig::CreateFilter() const
{
    return std::make_unique<FlagFilter>(*this);
}
}
