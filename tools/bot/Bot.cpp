#include "tools/bot/Bot.h"

#include "model/battle/enemies/Group.h"
#include "model/battle/enemies/Level.h"
#include "model/battle/ship/PlayerShip.h"
#include "tools/bot/EventDigest.h"
#include "tools/bot/HeadlessBattle.h"
#include "tools/bot/PathFinder.h"

namespace Bot
{
using namespace GameEngine;

namespace
{
// Seconds from one move to the next, which covers watching the chain, thinking and dragging.
constexpr float QuickestMove = 2;
constexpr float SlowestMove = 3;
// How much longer a player waits for something to shoot at. Not for ever: the next wave may be waiting for a move.
constexpr float Patience = 4;

void AwaitTarget(HeadlessBattle& battle)
{
    const float until = battle->CurrentTime + Patience;
    while (!battle->GameEnded && battle->CurrentTime < until && !battle->PlayerShip->FindNearestTarget() &&
           std::ranges::any_of(battle->Level->Groups, &Group::Started))
        battle.Tick();
}
}

Outcome PlayBattle(const BattleSetup& setup, const Options& options)
{
    HeadlessBattle battle(setup, options.Seed);
    const EventDigest digest(*battle);
    // Not the battle's own sequence, or the bot's choices would echo the refills.
    Utility::Generator random(~options.Seed);
    battle.Start();

    while (!battle->GameEnded && battle->CurrentTime < options.TimeLimit)
    {
        battle.Wait(std::lerp(QuickestMove, SlowestMove, random.NextFloat()));
        if (options.Skill == Skill::Good)
            AwaitTarget(battle);
        if (battle->GameEnded)
            break;
        battle.Draw(options.Skill == Skill::Good ? FindGoodPath(*battle) : FindRandomPath(*battle, random));
        battle.Release();
        // A result that the move has brought about takes effect at the end of the next step.
        battle.Tick();
    }

    const bool timedOut = !battle->GameEnded;
    if (timedOut)
    {
        battle->SetGameResult(GameResultType::Defeat);
        battle.Tick();
    }

    const PlayerShip& ship = *battle->PlayerShip;
    return {.Result = battle->GameResult,
            .TimedOut = timedOut,
            .Moves = battle->MoveCount,
            .Seconds = battle->CurrentTime,
            .HullLeft = ship.CurrentStrength / (ship.CurrentStrength + ship.MissingStrength()),
            .Digest = digest.Value()};
}
}
