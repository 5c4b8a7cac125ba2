/*
 * Builds in memory the records that a battle reads: pieces, match rules, an armed ship, a board
 * and, on request, enemies and a kill task. The constructor makes the core, level and player
 * records first, because the later steps write into them. A colour's letter ties the parts
 * together: it gives the match kind and the resource of a piece, and the weapons and healing name
 * the same resources. Callers then lay out the board, choose refills and add enemies or a task,
 * all written into the one Level record.
 */
#include "tools/bot/SampleBattle.h"

#include "model/battle/board/BoardCommodConfig.h"
#include "model/battle/board/Field.h"
#include "model/battle/enemies/EnemyPathController.h"
#include "model/battle/enemies/MetaEntityConfig.h"
#include "model/battle/scripting/TaskConfig.h"
#include "model/battle/scripting/TaskFilterConfig.h"
#include "model/battle/ship/PlayerShipPrototype.h"
#include "model/battle/ship/WeaponPrototype.h"
#include "model/meta/inventory/ShipItem.h"
#include "model/meta/inventory/WeaponItem.h"
#include "model/meta/profile/PlayerShipFit.h"
#include "model/meta/profile/User.h"

namespace Bot
{
using namespace GameEngine;
using Utility::int2;

namespace
{
// Each letter here gets a piece, a common shape, a match rule and a refill entry.
constexpr std::string_view Colours = "rgbyp";

// Taking the record by value lets callers pass a braced list of named fields, which make_shared
// cannot deduce, and lets AddPiece hand in an existing record to be copied.
template <class T>
std::shared_ptr<T> Shared(T record = {})
{
    return std::make_shared<T>(std::move(record));
}

std::shared_ptr<WeaponPrototype> MakeWeapon(char colour, float damage)
{
    const auto weapon = Shared<WeaponPrototype>();
    weapon->ResourceId = SampleBattle::Resource(colour);
    weapon->LevelData.BaseDamage = Shared<DamageConfig>({.InitialDamage = damage});
    weapon->LevelData.LevelInfos = {{.DamageMult = 1}};
    return weapon;
}

// The full grid also has places between and around the main cells, so a row is 2 * width + 1 long.
// On a board 7 wide that is 15, and full position (3, 2) is entry 3 + 2 * 15 = 33. The list is
// empty until Lay fills it, and at() throws until then.
InitialCellData& EntryAt(BoardConfig& board, int2 fullPos)
{
    return board.InitialCellData.at(fullPos.x + fullPos.y * (2 * board.Size.x + 1));
}
}

SampleBattle::SampleBattle()
{
    Common = Shared<CoreConfig>({.TickStep = 0.05f, .Lines = 1});
    // Five nodes 4 apart from -8 span -8 to 8, centred on zero.
    Common->EnemyPathConfig = Shared<EnemyPathConfig>({.xDim = 5,
                                                       .yDim = 3,
                                                       .zDim = 4,
                                                       .nodeStepX = 4,
                                                       .nodeStepY = 3,
                                                       .nodeStepZ = 5,
                                                       .startXPos = -8,
                                                       .startZPos = 20});
    Runtime.DisableMatchingMult = true;
    Level = Shared<LevelConfig>({.BoardConfig = Shared<BoardConfig>({.Size = {7, 9}})});
    Episode = Shared<EpisodeConfig>();
    Player = std::make_shared<User>();

    // Pieces must come before rules, which read the map with [] and would silently insert a null
    // for a letter not yet made.
    CreatePieces();
    CreateRules();
    CreateShip();
    RefillWith(Colours);
}

void SampleBattle::CreatePieces()
{
    for (const char colour : Colours)
        Pieces[colour] = Shared<ShapeConfig>({.MatchId = Kind(colour),
                                              .Health = 1,
                                              .VisualIds = {VisualId(colour)},
                                              .CanStart = true,
                                              .CanFall = true,
                                              .CanBeRaplaced = true,
                                              .CanBeShuffled = true,
                                              .IgnoreNearActions = true,
                                              .ResourceValue = {Resource(colour), 1}});

    // Copied from red for its flags, then given its own kind and no resource. 'M' is copied after
    // these edits and so inherits them.
    ShapeConfig& wildcard = AddPiece('*', 'r');
    wildcard.MatchId = Kind('*');
    wildcard.ResourceValue = {};
    wildcard.CanBeRaplaced = false;
    AddPiece('M', '*').IsMoveable = true;

    // 'H' and 'C' keep the kind and resource of 'r', so red's match rule covers them without
    // entries of their own.
    ShapeConfig& bomb = AddPiece('H', 'r');
    bomb.IsBomb = true;
    bomb.BombAreaInfo = {AreaType::Horisontal, 9};
    ShapeConfig& converter = AddPiece('C', 'r');
    converter.IsConverter = true;
    converter.ConverterAreaInfo = {AreaType::RoundManhattan, 1};

    // Built from scratch, so it has none of a colour's flags. Its kind '#' passes to all the
    // pieces copied from it below, directly or through 'X'.
    Pieces['|'] = Shared<ShapeConfig>({.MatchId = Kind('#'), .Health = 1, .VisualIds = {VisualId('|')}});
    AddPiece('-', '|');
    AddPiece('#', '|').Health = 2;
    AddPiece('o', '|').CanFall = true;
    // These flags are set before '=' and 'v' are copied, so both ignore explosions and nearby
    // actions too.
    ShapeConfig& block = AddPiece('X', '|');
    block.IgnoreExplosions = block.IgnoreNearActions = true;
    AddPiece('=', 'X');
    ShapeConfig& cargo = AddPiece('v', 'X');
    cargo.CanFall = cargo.DestroyOnBottom = true;
}

void SampleBattle::CreateRules()
{
    Common->BoardCommodConfig = Shared<BoardCommodConfig>();
    BoardCommodConfig& rules = *Common->BoardCommodConfig;
    for (const char colour : Colours)
    {
        // This is the same record as in Pieces, not a copy, so a later edit of the piece shows
        // here too.
        rules.CommonShapes[Resource(colour)] = Pieces[colour];
        rules.MatchRules.push_back(Shared<MatchRule>({.StoreId = true,
                                                      .MatchId = Kind(colour),
                                                      .ListType = ListType::Whitelist,
                                                      .ContinueList = {Kind(colour), Kind('*')}}));
    }
    rules.MatchRules.push_back(Shared<MatchRule>({.MatchId = Kind('*'), .ContinueList = {Kind('#')}}));
    rules.BombRotateRules = {{AreaType::Horisontal, AreaType::Vertical}, {AreaType::Plus, AreaType::Cross}};
}

void SampleBattle::CreateShip()
{
    Tower = MakeWeapon('y', 1);
    Tower->IsTower = true;
    SideGun = MakeWeapon('r', 2);

    Ship = Shared<PlayerShipPrototype>();
    Ship->HealResourceId = Resource('g');
    Ship->LevelData = {.LevelInfos = {{.StrengthMult = 1, .HealMult = 1}}, .BaseStrength = 100, .BaseHealMult = 2};
    Ship->ShieldConfig = Shared<ShieldConfig>({.HealResourceId = Resource('b')});
    Ship->ShieldConfig->LevelData = {
        .LevelInfos = {{.StrengthMult = 1, .RechargeSpeedMult = 1, .RechargeDelayMult = 1, .HealMult = 1}},
        .BaseStrength = 20,
        .BaseRechargeSpeed = 5,
        .BaseRechargeDelay = 2,
        .BaseHealMult = 2.5f};
    // The second mount names no weapon; the side gun comes in through Fit. The fit numbers its
    // entries 0 and 1, while the slot ids are 1 and 2.
    Ship->WeaponMounts = {{WeaponSlotId(1), Tower}, {WeaponSlotId(2)}};

    Fit = Shared<PlayerShipFit>({.Ship = std::make_shared<ShipItem>(Ship)});
    Fit->Weapons = {{Ship, 0, std::make_shared<WeaponItem>(Tower)}, {Ship, 1, std::make_shared<WeaponItem>(SideGun)}};
}

ShapeConfig& SampleBattle::AddPiece(char letter, char like)
{
    // The right side is evaluated first, so an unknown model throws before the new letter enters
    // the map. Reusing a letter stores a new record, and pointers taken earlier keep the old one.
    ShapeConfig& piece = *(Pieces[letter] = Shared(*Pieces.at(like)));
    piece.VisualIds = {VisualId(letter)};
    return piece;
}

void SampleBattle::Lay(const std::vector<std::string>& rows)
{
    BoardConfig& board = Board();
    board.Size = {static_cast<int>(rows.at(0).size()), static_cast<int>(rows.size())};
    // Size is set first because EntryAt derives its row length from it. Assigning afresh also
    // drops earlier pieces and walls.
    board.InitialCellData.assign((2 * board.Size.x + 1) * (2 * board.Size.y + 1), {});
    for (int y = 0; y < board.Size.y; ++y)
        for (int x = 0; x < board.Size.x; ++x)
            if (const char letter = rows[board.Size.y - 1 - y].at(x); letter != '.')
                EntryAt(board, Field::MainToFull({x, y})).ShapeConfig = Pieces.at(letter);
}

void SampleBattle::PutWall(int2 first, int2 second, char wall)
{
    // One step from the first cell towards the second lands on the place between them: for (2, 3)
    // and (3, 3) the step is (1, 0).
    EntryAt(Board(), Field::MainToFull(first) + second - first).ShapeConfig = Pieces.at(wall);
}

void SampleBattle::RefillWith(std::string_view letters)
{
    Board().Shapes.clear();
    for (const char letter : letters)
        Board().Shapes.push_back({1, Pieces.at(letter)});
    // Repeats count: "rrg" gives three entries, two of them red, and a minimum of 3.
    Board().MinShapes = static_cast<int>(letters.size());
}

// Each call appends a wave with its own ship record. The level keeps the returned wave alive, so
// it can be edited further.
GroupConfig& SampleBattle::AddShips(int count, float strength, float damage)
{
    const auto ship = Shared<EnemyShipConfig>();
    ship->InitialStrength = strength;
    ship->DamageConfig = Shared<DamageConfig>({.InitialDamage = damage});
    ship->StartLineDistance = 80;
    ship->Speed = 20;
    ship->WaitInterval = 1.5f;
    ship->FireIntervalValue = 2;

    const auto wave = Shared<GroupConfig>({.ObjectConfig = ship, .EchelonCount = 1});
    wave->EchelonConfigs = {Shared<EchelonConfig>({.ObjectCount = count})};
    Level->LevelGroups.push_back({.GroupConfig = wave, .Enabled = true});
    return *wave;
}

// Adds a task to those already there, with a filter on destruction by weapons.
void SampleBattle::AskForKills(int count)
{
    const auto byWeapons = Shared<DestroyTypeFilterConfig>();
    byWeapons->DestroyTypeMask = DestroyType::Weapons;
    byWeapons->Comprasion = LabelComprasion::Any;

    const auto task = Shared<DestoryTaskConfig>();
    task->Amount = count;
    task->RequiredFilters = {byWeapons};
    Level->TaskConfigs.push_back(task);
}
}
