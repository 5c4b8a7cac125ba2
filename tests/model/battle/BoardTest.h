#pragma once

#include "model/battle/ship/PlayerShip.h"
#include "tools/bot/HeadlessBattle.h"
#include "tools/bot/PathFinder.h"
#include "tools/bot/SampleBattle.h"

#include <gmock/gmock.h>

namespace GameEngine
{
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::ThrowsMessage;
using Utility::int2;
using Rows = std::vector<std::string>;

// A battle on a board that is written as text; SampleBattle.h lists the letters. Refills are purple unless a test says
// otherwise, so they are easy to tell from what was laid.
class BoardTest : public testing::Test, public Utility::Mortal
{
protected:
    BoardTest();
    ~BoardTest() override;

    // Ends the battle before, if there was one. Without rows the layout stays as it is.
    void Start(const Rows& rows = {}, int seed = 1);
    void Draw(const Bot::Path& path) { battle->Draw(path); }
    void Play(const Bot::Path& path);

    Core& core() const { return **battle; }
    Board& board() const { return *core().Board; }
    PlayerShip& ship() const { return *core().PlayerShip; }
    const Bot::Path& path() const { return board().MatchPath->Path(); }
    Shape& At(int2 pos) const;

    // The look of every piece, and a dot for an empty cell.
    Rows Picture() const;
    // m for a piece in the path, x for one in a blast, n for one next to the path.
    Rows Marks() const;

    Bot::SampleBattle setup;
    std::optional<Bot::HeadlessBattle> battle;
    std::vector<MatchingChainEventArgs> chain;
    std::vector<std::string> logged;
};
}
