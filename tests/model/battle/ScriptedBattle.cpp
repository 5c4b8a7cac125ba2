/*
 * Builds a small battle from hand-made configurations and drives it step by step. The constructor
 * fills the configurations, a test changes them, and Start hands them to a new Core. Stepping,
 * matching, hitting and reading the hull or flags go through that core, so they need a Start
 * first. The logger list and the database configuration are global, so the fixture also changes
 * state outside itself.
 */
#include "tests/model/battle/ScriptedBattle.h"

#include "model/battle/board/Board.h"
#include "model/battle/enemies/Line.h"
#include "model/battle/shapes/ShapeConfig.h"
#include "model/battle/ship/PlayerShip.h"
#include "model/battle/ship/PlayerShipPrototype.h"
#include "model/battle/ship/WeaponPrototype.h"
#include "model/meta/database/Database.h"
#include "model/meta/database/DBConfig.h"
#include "model/meta/inventory/ShipItem.h"
#include "model/meta/inventory/WeaponItem.h"
#include "model/meta/profile/PlayerShipFit.h"
#include "model/meta/profile/User.h"
#include "tests/utility/LineCollector.h"

namespace GameEngine
{
namespace
{
// One shape is the board's whole supply, so refills are red whatever the random numbers say.
std::shared_ptr<BoardConfig> AllRedBoard()
{
    const auto piece = std::make_shared<ShapeConfig>();
    piece->MatchId = ScriptedBattle::RedKind;
    piece->Mask = LongLabel(0b100);
    piece->Health = 1;
    piece->VisualIds = {ScriptedBattle::RedLook};
    piece->CanStart = piece->CanFall = piece->IgnoreNearActions = true;
    piece->ResourceValue = {ScriptedBattle::Red, 1};

    const auto board = std::make_shared<BoardConfig>();
    board->Size = {3, 3};
    board->Shapes = {{1, piece}};
    return board;
}
}

ScriptedBattle::ScriptedBattle() : Player(std::make_shared<User>()), Gun(std::make_shared<WeaponPrototype>())
{
    // The collector writes into Logged, so it must leave the global list before this object goes.
    // The destructor pops the last entry, so fixtures have to end in the reverse order of their
    // making.
    Utility::Log::LOGGERS.push_back(std::make_shared<Utility::LineCollector>(Logged));
    Database::SetDBConfig(std::make_shared<DBConfig>());

    Common->TickStep = 0.5f;
    Common->Lines = 1;
    Common->LineConfig = std::make_shared<LineConfig>();
    Common->EnemyPathConfig = std::make_shared<EnemyPathConfig>(
        EnemyPathConfig{.xDim = 2, .yDim = 1, .zDim = 1, .nodeStepX = 5, .startZPos = 10});
    Common->BoardCommodConfig = std::make_shared<BoardCommodConfig>();
    Common->BoardCommodConfig->MatchRules = {std::make_shared<MatchRule>(MatchRule{.MatchId = RedKind})};
    Level->BoardConfig = AllRedBoard();

    // The gun feeds on the resource that the pieces yield, 1 each. Three pieces at a base damage
    // of 10 and a multiplier of 1 make the 30 of one Match().
    Gun->ResourceId = Red;
    Gun->LevelData.BaseDamage = DamageOf(10);
    Gun->LevelData.LevelInfos = {{.DamageMult = 1}};
}

ScriptedBattle::~ScriptedBattle()
{
    DestroyToPoolExt(_core);
    Utility::Log::LOGGERS.pop_back();
}

GroupConfig& ScriptedBattle::AddWave(std::shared_ptr<MetaEntityConfig> enemy, int count)
{
    const auto wave = std::make_shared<GroupConfig>();
    wave->ObjectConfig = std::move(enemy);
    wave->EchelonCount = 1;
    wave->EchelonConfigs = {std::make_shared<EchelonConfig>(EchelonConfig{.ObjectCount = count})};
    Level->LevelGroups.push_back({.GroupConfig = wave, .Enabled = true});
    // The level shares ownership of the wave, so the reference stays good when later waves make
    // the list grow.
    return *wave;
}

std::shared_ptr<EnemyShipConfig> ScriptedBattle::Ship()
{
    const auto ship = std::make_shared<EnemyShipConfig>();
    ship->InitialStrength = 100;
    ship->StartLineDistance = 50;
    ship->FireIntervalValue = 1000;
    return ship;
}

std::shared_ptr<AsteroidConfig> ScriptedBattle::Rock()
{
    const auto rock = std::make_shared<AsteroidConfig>();
    rock->InitialStrength = 100;
    rock->StartLineDistance = 20;
    return rock;
}

std::shared_ptr<DamageConfig> ScriptedBattle::DamageOf(float amount)
{
    return std::make_shared<DamageConfig>(DamageConfig{.InitialDamage = amount});
}

FlagOperationHolder ScriptedBattle::Increment(std::string flagName)
{
    return {std::move(flagName), {.Type = FlagOperationType::NumberAdd, .Parameter = 1}};
}

std::shared_ptr<PlayerShipFit> ScriptedBattle::MakeFit() const
{
    const auto ship = std::make_shared<PlayerShipPrototype>();
    ship->LevelData = {.LevelInfos = {{.StrengthMult = 1}}, .BaseStrength = 100};
    ship->ShieldConfig = std::make_shared<ShieldConfig>();
    ship->ShieldConfig->LevelData.LevelInfos.resize(1);
    ship->WeaponMounts.resize(1);

    const auto fit = std::make_shared<PlayerShipFit>();
    fit->Ship = std::make_shared<ShipItem>(ship);
    // The 0 is the index of the single mount made above.
    fit->Weapons.emplace_back(ship, 0, std::make_shared<WeaponItem>(Gun));
    return fit;
}

void ScriptedBattle::Start()
{
    // _core is cleared before the old battle is destroyed, so if making the new one throws, the
    // destructor does not destroy the old one again. On the first call the pointer is null.
    DestroyToPoolExt(std::exchange(_core, nullptr));
    _core = Core::Create(Common, {.DisableMatchingMult = true});
    _core->Start(MakeFit(), Level, Episode, Player);
}

void ScriptedBattle::Tick(int steps)
{
    for (int step = 0; step < steps; ++step)
        _core->Tick();
}

void ScriptedBattle::Match()
{
    // One pointer, number 1, enters the cells of the row in turn, and its release plays the path.
    for (Cell* cell : _core->Board->Field.MainRow(0))
        _core->Board->PointerEnter(1, cell);
    _core->Board->PointerRelease(1, false);
}

void ScriptedBattle::Hit(MetaEnitity& enemy, float amount)
{
    Damage damage;
    // The damage skips board and gun, but still names the player's ship as its source.
    damage.Init(amount, 0, 0, _core->PlayerShip);
    enemy.ReceiveDamage(damage);
}

float ScriptedBattle::Hull() const
{
    return _core->PlayerShip->CurrentStrength;
}

std::int64_t ScriptedBattle::FlagValue(const std::string& name) const
{
    const Flag* flag = _core->Flags.TryGet(name);
    return flag ? flag->Value() : 0;
}

std::string FailureOf(const std::function<void()>& action)
{
    try
    {
        action();
    }
    catch (const GameEngineException& failure)
    {
        // Only the model's own exception becomes text; other kinds pass through to the caller.
        return failure.what();
    }
    return "no failure";
}
}
