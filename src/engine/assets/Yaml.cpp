/*
 * Turns the event stream of libyaml into a tree of Node values. ParseDocument steps over the
 * stream and document events, and ParseValue recurses through lists and mappings, with _event as
 * the cursor they share: it stands on a value's first event when ParseValue is entered and on its
 * last when it returns. Running totals of values and depth bound what a document, aliases
 * included, may expand to.
 */
#include "engine/assets/Yaml.h"

#include "utility/json/SerializationException.h"

#include <yaml.h>

#include <algorithm>
#include <map>

namespace Engine
{
namespace
{
using Utility::Node;

// The root has depth 0, so a value at depth 100 still passes and one at 101 fails. This also
// bounds the recursion of ParseValue.
constexpr int MaxDepth = 100;
// The game's largest file holds under a thousand. Each alias counts all that it repeats, for a few lines of aliases of
// aliases would otherwise fill the memory.
constexpr std::size_t MaxValues = 200'000;

class YamlParser
{
public:
    YamlParser(std::string_view text, std::string_view fileName) : _file(Utility::InternFileName(fileName))
    {
        yaml_parser_initialize(&_parser);
        // The parser keeps this pointer and does not copy the text, so the text must outlive it.
        // An empty view may hold a null pointer, hence the literal.
        yaml_parser_set_input_string(&_parser, reinterpret_cast<const unsigned char*>(text.empty() ? "" : text.data()),
                                     text.size());
    }

    ~YamlParser()
    {
        yaml_event_delete(&_event);
        yaml_parser_delete(&_parser);
    }

    Node ParseDocument()
    {
        Advance(); // the stream starts
        if (Advance() == YAML_STREAM_END_EVENT)
            return Node::MakeObject({_file, 1});
        Advance();
        Node root = ParseValue(0);
        Advance(); // the document ends
        if (Advance() != YAML_STREAM_END_EVENT)
            Fail(Here(), "a file holds one document");
        return root;
    }

private:
    [[noreturn]] static void Fail(Utility::SourceLocation where, const std::string& reason)
    {
        throw Utility::SerializationException(where.ToString() + ": " + reason);
    }

    static std::string TextOf(const yaml_char_t* text) { return text ? reinterpret_cast<const char*>(text) : ""; }

    Utility::SourceLocation Here() const { return {_file, static_cast<int>(_event.start_mark.line) + 1}; }

    yaml_event_type_t Advance()
    {
        // Frees the strings of the previous event, so whatever is needed from it must be copied
        // before this call.
        yaml_event_delete(&_event);
        if (!yaml_parser_parse(&_parser, &_event))
            Fail({_file, static_cast<int>(_parser.problem_mark.line) + 1},
                 _parser.problem ? _parser.problem : "bad YAML");
        return _event.type;
    }

    Node ParseValue(int depth)
    {
        if (depth > MaxDepth)
            Fail(Here(), "nested too deeply");

        if (_event.type == YAML_ALIAS_EVENT)
            return ResolveAlias(depth);
        // Both are kept to measure this value alone. In "a: &x [1, 2]" the list starts at depth 1
        // with one value counted, the root; it ends with four counted and a deepest level of 2, so
        // x is stored with 3 values and a height of 1.
        const std::size_t before = _values;
        const int outer = std::exchange(_deepest, depth);
        Count(1);
        Node node;
        std::string anchor;
        switch (_event.type)
        {
        case YAML_SCALAR_EVENT:
            anchor = TextOf(_event.data.scalar.anchor);
            node = ParseScalar();
            break;
        case YAML_SEQUENCE_START_EVENT:
            anchor = TextOf(_event.data.sequence_start.anchor);
            node = Node::MakeList(Here());
            while (Advance() != YAML_SEQUENCE_END_EVENT)
                node.Items.push_back(ParseValue(depth + 1));
            break;
        case YAML_MAPPING_START_EVENT:
            anchor = TextOf(_event.data.mapping_start.anchor);
            node = ParseMapping(depth);
            break;
        default: Fail(Here(), "expected a value");
        }

        // Stored only once the value is complete, so an alias inside its own anchor cannot refer
        // to it and no cycle arises. An anchor used again replaces the earlier one for the aliases
        // that follow.
        if (!anchor.empty())
            _anchors[anchor] = {node, _values - before, _deepest - depth};
        // Hands the enclosing value the deeper of what it had seen before and what was found here.
        _deepest = std::max(outer, _deepest);
        return node;
    }

    void Count(std::size_t values)
    {
        if ((_values += values) > MaxValues)
            Fail(Here(),
                 "the file holds more than " + std::to_string(MaxValues) + " values, counting what aliases repeat");
    }

    Node ParseScalar() const
    {
        const auto& scalar = _event.data.scalar;
        std::string text(reinterpret_cast<const char*>(scalar.value), scalar.length);
        // Quoted and block scalars stay text, so a quoted "null" is not taken for a null.
        if (scalar.style != YAML_PLAIN_SCALAR_STYLE)
            return Node::MakeText(std::move(text), Here());
        if (text.empty() || text == "~" || text == "null")
            return {.Where = Here()};
        return Node::MakeScalar(std::move(text), Here());
    }

    Node ParseMapping(int depth)
    {
        Node node = Node::MakeObject(Here());
        while (Advance() != YAML_MAPPING_END_EVENT)
        {
            if (_event.type != YAML_SCALAR_EVENT)
                Fail(Here(), "a key must be a plain text");
            std::string name = TextOf(_event.data.scalar.value);
            if (node.Find(name))
                Fail(Here(), "the key " + name + " stands twice");
            // Taken before the cursor moves on to the value.
            const Utility::SourceLocation keyPlace = Here();
            Advance();
            node.Members.push_back({std::move(name), ParseValue(depth + 1)});
            // Errors then point to the key's line, even when the value starts further down or is
            // an alias copied from elsewhere. The anchored copy was stored before this and keeps
            // its own line.
            node.Members.back().Value.Where = keyPlace;
        }
        return node;
    }

    // A copy of what the anchor marked.
    Node ResolveAlias(int depth)
    {
        const auto found = _anchors.find(TextOf(_event.data.alias.anchor));
        if (found == _anchors.end())
            Fail(Here(), "unknown alias");
        const Anchored& anchored = found->second;
        // The copy does not pass through ParseValue, so its depth is checked here: a value of
        // height 60 repeated at depth 50 would reach 110 and is refused.
        if (depth + anchored.Height > MaxDepth)
            Fail(Here(), "nested too deeply");
        _deepest = std::max(_deepest, depth + anchored.Height);
        Count(anchored.Values);
        return anchored.Value;
    }

    struct Anchored
    {
        Node Value;
        std::size_t Values; // in it, counting what its aliases repeat
        int Height;         // the levels below it
    };

    const char* _file;
    yaml_parser_t _parser{};
    yaml_event_t _event{};
    std::map<std::string, Anchored> _anchors;
    std::size_t _values = 0;
    int _deepest = 0; // of the values read so far within the one in hand
};
}

Node ParseYaml(std::string_view text, std::string_view fileName)
{
    return YamlParser(text, fileName).ParseDocument();
}
}
