#pragma once

#include "model/battle/board/BoardConfig.h"

#include <optional>

namespace GameEngine
{
class Board;
class Cell;
class Shape;

// Places the pieces that a level has drawn on its board. A layout names colours by slot. A slot that the level has
// not fixed takes a resource of the player's own ship where it can, so that one layout suits every fit.
class InitialLayout
{
public:
    explicit InitialLayout(Board& board) : _board(board) {}

    void Place();

private:
    const InitialCellData& EntryOf(const Cell& cell) const;
    ResourceId ResolveSlot(int index);
    std::optional<ResourceId> FindUnusedResource() const;
    void Convert(Shape& shape, ResourceId resource) const;

    Board& _board;
    std::vector<Pallete> _dynamicSlots;
    // Slots for which no resource was left. They share the dynamic ones in turn.
    std::size_t _overflowCount = 0;
};
}
