#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Utility
{
// Where a node stood in a content file. JSON nodes have none.
struct SourceLocation
{
    const char* File = nullptr; // lives for the whole process: see InternFileName
    int Line = 0;

    // "file:line", or empty text.
    std::string ToString() const;
};

const char* InternFileName(std::string_view name);

// A parsed JSON or YAML value, before it is read into a record. Objects keep their members in order.
class Node
{
public:
    enum class Kind : std::uint8_t
    {
        Null,
        Boolean,
        Number, // kept as its text, so that it is rounded once, to the type that reads it
        Text,
        Scalar, // unquoted YAML: the field that reads it decides whether it is text, a number or a boolean
        List,
        Object
    };
    struct Member;

    Kind Type = Kind::Null;
    std::string Text;            // Boolean, Number, Text and Scalar
    std::vector<Node> Items;     // List
    std::vector<Member> Members; // Object
    SourceLocation Where;

    static Node MakeText(std::string text, SourceLocation where = {});
    static Node MakeScalar(std::string text, SourceLocation where = {});
    static Node MakeNumber(std::int64_t number, SourceLocation where = {});
    static Node MakeBoolean(bool value, SourceLocation where = {});
    static Node MakeList(SourceLocation where = {});
    static Node MakeObject(SourceLocation where = {});

    bool IsNull() const { return Type == Kind::Null; }
    bool IsText() const { return Type == Kind::Text || Type == Kind::Scalar; }
    bool IsList() const { return Type == Kind::List; }
    bool IsObject() const { return Type == Kind::Object; }

    // "an object", "a number" and so on, for error messages.
    std::string_view KindName() const;

    const Node* Find(std::string_view name) const;
    Node* Find(std::string_view name);
    // Replaces the member of that name, or appends one.
    Node& Set(std::string_view name, Node value);
    bool Remove(std::string_view name);
};

struct Node::Member
{
    std::string Name;
    Node Value;
};

// Throws SerializationException for text that is malformed, not UTF-8 or nested too deeply.
Node ParseJson(std::string_view text);
}
