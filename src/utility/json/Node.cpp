/*
 * Makes nodes by hand and looks up, sets and removes the members of objects, for code that builds
 * or rewrites a tree. Members lie in a plain vector, so a lookup walks them in order and a new one
 * goes to the end. The names of content files are stored here too, for source locations to point
 * at.
 */
#include "utility/json/Node.h"

#include <algorithm>
#include <mutex>
#include <set>

namespace Utility
{
namespace
{
Node Make(Node::Kind kind, std::string text, SourceLocation where)
{
    Node node;
    node.Type = kind;
    node.Text = std::move(text);
    node.Where = where;
    return node;
}
}

std::string SourceLocation::ToString() const
{
    return File ? std::string(File) + ":" + std::to_string(Line) : std::string();
}

// Equal names share one stored copy. A set does not move its elements as it grows, and this one is
// never destroyed, so the pointers stay valid even while other statics are torn down.
const char* InternFileName(std::string_view name)
{
    static std::mutex mutex;
    static auto* const names = new std::set<std::string, std::less<>>;
    const std::lock_guard lock(mutex);
    return names->emplace(name).first->c_str();
}

Node Node::MakeText(std::string text, SourceLocation where)
{
    return Make(Kind::Text, std::move(text), where);
}

Node Node::MakeScalar(std::string text, SourceLocation where)
{
    return Make(Kind::Scalar, std::move(text), where);
}

Node Node::MakeNumber(std::int64_t number, SourceLocation where)
{
    return Make(Kind::Number, std::to_string(number), where);
}

Node Node::MakeBoolean(bool value, SourceLocation where)
{
    return Make(Kind::Boolean, value ? "true" : "false", where);
}

Node Node::MakeList(SourceLocation where)
{
    return Make(Kind::List, {}, where);
}

Node Node::MakeObject(SourceLocation where)
{
    return Make(Kind::Object, {}, where);
}

std::string_view Node::KindName() const
{
    switch (Type)
    {
    case Kind::Null: return "null";
    case Kind::Boolean: return "a boolean";
    case Kind::Number: return "a number";
    case Kind::Text:
    case Kind::Scalar: return "a text";
    case Kind::List: return "a list";
    case Kind::Object: return "an object";
    }
    return {};
}

// Gives the first member of that name. A node without members gives null, so callers need not
// check its kind first.
const Node* Node::Find(std::string_view name) const
{
    const auto found = std::ranges::find(Members, name, &Member::Name);
    return found != Members.end() ? &found->Value : nullptr;
}

Node* Node::Find(std::string_view name)
{
    // Without as_const this would call itself. The cast is allowed because the node itself is not
    // const here.
    return const_cast<Node*>(std::as_const(*this).Find(name));
}

// The reference lasts only until members are added or removed, since the vector may then move
// them.
Node& Node::Set(std::string_view name, Node value)
{
    if (Node* existing = Find(name))
        return *existing = std::move(value);
    Members.push_back({std::string(name), std::move(value)});
    return Members.back().Value;
}

bool Node::Remove(std::string_view name)
{
    return std::erase_if(Members, [&](const Member& member) { return member.Name == name; }) > 0;
}
}
