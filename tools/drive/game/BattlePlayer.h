#pragma once

#include "engine/math/Vector.h"
#include "utility/int2.h"

#include <vector>

namespace GameEngine
{
class Core;
}

namespace Drive
{
class Driver;

// Plays the battle that is on screen as a person would: with the bot's choice of paths, and a real finger. After every
// chain it checks that the pieces on screen are those of the model.
class BattlePlayer
{
public:
    explicit BattlePlayer(Driver& driver) : _driver(driver) {}

    // play-battle, play-moves, draw-path.
    static void AddCommands(Driver& driver);

    // Null when there is none.
    static GameEngine::Core* FindBattle();
    static Engine::Vector2 ScreenPointOf(Utility::int2 mainPos);
    // Throws unless every piece of the model has its view at rest on its cell, and there are no other views.
    static void CheckPieces();

    // Puts the finger down and drags it over these main cells, without lifting it.
    void Draw(const std::vector<Utility::int2>& path);
    // Waits for the board to take input, and draws the bot's path. False if the battle ends first.
    bool DrawGoodPath();
    // Until the chain has been replayed and its last piece has gone.
    void WaitForChain();
    // Stops early when the battle ends.
    void PlayMoves(int count);
    void PlayToTheEnd();

private:
    Driver& _driver;
};
}
