#pragma once

namespace Utility
{
class Node;
class Reader;
}

namespace Game
{
// Turns a board that is drawn as text into its Size and InitialCellData.
//
//     legend: {'#': pieces/crate, a: [pieces/red, 1, true]}
//     walls: {'|': pieces/wall, '-': pieces/wall}
//     layout: |
//       . a a|. .
//       - -
//       . # . # .
//
// Cells stand in every other column, top row first, and '.' is left to the random fill. A wall stands between two
// cells of a row, or under a cell on a line of its own. A symbol means a piece's path or a whole
// InitialCellDataWrapper.
void ExpandBoardLayout(Utility::Node& board, Utility::Reader& reader);
}
