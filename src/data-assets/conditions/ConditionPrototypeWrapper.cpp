/*
 * Writes the data that conditions share, and the parts of a multiple condition, from the asset
 * into the runtime record.
 */
#include "data-assets/conditions/ConditionPrototypeWrapper.h"

#include "data-assets/visuals/MetaVisualIds.h"
#include "engine/assets/ContentFields.h"

namespace Game
{
DESCRIBE(ConditionPrototypeWrapper)
{
    BASE(DatabaseObjectWrapper);
    FIELD(VisualId);
}

void ConditionPrototypeWrapper::Fill(Config& config)
{
    SetPrototypeData(config);
    // A condition may have no visual, so the id is taken through GetIdSafe and not straight from
    // the reference.
    config.VisualId = GetIdSafe(VisualId);
}

DESCRIBE(ComingSoonConditionPrototypeWrapper)
{
    BASE(ConditionPrototypeWrapper);
}

DESCRIBE(MultiConditionPrototypeWrapper)
{
    BASE(ConditionPrototypeWrapper);
    FIELDS(BoolComprasion, Conditions);
}

void MultiConditionPrototypeWrapper::FillOwn(GameEngine::MultiConditionPrototype& config)
{
    config.BoolComprasion = BoolComprasion;
    // The entries become records here; CheckOffers reports one that is left unset.
    Utility::Unwrap(Conditions, config.Conditions);
}
}
