// Whatever the player's fingers and taps can send into a battle, in any order and at any moment: paths over any cells
// of the board (empty, blocked, far apart, twice the same, off the board), holds, releases with any pointer, a lost
// window focus, taps on enemies alive or dead, leaving the mission, and the time in between. The first byte picks one
// of the campaign's levels, flown with the ship that a player has by then, and which weapon abilities the
// tutorial switches off; the next four are the battle's seed;
// the rest is a list of actions (see Act). The battle is driven as the scene drives it, and checked after every action:
// the hull, shield, charges and tasks stay within their bounds, every cell holds what the board allows, a touch or a
// path that is refused changes nothing, the battle ends once and hears no input after that. Each input is played twice
// from its seed, and both must go the same way.
#include "data-assets/GameData.h"
#include "data-assets/levels/BattleRules.h"
#include "data-assets/levels/LevelConfigWrapper.h"
#include "data-assets/map/MapTreeGraph.h"
#include "engine/assets/Assets.h"
#include "model/battle/board/Board.h"
#include "model/battle/board/MatchingRules.h"
#include "model/battle/core/Core.h"
#include "model/battle/core/EntityManager.h"
#include "model/battle/enemies/Level.h"
#include "model/battle/enemies/LevelConfig.h"
#include "model/battle/enemies/MetaEnitity.h"
#include "model/battle/scripting/GameTask.h"
#include "model/battle/ship/PlayerShip.h"
#include "model/battle/ship/ShapeSpawnAbility.h"
#include "model/battle/ship/Shield.h"
#include "model/battle/ship/Weapon.h"
#include "model/battle/ship/WeaponAbilityConfig.h"
#include "model/meta/inventory/ShipItem.h"
#include "model/meta/profile/PlayerShipFit.h"
#include "model/meta/progress/NodeConfigs.h"
#include "tools/bot/Bot.h"
#include "tools/bot/Career.h"
#include "tools/bot/EventDigest.h"
#include "tools/bot/HeadlessBattle.h"
#include "tools/bot/PathFinder.h"
#include "utility/GameEngineException.h"
#include "utility/Log.h"
#include "utility/random/Generator.h"
#include "utility/Wrapping.h"

#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <span>
#include <type_traits>
#include <typeinfo>

namespace
{
using namespace GameEngine;
using Utility::int2;

// Enough for a whole battle; more only makes an input slower, not more telling.
constexpr int MaxActions = 400;
constexpr int MaxTicks = 6000;

// Where the battle stands, for the report of a failure: the number of the action, its kind and the step.
std::array<int, 3> Whereabouts;

void Fail(const std::string& what)
{
    const auto [action, kind, tick] = Whereabouts;
    std::fprintf(stderr, "battle-input: %s (action %d of kind %d, step %d)\n", what.c_str(), action, kind, tick);
    __builtin_trap();
}

// The message is only worked out for a failure: a string, or what a lambda makes.
template <class Message>
void Expect(bool holds, const Message& what)
{
    if (holds)
        return;
    if constexpr (std::is_invocable_v<Message>)
        Fail(what());
    else
        Fail(what);
}

// An error in the log is the model finding itself in a state that it should never reach.
struct ErrorTrap : Utility::ILogger
{
    void T(std::string_view, const void*) override {}
    void W(std::string_view, const void*) override {}
    void E(std::string_view message, const void*) override { Fail("logged an error: " + std::string(message)); }
};

template <class T>
std::vector<T*> InOrder(std::vector<T*> items)
{
    std::ranges::stable_sort(items, {}, [](const T* item) { return item->Order; });
    return items;
}

// Every level of the campaign in its order, as a player first meets it: with the fit that they have by then.
std::vector<Bot::BattleSetup> LoadStages()
{
    Game::GameData::Load();
    GameEngineException::ThrowAsCrytical = [](const GameEngineException& failure) {
        Fail(std::string("a failure that ends the game: ") + failure.what());
    };
    Utility::Log::LOGGERS.push_back(std::make_shared<ErrorTrap>());

    std::vector<MapTree::MapTreeGraph*> episodes;
    for (Engine::Asset* asset : Engine::Assets::Loaded())
        if (auto* episode = dynamic_cast<MapTree::MapTreeGraph*>(asset))
            episodes.push_back(episode);

    Utility::Seeds::Fix(1);
    Bot::Career career(Game::GameData::NewUser());
    std::vector<Bot::BattleSetup> stages;
    for (MapTree::MapTreeGraph* episode : InOrder(std::move(episodes)))
        for (const MapTree::LevelNode* level : InOrder(Utility::ToVector(episode->GetNodes<MapTree::LevelNode>())))
        {
            Bot::BattleSetup& setup = stages.emplace_back(career.NextBattle());
            setup.Common = Game::GameData::Rules().GetConfig();
            setup.Episode = episode->GetConfig();
            setup.Level = level->LevelConfig->GetConfig();
            career.Win(*setup.Episode->TryFind<LevelNodeConfig>(level->GUID));
            if (std::getenv("BATTLE_INPUT_TRACE"))
                std::fprintf(stderr, "level %zu is %s\n", stages.size() - 1, level->GUID.c_str());
        }
    Expect(!stages.empty(), "the campaign has no levels");
    return stages;
}

const std::vector<Bot::BattleSetup>& Stages()
{
    static const std::vector<Bot::BattleSetup> stages = LoadStages();
    return stages;
}

class Bytes
{
public:
    explicit Bytes(std::span<const std::uint8_t> data) : _data(data) {}

