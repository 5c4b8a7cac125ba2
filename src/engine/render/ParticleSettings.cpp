/*
 * Lets content give a random range in short: 5 is read as Min 5 and Max 5, and [2, 4] as Min 2 and
 * Max 4.
 */
#include "engine/render/ParticleSettings.h"

#include "utility/json/Fields.h"

namespace Engine
{
namespace
{
void ExpandRange(Utility::Node& node, Utility::Reader& reader)
{
    // Already in the long form, which FIELDS reads as it is.
    if (node.IsObject())
        return;
    if (node.IsList() && node.Items.size() != 2)
        reader.FailExpected(node, "a number or [min, max]");
    Utility::Node range = Utility::Node::MakeObject(node.Where);
    range.Set("Min", node.IsList() ? node.Items[0] : node);
    range.Set("Max", node.IsList() ? node.Items[1] : node);
    node = std::move(range);
}
}

DESCRIBE(RandomRange)
{
    FIELDS(Min, Max);
    fields.BeforeReading(ExpandRange);
}

DESCRIBE(ParticleBurst)
{
    FIELDS(Time, Count);
}
}
