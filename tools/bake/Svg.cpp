/*
 * Reads SVG text as a flat list of tags, without building a tree, to look up attributes of the
 * root and to copy shared definitions into sprites. SharedDefinitions cuts the children of the
 * defs element out of one text and indexes them by id; SpliceInto then follows a sprite's
 * references through that index until nothing new turns up. Tags are views into the text that they
 * were read from, so that text must outlive them.
 */
#include "tools/bake/Svg.h"

#include <set>
#include <stdexcept>

namespace Bake
{
namespace
{
constexpr auto NotFound = std::string_view::npos;
constexpr std::string_view Spaces = " \t\r\n";

struct Tag
{
    std::string_view Text; // from < to >

    // The search for the end starts at 2 to step over the slash of a closing tag. The slash stays
    // in the name, so a closing defs tag gives /defs, which does not equal defs.
    std::string_view Name() const { return Text.substr(1, Text.find_first_of(" \t\r\n/>", 2) - 1); }
    bool Closes() const { return Text[1] == '/'; }
    bool Opens() const { return !Closes() && !Text.ends_with("/>"); }

    std::optional<std::string> Attribute(std::string_view name) const
    {
        // Each round takes one key with its quoted value and goes on behind the closing quote. The
        // whole key is compared, so xlink:href does not answer to href.
        for (std::size_t start = Name().size() + 1;;)
        {
            const std::size_t open = Text.find_first_of("\"'", start);
            if (open == NotFound)
                return std::nullopt;
            const std::size_t close = Text.find(Text[open], open + 1);
            const std::size_t key = Text.find_first_not_of(Spaces, start);
            if (Text.substr(key, Text.find_first_of("= \t\r\n", key) - key) == name)
                return std::string(Text.substr(open + 1, close - open - 1));
            start = close + 1;
        }
    }
};

std::size_t After(std::string_view svg, std::string_view mark, std::size_t start)
{
    const std::size_t found = svg.find(mark, start);
    if (found == NotFound)
        throw std::runtime_error("the file ends where " + std::string(mark) + " was expected");
    return found + mark.size();
}

std::size_t EndOfTag(std::string_view svg, std::size_t position)
{
    while (true)
    {
        position = svg.find_first_of("\"'>", position);
        if (position == NotFound)
            throw std::runtime_error("the file ends inside a tag");
        if (svg[position] == '>')
            return position + 1;
        // A > inside a quoted value does not end the tag, so the search resumes behind the
        // matching quote.
        position = After(svg, svg.substr(position, 1), position + 1);
    }
}

std::vector<Tag> TagsOf(std::string_view svg)
{
    std::vector<Tag> tags;
    for (std::size_t start = 0, end = 0; (start = svg.find('<', end)) != NotFound;)
    {
        const std::string_view rest = svg.substr(start);
        // Comments and CDATA are skipped first because they may hold angle brackets and lone
        // quotes, which EndOfTag would misread.
        if (rest.starts_with("<!--"))
            end = After(svg, "-->", start);
        else if (rest.starts_with("<![CDATA["))
            end = After(svg, "]]>", start);
        else
        {
            end = EndOfTag(svg, start);
            if (rest[1] != '?' && rest[1] != '!')
                tags.push_back({svg.substr(start, end - start)});
        }
    }
    return tags;
}

void AddReferences(const std::vector<Tag>& tags, std::vector<std::string>& ids)
{
    for (const Tag& tag : tags)
    {
        for (const std::string_view mark : {"url(#", "url('#", "href=\"#", "href='#"})
        {
            for (std::size_t start = 0; (start = tag.Text.find(mark, start)) != NotFound;)
            {
                start += mark.size();
                ids.emplace_back(tag.Text.substr(start, tag.Text.find_first_of(")\"'", start) - start));
            }
        }
    }
}
}

std::optional<std::string> RootAttribute(std::string_view svg, std::string_view name)
{
    const std::vector<Tag> tags = TagsOf(svg);
    if (tags.empty() || tags.front().Name() != "svg")
        throw std::runtime_error("there is no <svg> element");
    return tags.front().Attribute(name);
}

SharedDefinitions::SharedDefinitions(std::string_view svg)
{
    int depth = 0; // 1 directly inside <defs>
    const char* start = nullptr;
    for (const Tag& tag : TagsOf(svg))
    {
        if (depth == 0)
        {
            depth = tag.Name() == "defs" && tag.Opens();
            continue;
        }
        if (depth == 1)
            start = tag.Text.data();
        // _elements.size() is the index that the current element will get once it is complete. An
        // id deep inside it maps to the same index, so a reference to that id brings the whole
        // element.
        if (depth == 1 && tag.Name() == "style")
            _styles.push_back(_elements.size());
        // A closing tag has no attributes: one that names an id would end <defs> with the id pointing at nothing.
        if (const auto id = tag.Closes() ? std::nullopt : tag.Attribute("id");
            id && !_elementOfId.emplace(*id, _elements.size()).second)
            throw std::runtime_error("the id '" + *id + "' is defined twice");

        // A self-closing tag changes nothing here. A gradient with one such stop inside leaves the
        // depth at 2, 2 and then 1, where it is stored; the closing defs tag leads to 0 and stores
        // nothing.
        depth += tag.Opens() - tag.Closes();
        if (depth == 1)
            _elements.emplace_back(start, tag.Text.data() + tag.Text.size());
    }
    if (depth != 0)
        throw std::runtime_error("<defs> is not closed");
}

std::string SharedDefinitions::SpliceInto(std::string_view sprite) const
{
    const std::vector<Tag> tags = TagsOf(sprite);
    std::set<std::string> ownIds;
    for (const Tag& tag : tags)
        if (const auto id = tag.Attribute("id"))
            ownIds.insert(*id);

    // Styles work without being referenced, so they are in from the start. The set sorts by index,
    // which keeps the definitions in the order of their source.
    std::set<std::size_t> used(_styles.begin(), _styles.end());
    std::vector<std::string> wanted;
    AddReferences(tags, wanted);
    while (!wanted.empty())
    {
        const std::string id = std::move(wanted.back());
        wanted.pop_back();
        if (ownIds.contains(id))
            continue;
        const auto found = _elementOfId.find(id);
        if (found == _elementOfId.end())
            throw std::runtime_error("nothing has the id '" + id + "'");
        // Only the first visit follows an element's own references, which ends the loop even when
        // definitions refer to each other in a circle.
        if (used.insert(found->second).second)
            AddReferences(TagsOf(_elements[found->second]), wanted);
    }

    // They go last, so that the rasteriser's line numbers stay those of the source.
    const std::size_t end = sprite.rfind("</svg");
    if (used.empty() || end == NotFound)
        return std::string(sprite);
    std::string definitions = R"(<defs xmlns:xlink="http://www.w3.org/1999/xlink">)";
    for (const std::size_t element : used)
        definitions += _elements[element];
    return std::string(sprite).insert(end, definitions + "</defs>");
}
}