    bool Empty() const { return _next >= _data.size(); }
    // Zero past the end.
    std::uint8_t Next() { return Empty() ? 0 : _data[_next++]; }

private:
    std::span<const std::uint8_t> _data;
    std::size_t _next = 0;
};

// What the player can see of a battle: what the board holds and what the ship and the tasks have. Two equal ones
// cannot be told apart.
struct Picture
{
    std::vector<std::int64_t> Board;
    std::vector<double> Ship;
    int Moves = 0;

    bool operator==(const Picture&) const = default;
};

// A mark of the path being drawn: these come and go with the path and its preview.
bool IsPreviewMark(const Modifier& mark)
{
    return MatchModifier::Is(mark) || INearModifier::Is(mark) || MoveModifier::Is(mark) || ExplodeModifier::Is(mark) ||
           RotateBombModifier::Is(mark) || ActivationModifier::Is(mark);
}

std::int64_t MarksOf(const Entity& entity, bool withPreview)
{
    std::int64_t marks = 0;
    for (const auto& mark : entity.Modifiers)
        if (const Modifier& kind = *mark; withPreview || !IsPreviewMark(kind))
            marks =
                marks * 31 + static_cast<std::int64_t>(typeid(kind).hash_code() & 0xffff) + mark->Process(MatchId()).Id;
    return marks;
}

Picture Take(const Core& core, bool withPreview)
{
    Picture picture;
    for (const Cell* cell : core.Board->Field.FullCellsBottom())
    {
        picture.Board.push_back(MarksOf(*cell, withPreview));
        if (const Shape* shape = cell->Shape)
        {
            picture.Board.push_back(reinterpret_cast<std::intptr_t>(shape->Config.get()));
            picture.Board.push_back(shape->CurrentHealth);
            picture.Board.push_back(shape->MatchId().Id);
            picture.Board.push_back(MarksOf(*shape, withPreview));
        }
        else
            picture.Board.push_back(-1);
    }

    const PlayerShip& ship = *core.PlayerShip;
    picture.Ship = {ship.CurrentStrength, ship.Shield->CurrentStrength};
    for (const Weapon* weapon : ship.Weapons)
        if (const auto* ability = dynamic_cast<const ShapeSpawnAbility*>(weapon->Ability.get()))
            picture.Ship.push_back(ability->ResourceCount);
    for (const GameTask* task : core.Tasks)
        picture.Ship.push_back(task->Remaining() + 1000.0 * task->Completed);
    for (const MetaEnitity* enemy : core.MetaEnitities)
        picture.Ship.push_back(enemy->CurrentStrength);
    picture.Moves = core.MoveCount;
    return picture;
}

// One play of an input.
class Play : public Utility::Mortal
{
public:
    Play(const Bot::BattleSetup& setup, int seed) : _battle(setup, seed), _digest(*_battle)
    {
        Core& core = *_battle;
        core.EventBus->Subscribe<GameResultEvent>(this, [this](IEventSender*, const GameResultEventArgs&) {
            Expect(++_results == 1, "the battle ended twice");
        });
        core.EventBus->Subscribe<MatchingChainEvent>(this, [this](IEventSender*, const MatchingChainEventArgs& args) {
            Expect(!_battle->GameEnded, "a chain ran after the end of the battle");
            ++_chainEvents;
            // The scene replays the chain, and takes no input meanwhile.
            if (args.State == MatchingChainState::Begin)
                _battle->ControlsLocked = true;
        });
        core.EventBus->Subscribe<MatchPath::MatchEvent>(this, [this](IEventSender*, const MatchPath::MatchEventArgs&) {
            // The battle's teardown gives up the path as well.
            Expect(!_results || _closing, "the path changed after the end of the battle");
            ++_pathEvents;
        });
        _battle.Start();
        Check(false);
        _rest = Take(core, false);
        for (const GameTask* task : core.Tasks)
            _remaining.push_back(task->Remaining());
    }

