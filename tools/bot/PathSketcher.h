#pragma once

#include "model/battle/core/Ids.h"
#include "utility/int2.h"

#include <array>
#include <vector>

namespace GameEngine
{
class Board;
struct MatchRule;
}

namespace Bot
{
class Appetite;

// Looks over the board as a player does, without touching it, and suggests a promising path from each piece. It knows
// walls and the rules of colour, but not what a converter will change, so its sketches still have to be tried.
class PathSketcher
{
public:
    struct Sketch
    {
        std::vector<Utility::int2> Path;
        float Worth = 0;
    };

    PathSketcher(const GameEngine::Board& board, const Appetite& appetite);

    // The best first.
    std::vector<Sketch> SketchAll();

private:
    struct Spot
    {
        Utility::int2 Pos;
        GameEngine::MatchId Kind;
        // Null where no path can go on.
        const GameEngine::MatchRule* Rule = nullptr;
        bool CanStart = false;
        bool IsMoveable = false;
        bool IsVisited = false;
        float Worth = 0;
        std::array<Spot*, 8> Neighbours{};
        int NeighbourCount = 0;
    };

    // `head` is the piece that the next one is judged against: the last one, or one that is being dragged.
    void Extend(Spot& spot, const Spot& head, GameEngine::MatchId stored, float worth);

    std::vector<Spot> _spots;
    std::vector<Utility::int2> _path;
    Sketch _best;
    int _stepsLeft = 0;
};
}
