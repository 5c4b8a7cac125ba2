#pragma once

#include "model/battle/board/BoardConfig.h"
#include "model/battle/core/CoreConfig.h"
#include "model/battle/enemies/GroupConfig.h"
#include "model/battle/enemies/LevelConfig.h"
#include "model/battle/shapes/ShapeConfig.h"
#include "tools/bot/BattleSetup.h"

#include <map>

namespace GameEngine
{
class PlayerShipPrototype;
class WeaponPrototype;
}

namespace Bot
{
// A small game built in code, for benchmarks and tests that must not change when the content does. Every record in it
// may be edited before the battle starts. It begins as a random 7 x 9 board of five colours, without enemies or tasks.
//
// The ship has a hull of 100 that green repairs by 2, and a shield of 20 that blue charges by 2.5. Its yellow tower
// deals 1 for each piece and its red side gun 2. Nothing claims purple.
//
// Pieces go by letter, and the look of each is its letter's code:
//     r g b y p   the colours                    *   a wildcard
//     H           a red bomb that clears its row, or its column when rotated
//     C           a red converter of its four neighbours
//     M           a wildcard that is dragged along
//     #           a fixed crate of 2 health      o   a crate of 1 health that falls
//     v           cargo                          X   a fixed block that nothing harms
//     | and -     walls of 1 health              =   a wall that nothing harms
struct SampleBattle : BattleSetup
{
    SampleBattle();

    std::map<char, std::shared_ptr<GameEngine::ShapeConfig>> Pieces;
    std::shared_ptr<GameEngine::PlayerShipPrototype> Ship;
    std::shared_ptr<GameEngine::WeaponPrototype> Tower;
    std::shared_ptr<GameEngine::WeaponPrototype> SideGun;

    // Of a colour's letter.
    static GameEngine::MatchId Kind(char colour) { return GameEngine::MatchId(colour); }
    static GameEngine::ResourceId Resource(char colour) { return GameEngine::ResourceId(colour); }

    GameEngine::BoardConfig& Board() const { return *Level->BoardConfig; }
    // A new letter for a piece that starts out like another.
    GameEngine::ShapeConfig& AddPiece(char letter, char like);
    // Sets the board's size and layout from rows of letters, the top one first. A dot is left to chance.
    void Lay(const std::vector<std::string>& rows);
    // Between two neighbouring main cells, after Lay.
    void PutWall(Utility::int2 first, Utility::int2 second, char wall = '=');
    // Refills bring only these, each as often as it is listed.
    void RefillWith(std::string_view letters);

    // Ships that come at once and shoot every two seconds.
    GameEngine::GroupConfig& AddShips(int count, float strength, float damage);
    // The level is won by killing this many.
    void AskForKills(int count);

private:
    void CreatePieces();
    void CreateRules();
    void CreateShip();
};
}