    ~Play() { _closing = true; }

    // Plays the actions to the end, and says how the battle went.
    std::pair<std::uint64_t, Picture> Run(Bytes& bytes)
    {
        for (int action = 0; action < MaxActions && !bytes.Empty() && _battle->CurrentTick < MaxTicks; ++action)
            Act(bytes);
        if (std::getenv("BATTLE_INPUT_TRACE"))
            std::fprintf(stderr, "ended %d as %s after %d moves and %d ticks\n", _battle->GameEnded,
                         Utility::EnumName(_battle->GameResult).c_str(), _battle->MoveCount, _battle->CurrentTick);
        return {_digest.Value(), Take(*_battle, true)};
    }

private:
    Core& core() const { return *_battle; }
    Board& board() const { return *core().Board; }
    const MatchPath& path() const { return *board().MatchPath; }

    // A main cell, or a barrier, a corner, a cell of the path, or nothing.
    Cell* CellAt(std::uint8_t how, std::uint8_t x, std::uint8_t y) const
    {
        const Field& field = board().Field;
        if (how % 16 == 0)
            return nullptr;
        if (how % 16 == 1)
            return field.GetFullCellSafe({x % (field.FullSize.x + 2) - 1, y % (field.FullSize.y + 2) - 1});
        if (how % 16 == 2 && path().Started())
            return path().GetCell(x % path().Path().size());
        return field.GetMainCellSafe({x % (field.MainSize.x + 2) - 1, y % (field.MainSize.y + 2) - 1});
    }

    void Act(Bytes& bytes)
    {
        const std::uint8_t what = bytes.Next();
        Whereabouts = {++_actions, what % 12, core().CurrentTick};
        const int pointer = what >> 5 & 3;
        const int chains = _chainEvents;
        const bool wasEnded = core().GameEnded;
        const bool wasLocked = core().ControlsLocked;
        const int pathEvents = _pathEvents;
        const Picture before = Take(core(), true);
        bool ticked = false;

        switch (what % 12)
        {
        case 0: {
            const std::uint8_t how = bytes.Next(), x = bytes.Next(), y = bytes.Next();
            board().PointerEnter(pointer, CellAt(how, x, y));
            break;
        }
        case 1: {
            // A finger moving on from where the path ends, one neighbour at a time, or jumping ahead.
            const int steps = 1 + bytes.Next() % 12;
            int2 at =
                path().Started() ? path().Path().back() : int2(bytes.Next(), bytes.Next()) % board().Field.MainSize;
            for (int step = 0; step < steps; ++step)
            {
                const std::uint8_t move = bytes.Next();
                const int reach = move & 0x80 ? 1 + (move >> 4 & 3) : 1;
                at = at + MatchingRules::AROUND_POSITIONS[move % 8] * reach;
                board().PointerEnter(pointer, board().Field.GetMainCellSafe(at));
            }
            break;
        }
        case 2: {
            const std::uint8_t how = bytes.Next(), x = bytes.Next(), y = bytes.Next();
            board().PointerHold(pointer, CellAt(how, x, y));
            break;
        }
        case 3: board().PointerRelease(pointer, false); break;
        // The window lost its focus.
        case 4: board().PointerRelease(0, true); break;
        case 5:
            // The space view takes no taps once the battle has ended.
            if (!core().MetaEnitities.empty() && !core().GameEnded)
                core().PlayerShip->SetFocusEntity(core().MetaEnitities[bytes.Next() % core().MetaEnitities.size()]);
            break;
        case 6:
        case 7:
        case 8: {
            // The scene's replay of the last chain is over by the next step.
            core().ControlsLocked = false;
            const int ticks = what % 12 == 8 ? 1 + bytes.Next() % 4 * 40 : 1 + bytes.Next() % 16;
            for (int tick = 0; tick < ticks && core().CurrentTick < MaxTicks; ++tick)
                _battle.Tick();
            ticked = true;
            break;
        }
        case 9:
        case 10:
            if (!path().Started() && !core().GameEnded)
            {
                Utility::Generator random(bytes.Next());
                _battle.Draw(what % 12 == 9 ? Bot::FindGoodPath(core()) : Bot::FindRandomPath(core(), random));
                _battle.Release();
            }
            break;
        case 11:
            // The player leaves the mission, which is lost at the end of the next step.
            core().SetGameResult(GameResultType::Defeat);
            break;
        }

        Check(ticked);
        const bool chained = _chainEvents != chains;
        const Picture after = Take(core(), true);
        if (wasEnded || (wasLocked && !ticked))
        {
            Expect(!chained && _pathEvents == pathEvents, "input was heard after the end or during a chain");
            if (!ticked)
                Expect(after.Board == before.Board, "input changed the board after the end or during a chain");
        }
        if (!ticked && !chained && _pathEvents == pathEvents)
            Expect(after == before, "a refused touch changed the battle");
        if (!ticked && !chained)
            Expect(after.Ship == before.Ship && after.Moves == before.Moves, "a path that no chain took paid out");
        if (chained)
        {
            // A chain leaves the board settled, and with a move to make.
            for (const Cell* cell : board().Field.MainRow(0))
                Expect(!cell->Shape || !cell->Shape->Config->DestroyOnBottom, "cargo is left on the bottom row");
            if (!core().GameEnded)
                Expect(board().IsHaveAnyMove(), "a chain left the board without a move");
            _rest = Take(core(), false);
        }
        else if (!path().Started())
            Expect(Take(core(), false).Board == _rest.Board, "a path that was given up left the board changed");
    }

