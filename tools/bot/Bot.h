#pragma once

#include "model/battle/core/GameResultType.h"
#include "tools/bot/BattleSetup.h"

// Plays whole battles without a screen, at a person's pace. It proves levels winnable and measures how hard they are.
namespace Bot
{
enum class Skill
{
    Good,
    Random
};

struct Options
{
    // Decides the battle and the bot's own choices.
    int Seed = 0;
    Bot::Skill Skill = Bot::Skill::Good;
    // In battle seconds. The bot then leaves the mission, which is a defeat.
    float TimeLimit = 600;
};

struct Outcome
{
    GameEngine::GameResultType Result = GameEngine::GameResultType::Defeat;
    bool TimedOut = false;
    int Moves = 0;
    float Seconds = 0;
    // The share of the hull that is left, from 0 to 1.
    float HullLeft = 0;
    // Of the event log.
    std::uint64_t Digest = 0;

    bool operator==(const Outcome&) const = default;
};

Outcome PlayBattle(const BattleSetup& setup, const Options& options = {});
}
