#include "utility/json/Node.h"
#include "utility/json/SerializationException.h"

#include <boost/json/basic_parser_impl.hpp>

namespace Utility
{
namespace
{
using boost::json::error_code;
using boost::json::string_view;

constexpr std::size_t MaxDepth = 64;

// Builds nodes from the parser's events. Boost.JSON dictates the names.
struct NodeBuilder
{
    static constexpr std::size_t max_object_size = -1, max_array_size = -1, max_key_size = -1, max_string_size = -1;

    Node Root;
    std::vector<Node*> Open; // an open node is the last child of its parent, so nothing moves it
    std::string Pending;     // texts and numbers may arrive in parts

    Node& Next(Node::Kind kind)
    {
        Node& node = Open.empty()            ? Root
                     : Open.back()->IsList() ? Open.back()->Items.emplace_back()
                                             : Open.back()->Members.back().Value;
        node.Type = kind;
        return node;
    }

    bool Begin(Node::Kind kind)
    {
        Open.push_back(&Next(kind));
        return true;
    }

    bool End()
    {
        Open.pop_back();
        return true;
    }

    bool Append(string_view part)
    {
        Pending.append(part.data(), part.size());
        return true;
    }

    bool Finish(Node::Kind kind, string_view lastPart)
    {
        Append(lastPart);
        Next(kind).Text = std::exchange(Pending, {});
        return true;
    }

    bool on_key(string_view lastPart, std::size_t, error_code&)
    {
        Append(lastPart);
        Open.back()->Members.emplace_back().Name = std::exchange(Pending, {});
        return true;
    }

    bool on_document_begin(error_code&) { return true; }
    bool on_document_end(error_code&) { return true; }
    bool on_object_begin(error_code&) { return Begin(Node::Kind::Object); }
    bool on_object_end(std::size_t, error_code&) { return End(); }
    bool on_array_begin(error_code&) { return Begin(Node::Kind::List); }
    bool on_array_end(std::size_t, error_code&) { return End(); }
    bool on_key_part(string_view part, std::size_t, error_code&) { return Append(part); }
    bool on_string_part(string_view part, std::size_t, error_code&) { return Append(part); }
    bool on_string(string_view part, std::size_t, error_code&) { return Finish(Node::Kind::Text, part); }
    bool on_number_part(string_view part, error_code&) { return Append(part); }
    bool on_int64(std::int64_t, string_view part, error_code&) { return Finish(Node::Kind::Number, part); }
    bool on_uint64(std::uint64_t, string_view part, error_code&) { return Finish(Node::Kind::Number, part); }
    bool on_double(double, string_view part, error_code&) { return Finish(Node::Kind::Number, part); }
    bool on_bool(bool value, error_code&) { return Finish(Node::Kind::Boolean, value ? "true" : "false"); }
    bool on_null(error_code&) { return Finish(Node::Kind::Null, ""); }
    bool on_comment_part(string_view, error_code&) { return true; }
    bool on_comment(string_view, error_code&) { return true; }
};
}

Node ParseJson(std::string_view text)
{
    if (text.empty())
        throw SerializationException("Invalid JSON: the text is empty");

    boost::json::parse_options options;
    options.max_depth = MaxDepth;
    boost::json::basic_parser<NodeBuilder> parser(options);

    error_code error;
    const std::size_t used = parser.write_some(false, text.data(), text.size(), error);
    if (!error && used < text.size())
        error = boost::json::error::extra_data;
    if (error)
        throw SerializationException("Invalid JSON near byte " + std::to_string(used) + ": " + error.message());
    return std::move(parser.handler().Root);
}
}