    void Check(bool afterStep)
    {
        const Core& core = this->core();
        const PlayerShip& ship = *core.PlayerShip;
        const float hull = ship.Config->Ship->Strength();
        Expect(std::isfinite(ship.CurrentStrength) && ship.CurrentStrength >= 0 && ship.CurrentStrength <= hull,
               [&] { return Utility::Format("the hull is at {0} of {1}", ship.CurrentStrength, hull); });
        const Shield& shield = *ship.Shield;
        Expect(std::isfinite(shield.CurrentStrength) && shield.CurrentStrength >= 0 &&
                   shield.CurrentStrength <= shield.Config.Strength() + 1e-3f,
               [&] {
                   return Utility::Format("the shield is at {0} of {1}", shield.CurrentStrength,
                                          shield.Config.Strength());
               });
        for (const Weapon* weapon : ship.Weapons)
            if (const auto* ability = dynamic_cast<const ShapeSpawnAbility*>(weapon->Ability.get()))
                Expect(ability->ResourceCount >= 0 && ability->ResourceCount < ability->Config()->ResourceToTrigger,
                       [&] { return Utility::Format("an ability holds a charge of {0}", ability->ResourceCount); });

        for (std::size_t index = 0; index < core.Tasks.size(); ++index)
        {
            const GameTask& task = *core.Tasks[index];
            // A count of damage may stop short of its amount by less than one.
            Expect(task.Completed ? task.Remaining() <= 0 : task.Remaining() >= 0, [&] {
                return Utility::Format("task {0} is completed {1} with {2} to go", index, task.Completed,
                                       task.Remaining());
            });
            if (!_remaining.empty())
            {
                Expect(task.Remaining() <= _remaining[index],
                       [&] { return Utility::Format("task {0} went back", index); });
                _remaining[index] = task.Remaining();
            }
        }

        if (const auto limit = core.Level->Config->MovesLimit)
            Expect(core.MoveCount <= *limit, "a move beyond the level's limit");

        for (const MetaEnitity* enemy : core.MetaEnitities)
        {
            Expect(enemy->IsGameplayDestroyed || enemy->CurrentStrength > 0, "an enemy without strength is alive");
            Expect(enemy->CurrentStrength <= enemy->InitialStrength() + 1e-3f && std::isfinite(enemy->CurrentStrength),
                   [&] {
                       return Utility::Format("an enemy is at {0} of {1}", enemy->CurrentStrength,
                                              enemy->InitialStrength());
                   });
        }
        if (afterStep)
        {
            for (const MetaEnitity* enemy : core.MetaEnitities)
                Expect(!enemy->IsGameplayDestroyed, "a killed enemy outlived its step");
            if (ship.CurrentStrength <= 0)
                Expect(core.GameEnded && core.GameResult == GameResultType::Defeat, "a ship without a hull flies on");
            if (std::ranges::all_of(core.Tasks, &GameTask::Completed))
                Expect(core.GameEnded, "every task is done and the battle goes on");
            if (const auto limit = core.Level->Config->MovesLimit; limit && core.MoveCount >= *limit)
                Expect(core.GameEnded, "the moves are used up and the battle goes on");
        }
        if (core.GameEnded)
        {
            Expect(_results == 1, "the battle ended without saying so");
            Expect(!path().Started(), "a path is open after the end");
            Expect(!ship.FocusedEntity, "the weapons aim after the end");
        }
        CheckBoard();
    }

