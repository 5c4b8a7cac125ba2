/*
 * Rewrites a board node that carries a text drawing, so that it ends up with plain Size and
 * InitialCellData entries and no drawing keys. The parser does its work in the constructor: each
 * line that is not blank is checked against the lines before it and becomes a row of the full
 * grid. Size and Cells then only read that grid. A line that breaks the rules ends the parse
 * through the reader's Fail.
 */
#include "data-assets/board/BoardLayout.h"

#include "utility/json/Node.h"
#include "utility/json/Reader.h"
#include "utility/text/Format.h"

#include <sstream>

namespace Game
{
namespace
{
using Utility::Node;

// W by H cells make a full grid of 2W+1 columns and 2H+1 rows: cells at the odd positions, walls
// and corners between them, and a border all round.
class LayoutParser
{
public:
    LayoutParser(const Node& board, const Node& layout, Utility::Reader& reader)
        : _layout(layout), _legend(board.Find("legend")), _walls(board.Find("walls")), _reader(reader)
    {
        std::istringstream text(layout.Text);
        for (std::string line; std::getline(text, line);)
        {
            // For a line of spaces find_last_not_of gives npos, and npos + 1 wraps to 0, so the
            // whole line is erased and then skipped.
            line.erase(line.find_last_not_of(' ') + 1);
            if (!line.empty())
                AddLine(line);
        }
        if (!_hasCellsLast)
            _reader.Fail(layout, "a layout must end with a row of cells");
        _rows.emplace_back(FullWidth(), Blank());
    }

    Node Size() const
    {
        Node size = Node::MakeList(_layout.Where);
        // The row count is odd, so 5 grid rows give 5 / 2 = 2 rows of cells.
        size.Items = {Node::MakeNumber(_width), Node::MakeNumber(std::ssize(_rows) / 2)};
        return size;
    }

    Node Cells() const
    {
        Node cells = Node::MakeList(_layout.Where);
        // The drawing runs downwards, but the cells are listed from the bottom row up.
        for (auto row = _rows.rbegin(); row != _rows.rend(); ++row)
            cells.Items.insert(cells.Items.end(), row->begin(), row->end());
        return cells;
    }

private:
    static const Node* Find(const Node* table, char symbol) { return table ? table->Find({&symbol, 1}) : nullptr; }

    std::size_t FullWidth() const { return 2 * _width + 1; }
    Node Blank() const { return {.Where = _layout.Where}; }

    void AddLine(const std::string& line)
    {
        const bool isWalls =
            std::ranges::all_of(line, [&](char symbol) { return symbol == ' ' || Find(_walls, symbol); });
        if (isWalls && !_hasCellsLast)
            Fail(line, "walls must lie between two rows of cells");
        if (_rows.empty())
            _width = (line.size() + 1) / 2;
        // Nine characters give 5 cells and 11 columns, less 2 for the border. A first row of even
        // length fails here too: 4 characters give 2 cells, which ask for 3. Walls may be shorter,
        // as their trailing spaces are gone.
        if (line.size() > FullWidth() - 2 || (!isWalls && line.size() != FullWidth() - 2))
            Fail(line, "it is not as wide as the first row");

        // Above the first row, and between two rows without walls, the full grid has an empty row.
        if (!isWalls && (_rows.empty() || _hasCellsLast))
            _rows.emplace_back(FullWidth(), Blank());

        std::vector<Node> row(FullWidth(), Blank());
        for (std::size_t column = 0; column < line.size(); ++column)
        {
            const bool between = column % 2 == 1;
            if (isWalls && between && line[column] != ' ')
                Fail(line, "a wall stands on a corner");
            row[column + 1] = isWalls || between ? Entry(line, column, _walls, ' ') : Entry(line, column, _legend, '.');
        }
        _rows.push_back(std::move(row));
        _hasCellsLast = !isWalls;
    }

    Node Entry(const std::string& line, std::size_t column, const Node* table, char blank) const
    {
        if (line[column] == blank)
            return Blank();
        const Node* meaning = Find(table, line[column]);
        if (!meaning)
            Fail(line, Utility::Format("'{0}' is not in the {1}", line[column], blank == ' ' ? "walls" : "legend"));
        if (!meaning->IsText())
            return *meaning;
        // A bare path becomes a list of one, while any other meaning is taken as it stands.
        Node entry = Node::MakeList(meaning->Where);
        entry.Items.push_back(*meaning);
        return entry;
    }

    [[noreturn]] void Fail(const std::string& line, const std::string& reason) const
    {
        // Without `|` YAML joins the rows into one line, and the fault is then rarely where it seems.
        const std::string joined = _layout.Text.find('\n') == std::string::npos
                                       ? " (it is all one line: write `layout: |` above the rows)"
                                       : "";
        _reader.Fail(_layout, "in the layout's line \"" + line + "\": " + reason + joined);
    }

    const Node& _layout;
    const Node* _legend;
    const Node* _walls;
    Utility::Reader& _reader;
    std::size_t _width = 0;
    // Of the full grid, top row first.
    std::vector<std::vector<Node>> _rows;
    bool _hasCellsLast = false;
};
}

void ExpandBoardLayout(Node& board, Utility::Reader& reader)
{
    if (const Node* layout = board.Find("layout"))
    {
        const LayoutParser parser(board, *layout, reader);
        // Both nodes are built before the first Set, because the parser still refers to nodes of
        // the board that Set changes.
        Node size = parser.Size();
        Node cells = parser.Cells();
        board.Set("Size", std::move(size));
        board.Set("InitialCellData", std::move(cells));
    }
    for (const char* key : {"layout", "legend", "walls"})
        board.Remove(key);
}
}
