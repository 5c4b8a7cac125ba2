/*
 * Fills the board from the level's cell entries, which lie row by row from the bottom, one for
 * each full cell. Place walks the board twice: first to settle a resource for the numbered slots
 * of convertible pieces, then to spawn the pieces and convert them to their slot's resource. Both
 * walks share _dynamicSlots, so the order in which slots are asked for decides which resource each
 * one gets.
 */
#include "model/battle/board/InitialLayout.h"

#include "model/battle/board/Board.h"
#include "model/battle/core/Core.h"
#include "model/battle/core/RandomExtensions.h"

namespace GameEngine
{
void InitialLayout::Place()
{
    const Field& field = _board.Field;
    const auto& entries = _board.Config->InitialCellData;
    if (entries.empty())
        return;
    // Walls and corners have entries too: a board of 7 by 7 main cells has 15 by 15 full cells and
    // needs 225 entries.
    if (const int expected = field.FullSize.x * field.FullSize.y; std::ssize(entries) != expected)
        throw _board.GetException(
            Utility::Format("Initial shapes {0} does not match board size {1}", entries.size(), expected),
            "InitWithInitialShapes");

    // The numbered slots get their resources first, so that "any slot" has them all to choose from.
    for (const Cell* cell : field.FullCellsBottom())
        if (const InitialCellData& entry = EntryOf(*cell); entry.ShapeConfig && entry.TryConvert && entry.PalleteIndex)
            ResolveSlot(entry.PalleteIndex);

    for (Cell* cell : field.FullCellsBottom())
    {
        const InitialCellData& entry = EntryOf(*cell);
        // A piece that is already in the cell stays, and the entry is passed over.
        if (cell->Shape || !entry.ShapeConfig)
            continue;
        Shape* shape = _board.SpawnShape(entry.ShapeConfig, Shape::ShapeStartArgs::InCell(cell));
        if (entry.TryConvert && entry.ShapeConfig->CanBeRaplaced)
            Convert(*shape, ResolveSlot(entry.PalleteIndex));
    }
}

const InitialCellData& InitialLayout::EntryOf(const Cell& cell) const
{
    return _board.Config->InitialCellData[_board.Field.FullGridToLinear(cell.FullPos)];
}

ResourceId InitialLayout::ResolveSlot(int index)
{
    if (index == 0 && !_dynamicSlots.empty())
        return RandomExtensions::Random(_dynamicSlots, *_board.Core->Random).ResourceId;

    if (index != 0)
        for (const auto* slots : {&_board.Config->StaticPallete, &std::as_const(_dynamicSlots)})
            if (const auto slot = std::ranges::find(*slots, index, &Pallete::Index); slot != slots->end())
                return slot->ResourceId;

    // A numbered slot gets here when neither list knows it, and storing it lets the next lookup
    // find the same resource. Index 0 gets here only while there are no dynamic slots.
    if (const auto resource = FindUnusedResource())
    {
        _dynamicSlots.push_back({index, *resource});
        return *resource;
    }

    // With three dynamic slots, turns 0, 1, 2 and 3 give the first, second, third and first again.
    // The check for an empty list also prevents a remainder by zero.
    const std::size_t turn = _overflowCount++;
    return _dynamicSlots.empty() ? ResourceId() : _dynamicSlots[turn % _dynamicSlots.size()].ResourceId;
}

std::optional<ResourceId> InitialLayout::FindUnusedResource() const
{
    const auto& commonShapes = _board.CommodConfig->CommonShapes;
    // The order is the preference, since the first candidate that fits is taken. Duplicates do no
    // harm.
    std::vector<ResourceId> candidates = _board.NotFreeResources;
    for (const WeightedShape& kind : _board.Shapes)
        candidates.push_back(kind.Value->ResourceValue.ResourceId);
    for (const auto& [resource, kind] : commonShapes)
        candidates.push_back(resource);

    for (const ResourceId candidate : candidates)
    {
        const bool isUsed = std::ranges::count(_board.Config->StaticPallete, candidate, &Pallete::ResourceId) ||
                            std::ranges::count(_dynamicSlots, candidate, &Pallete::ResourceId);
        // Convert builds its modifier from a common shape, so a resource without one is no use
        // here.
        if (!isUsed && commonShapes.Contains(candidate))
            return candidate;
    }
    return std::nullopt;
}

void InitialLayout::Convert(Shape& shape, ResourceId resource) const
{
    if (const ShapeConfig* common = _board.CommodConfig->TryGetCommonShape(resource))
    {
        const auto conversion =
            ConvertModifier::Get(common->MatchId, common->ResourceValue.ResourceId, common->GetVisualId(), nullptr);
        shape.AddModifier(conversion, false, false);
    }
}
}
