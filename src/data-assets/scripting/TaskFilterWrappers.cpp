/*
 * Describes the task filter assets and copies them into the configs that the battle model reads.
 * The base Fill writes the settings common to all kinds, and each kind's FillOwn writes the value
 * it compares with. References to other assets are reduced to ids or label bits here, so the
 * configs do not hold the assets.
 */
#include "data-assets/scripting/TaskFilterWrappers.h"

#include "data-assets/base/AssetFields.h"
#include "data-assets/board/MatchIdWrapper.h"
#include "data-assets/board/ResourceIdWrapper.h"
#include "data-assets/scripting/LabelWrapper.h"
#include "data-assets/visuals/VisualIdWrapper.h"

namespace Game
{
DESCRIBE(TaskFilterConfigWrapper)
{
    BASE(WindowedDataAsset);
    FIELDS(PassOnUsupportedValues, DestroyedEntityFV, FireFV);
}

void TaskFilterConfigWrapper::Fill(Config& config)
{
    config.PassOnUsupportedValues = PassOnUsupportedValues;
    config.DestroyedEntityFV = DestroyedEntityFV;
    config.FireFV = FireFV;
}

DESCRIBE(DestroyTypeFilterWrapper)
{
    BASE(TaskFilterConfigWrapper);
    FIELDS(Comprasion, DestroyTypeMask);
}

void DestroyTypeFilterWrapper::FillOwn(GameEngine::DestroyTypeFilterConfig& config)
{
    config.Comprasion = Comprasion;
    config.DestroyTypeMask = DestroyTypeMask;
}

DESCRIBE(FlagFilterWrapper)
{
    BASE(TaskFilterConfigWrapper);
    FIELD(Comprasion);
    // The list lives in the held record, and the member is a reference to it, so what is read goes
    // straight into the record.
    SHARED_FIELD(Comprasions);
}

// Comprasions needs no copying, as it already is the record's own list.
void FlagFilterWrapper::FillOwn(GameEngine::FlagFilterConfig& config)
{
    config.Comprasion = Comprasion;
}

DESCRIBE(IsTowerFilterWrapper)
{
    BASE(TaskFilterConfigWrapper);
    FIELD(IsTower);
}

DESCRIBE(LabelFilterWrapper)
{
    BASE(TaskFilterConfigWrapper);
    FIELDS(Comprasion, Mask);
}

void LabelFilterWrapper::FillOwn(GameEngine::LabelFilterConfig& config)
{
    config.Comprasion = Comprasion;
    // The labels are joined into one value at this moment; a label added to the mask asset later
    // shows only after another fill.
    config.Mask = Mask->Mask();
}

DESCRIBE(MatchIdFilterWrapper)
{
    BASE(TaskFilterConfigWrapper);
    FIELD(MatchId);
}

void MatchIdFilterWrapper::FillOwn(GameEngine::MatchIdFilterConfig& config)
{
    config.MatchId = MatchId->GetId();
}

DESCRIBE(ResourceIdFilterWrapper)
{
    BASE(TaskFilterConfigWrapper);
    FIELD(ResourceId);
}

void ResourceIdFilterWrapper::FillOwn(GameEngine::ResourceIdFilterConfig& config)
{
    config.ResourceId = ResourceId->GetId();
}

DESCRIBE(VisualIdFilterWrapper)
{
    BASE(TaskFilterConfigWrapper);
    FIELD(VisualId);
}

void VisualIdFilterWrapper::FillOwn(GameEngine::VisualIdFilterConfig& config)
{
    config.VisualId = GetIdSafe(VisualId);
}
}
