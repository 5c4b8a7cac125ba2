#pragma once

#include "model/battle/board/BoardConfig.h"

namespace GameEngine
{
class Board;

// Chooses which of a level's kinds a board refills with: those that feed the player's ship, random others until there
// are enough distinct match ids, and every further kind that shares a match id with one of these.
class PaletteBuilder
{
public:
    explicit PaletteBuilder(Board& board);

    // Fills the board's Shapes and NotFreeResources.
    void Build();

private:
    enum class Yield
    {
        MainOnly,
        MainOrAuxiliary
    };

    void Claim(ResourceId resource, Yield yield);
    void Register(std::size_t candidate);
    void CountAsPresent(MatchId id);

    Board& _board;
    std::vector<WeightedShape> _candidates;
    std::vector<MatchId> _presentIds;
};
}
