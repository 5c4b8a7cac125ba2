/*
 * Finds the name under which a record's run-time class is stored.
 */
#include "model/meta/database/ISubtypes.h"

#include "model/meta/database/SerializationUtils.h"
#include "utility/ClassName.h"
#include "utility/json/Fields.h"

namespace GameEngine
{
DESCRIBE(ISubtypes)
{
    fields.Subtypes();
}

std::string ISubtypes::SubType() const
{
    // Called for its side effect: the lookup below finds a class only once it is registered.
    SerializationUtils::SubtypesSerializer();
    const Utility::RecordType* registered = Utility::RecordType::Find(typeid(*this));
    return registered ? registered->Name() : Utility::ClassName(typeid(*this));
}
}
