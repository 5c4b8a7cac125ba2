/*
 * Describes the fields of the comparing conditions and copies their shared comparison into the
 * runtime record; the number of each kind is copied in the header.
 */
#include "data-assets/conditions/ComparingConditionWrappers.h"

#include "utility/json/Fields.h"

namespace Game
{
DESCRIBE(ComparingConditionPrototypeWrapper)
{
    BASE(ConditionPrototypeWrapper);
    FIELD(FlagComprasionType);
}

void ComparingConditionPrototypeWrapper::Fill(Config& config)
{
    ConditionPrototypeWrapper::Fill(config);
    // The record arrives as its base type, and this cast to a reference throws std::bad_cast if
    // its kind is not a comparing one.
    dynamic_cast<GameEngine::ComparingConditionPrototype&>(config).FlagComprasionType = FlagComprasionType;
}

DESCRIBE(AccountCreatedConditionPrototypeWrapper)
{
    BASE(ComparingConditionPrototypeWrapper);
    FIELD(Seconds);
}

DESCRIBE(SessionCountConditionPrototypeWrapper)
{
    BASE(ComparingConditionPrototypeWrapper);
    FIELD(Parameter);
}

DESCRIBE(SessionLengthConditionPrototypeWrapper)
{
    BASE(ComparingConditionPrototypeWrapper);
    FIELD(Parameter);
}
}
