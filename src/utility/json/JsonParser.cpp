/*
 * Turns JSON text into a tree of nodes by way of Boost.JSON's event parser. The parser calls the
 * handler in the order of the text: a scalar is placed as soon as it is complete, an object or
 * list when it closes, so the tree grows from the inside out. Finished values wait on shared piles
 * until the container around them takes them, and a value with no container around it becomes the
 * root. ParseJson feeds the whole text in one call and turns a parser error into a
 * SerializationException.
 */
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
    // -1 becomes the largest size_t, so no size limit applies here; only the depth is bounded.
    static constexpr std::size_t max_object_size = -1, max_array_size = -1, max_key_size = -1, max_string_size = -1;

    Node Root;
    // The members and items of the open objects and lists pile up here. One that ends takes its own, which the parser
    // counts, so that each is moved once into a vector of its size instead of along with every growth of it.
    std::vector<Node::Member> Members;
    std::vector<Node> Items;
    // The containers that have begun but not ended, innermost last. Place reads the back to learn
    // where a value belongs.
    std::vector<Node::Kind> Open;
    std::string Pending; // texts and numbers may arrive in parts

    // In an object the value goes to the member that on_key added last. Members of a nested object
    // are off the pile by the time that object is placed, so the back is again the member that
    // holds it.
    bool Place(Node node)
    {
        if (Open.empty())
            Root = std::move(node);
        else if (Open.back() == Node::Kind::List)
            Items.push_back(std::move(node));
        else
            Members.back().Value = std::move(node);
        return true;
    }

    bool Begin(Node::Kind kind)
    {
        Open.push_back(kind);
        return true;
    }

    // Takes the last `count` elements in their order; those below belong to containers that are
    // still open. When the inner list of [1,[2,3]] ends, the pile holds 1, 2, 3 and the count is
    // 2, so 2 and 3 are taken and 1 stays.
    template <class Element>
    static std::vector<Element> TakeLast(std::vector<Element>& pile, std::size_t count)
    {
        const auto first = pile.end() - static_cast<std::ptrdiff_t>(count);
        std::vector<Element> taken(std::make_move_iterator(first), std::make_move_iterator(pile.end()));
        pile.erase(first, pile.end());
        return taken;
    }

    bool End(std::size_t count)
    {
        Node node;
        node.Type = Open.back();
        if (node.Type == Node::Kind::List)
            node.Items = TakeLast(Items, count);
        else
            node.Members = TakeLast(Members, count);
        // Popped before placing, because Place must see the container around this one, not the one
        // that just ended.
        Open.pop_back();
        return Place(std::move(node));
    }

    bool Append(string_view part)
    {
        Pending.append(part.data(), part.size());
        return true;
    }

    // The whole text, of which `lastPart` is the end.
    std::string Take(string_view lastPart)
    {
        if (Pending.empty())
            return {lastPart.data(), lastPart.size()};
        Append(lastPart);
        // Leaves Pending empty; otherwise the next text would start with this one.
        return std::exchange(Pending, {});
    }

    bool Finish(Node::Kind kind, string_view lastPart)
    {
        Node node;
        node.Type = kind;
        node.Text = Take(lastPart);
        return Place(std::move(node));
    }

    bool on_key(string_view lastPart, std::size_t, error_code&)
    {
        Members.emplace_back().Name = Take(lastPart);
        return true;
    }

    bool on_document_begin(error_code&) { return true; }
    bool on_document_end(error_code&) { return true; }
    bool on_object_begin(error_code&) { return Begin(Node::Kind::Object); }
    bool on_object_end(std::size_t count, error_code&) { return End(count); }
    bool on_array_begin(error_code&) { return Begin(Node::Kind::List); }
    bool on_array_end(std::size_t count, error_code&) { return End(count); }
    bool on_key_part(string_view part, std::size_t, error_code&) { return Append(part); }
    bool on_string_part(string_view part, std::size_t, error_code&) { return Append(part); }
    bool on_string(string_view part, std::size_t, error_code&) { return Finish(Node::Kind::Text, part); }
    bool on_number_part(string_view part, error_code&) { return Append(part); }
    bool on_int64(std::int64_t, string_view part, error_code&) { return Finish(Node::Kind::Number, part); }
    bool on_uint64(std::uint64_t, string_view part, error_code&) { return Finish(Node::Kind::Number, part); }
    // The parsed value is dropped and the spelling kept, so 1.10 stays "1.10" until a field reads
    // it.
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
    // `false` says that no more text follows, so an unfinished "[1" is an error instead of a
    // pause.
    const std::size_t used = parser.write_some(false, text.data(), text.size(), error);
    // The parser stops after one complete value. In "{} x" it leaves the x unused, which has to be
    // turned into an error here.
    if (!error && used < text.size())
        error = boost::json::error::extra_data;
    if (error)
        throw SerializationException("Invalid JSON near byte " + std::to_string(used) + ": " + error.message());
    return std::move(parser.handler().Root);
}
}
