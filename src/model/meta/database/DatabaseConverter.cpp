/*
 * Turns prototype references into GUID texts and back through the installed database, which must
 * therefore be loaded before anything that refers to it is read.
 */
#include "model/meta/database/DatabaseConverter.h"

#include "model/meta/database/Database.h"
#include "utility/Log.h"

namespace GameEngine
{
const DatabaseConverter& DatabaseConverter::Default()
{
    return Utility::InstanceOf<DatabaseConverter>();
}

void DatabaseConverter::ReadValue(std::shared_ptr<Prototype>& value, const Utility::Node& node, Utility::Reader&) const
{
    // Null without a warning for a node that is not text; a GUID that belongs to something other
    // than a prototype counts as not found.
    value = node.IsText() ? Database::Get<Prototype>(node.Text) : nullptr;
    // This is the last place that knows which prototype went missing.
    if (node.IsText() && !value)
        Utility::Log::W("Prototype " + node.Text + " not found in database");
}

void DatabaseConverter::WriteValue(const std::shared_ptr<Prototype>& value, Utility::Writer& writer) const
{
    if (value)
        writer.Text(value->Guid);
    else
        writer.Null();
}
}
