/*
 * Reads a node's name from JSON in either of two shapes, a bare text or an object, and gives it a
 * hash and a printable form. The converter runs before the fields are read, so the field list only
 * has to know the object shape.
 */
#include "model/meta/progress/NodeGuid.h"

#include "model/meta/database/Database.h"
#include "model/meta/database/DBConfig.h"
#include "utility/json/Fields.h"
#include "utility/text/Format.h"

namespace GameEngine
{
using Utility::Node;

namespace
{
Node TextMember(const Node& object, std::string_view name)
{
    const Node* member = object.Find(name);
    // Any other scalar passes too and ends up as text.
    const bool hasText = member && !member->IsNull() && !member->IsList() && !member->IsObject();
    return hasText ? Node::MakeText(member->Text) : Node();
}

// Profiles from the days of a single episode name a node by its GUID alone. What is neither that nor an object names
// no node.
void StringToLevelGuidConverter(Node& node, Utility::Reader&)
{
    Node object = Node::MakeObject(node.Where);
    if (node.IsText())
    {
        // A bare GUID is placed in the first episode; if none is configured, the episode stays
        // unset.
        const auto& firstEpisode = Database::DBConfig().FirstEpisodeGuid;
        object.Set("eg", firstEpisode ? Node::MakeText(*firstEpisode) : Node());
        object.Set("lg", node);
    }
    else
    {
        object.Set("eg", TextMember(node, "eg"));
        object.Set("lg", TextMember(node, "lg"));
    }
    node = std::move(object);
}

std::uint32_t HashOf(const std::optional<std::string>& text)
{
    return text ? static_cast<std::uint32_t>(std::hash<std::string>()(*text)) : 0;
}
}

DESCRIBE(NodeGuid)
{
    fields.BeforeReading(StringToLevelGuidConverter);
    FIELD(Episode).Named("eg");
    FIELD(Level).Named("lg");
}

int NodeGuid::GetHashCode() const
{
    // Unsigned arithmetic may wrap, where signed overflow would be undefined. Two absent parts
    // give 52027343.
    return static_cast<int>(HashOf(Episode) * static_cast<std::uint32_t>(-1521134295) + HashOf(Level) + 52027343);
}

std::string NodeGuid::ToString() const
{
    return Utility::Format("E:{0}:L:{1}", Episode, Level);
}
}