    void CheckBoard() const
    {
        const Board& board = this->board();
        const Field& field = board.Field;
        std::size_t pieces = 0;
        for (const Cell* cell : field.FullCellsBottom())
        {
            const Shape* shape = cell->Shape;
            if (!shape)
                continue;
            ++pieces;
            Expect(shape->Cell == cell, [&] {
                return Utility::Format("{0} stands in {1} but thinks it is in {2}", shape, cell,
                                       static_cast<const Entity*>(shape->Cell));
            });
            Expect(board.ShapeManager->Entities.Contains(shape),
                   [&] { return Utility::Format("{0} is not on the board", shape); });
            Expect(shape->Config != nullptr, "a piece without a kind");
            // A worn piece is gone by the end of the chain that wears its last point.
            Expect(shape->Config->Health <= 0
                       ? shape->CurrentHealth == shape->Config->Health
                       : shape->CurrentHealth > 0 && shape->CurrentHealth <= shape->Config->Health,
                   [&] {
                       return Utility::Format("{0} has {1} of {2} health", shape, shape->CurrentHealth,
                                              shape->Config->Health);
                   });
            const bool isWall = cell->CellType != CellType::Main;
            Expect(cell->CellType != CellType::Corner,
                   [&] { return Utility::Format("a piece in the corner {0}", cell); });
            Expect(!isWall || !shape->Config->CanStart,
                   [&] { return Utility::Format("{0} stands between the cells", shape); });
        }
        Expect(pieces == board.ShapeManager->Entities.size(), [&] {
            return Utility::Format("{0} pieces on the board and {1} in its manager", pieces,
                                   board.ShapeManager->Entities.size());
        });

        const MatchPath& path = *board.MatchPath;
        const auto& cells = path.Path();
        Expect(path.Started() == !cells.empty(), "the path is started without cells, or the other way round");
        for (std::size_t index = 0; index < cells.size(); ++index)
        {
            const int2 pos = cells[index];
            Expect(field.IsMainCellValid(pos) && field.GetMainCell(pos)->Shape,
                   [&] { return Utility::Format("the path crosses {0}, where no piece stands", pos); });
            Expect(std::ranges::count(cells, pos) == 1,
                   [&] { return Utility::Format("the path crosses {0} twice", pos); });
            if (index > 0)
                Expect((pos - cells[index - 1]).LengthChebyshev() == 1,
                       [&] { return Utility::Format("the path jumps from {0} to {1}", cells[index - 1], pos); });
        }
        if (!path.Started())
            for (const Cell* cell : field.MainCellsBottom())
                Expect(!cell->Shape || !std::ranges::any_of(cell->Shape->Modifiers,
                                                            [](const auto& mark) {
                                                                return MatchModifier::Is(*mark) ||
                                                                       INearModifier::Is(*mark);
                                                            }),
                       [&] { return Utility::Format("{0} is still marked without a path", cell->Shape); });
    }

    Bot::HeadlessBattle _battle;
    Bot::EventDigest _digest;
    int _actions = 0;
    int _results = 0;
    bool _closing = false;
    int _chainEvents = 0;
    // Unlike the path's version, these leave out what the bot tries in its head.
    int _pathEvents = 0;
    Picture _rest;
    std::vector<int> _remaining;
};
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 5)
        return 0;
    // The tutorial may switch the weapons' abilities off.
    Bot::BattleSetup setup = Stages()[data[0] % Stages().size()];
    constexpr DisabledAbilities Switches[] = {DisabledAbilities::None, DisabledAbilities::TowerGun,
                                              DisabledAbilities::SideGuns, DisabledAbilities::All};
    setup.Runtime.DisabledAbilities = Switches[data[0] / Stages().size() % std::size(Switches)];
    const int seed = static_cast<int>(data[1] | data[2] << 8 | data[3] << 16 | std::uint32_t(data[4]) << 24);
    const std::span<const std::uint8_t> actions(data + 5, size - 5);

    const auto play = [&] {
        Bytes bytes(actions);
        Play battle(setup, seed);
        return battle.Run(bytes);
    };
    const auto first = play();
    Expect(play() == first, "the same input and seed played out differently");
    return 0;
}
