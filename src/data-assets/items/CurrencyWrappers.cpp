/*
 * Builds the currency records: ordinary ones, stamina, ad allowances and fragments. The shared
 * base writes the identity and common fields, and the derived classes decide whether the currency
 * is somebody's fragments and add their own limits. Items and their fragments refer to each other
 * by GUID, so the GUIDs must be on the assets before records are built.
 */
#include "data-assets/items/CurrencyWrappers.h"

#include "data-assets/visuals/MetaVisualIds.h"
#include "engine/assets/ContentFields.h"

namespace Game
{
DESCRIBE(CurrencyPrototypeWrapperBase)
{
    BASE(DatabaseObjectWrapper);
    FIELDS(VisualId, CanDouble, CurrencyType);
}

void CurrencyPrototypeWrapperBase::Fill(Config& config)
{
    SetPrototypeData(config);
    config.VisualId = GetIdSafe(VisualId);
    config.CanDouble = CanDouble;
    config.CurrencyType = CurrencyType;
}

DESCRIBE(CurrencyPrototypeWrapper)
{
    BASE(CurrencyPrototypeWrapperBase);
}

void CurrencyPrototypeWrapper::Fill(Config& config)
{
    // The qualified call runs the base step; an unqualified one would call this override again
    // without end.
    CurrencyPrototypeWrapperBase::Fill(config);
    config.IsFragments = false;
    config.FragmentsFor.reset();
}

DESCRIBE(StaminaCurrencyPrototypeWrapper)
{
    BASE(CurrencyPrototypeWrapper);
    FIELDS(MaxValue, RegenInterval);
}

void StaminaCurrencyPrototypeWrapper::FillOwn(GameEngine::StaminaCurrencyPrototype& config)
{
    config.MaxValue = MaxValue;
    config.RegenInterval = RegenInterval;
}

DESCRIBE(AdCurrencyPrototypeWrapper)
{
    BASE(CurrencyPrototypeWrapper);
    FIELDS(CountPerCycle, CycleLength);
}

void AdCurrencyPrototypeWrapper::FillOwn(GameEngine::AdCurrencyPrototype& config)
{
    config.CountPerCycle = CountPerCycle;
    config.CycleLength = CycleLength;
}

DESCRIBE(FragmentCurrencyPrototypeWrapper)
{
    BASE(CurrencyPrototypeWrapperBase);
    FIELD(FragmentsFor);
}

void FragmentCurrencyPrototypeWrapper::FillOwn(GameEngine::CurrencyPrototype& config)
{
    // Takes the GUID straight from the asset, without unwrapping the ship or weapon.
    // FragmentsGuidOf unwraps in the other direction, so unwrapping here too could go round in a
    // circle.
    config.FragmentsFor = GetGuidSafe(FragmentsFor);
    // Follows from the line above: an unset reference gives no GUID and therefore false.
    config.IsFragments = config.FragmentsFor.has_value();
}

std::optional<std::string> FragmentsGuidOf(const Engine::AssetRef<FragmentCurrencyPrototypeWrapper>& fragments)
{
    return fragments ? std::optional(fragments->GetConfig()->Guid) : std::nullopt;
}
}
