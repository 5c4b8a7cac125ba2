#pragma once

#include "utility/GameEngineException.h"

namespace Server
{
// The server will not do what was asked. Like a broken rule of the model, it ends the request with nothing changed,
// and its message is the reason that the caller is given.
struct Refusal : GameEngine::GameEngineException
{
    using GameEngineException::GameEngineException;
};

// A refusal of an action on a player's profile, with the profile as the server holds it. The game's own copy can be
// behind, when the answer to an earlier action was lost on its way back; a retry could then never succeed, since the
// game goes on asking for what the server has already done.
struct RefusalWithProfile : Refusal
{
    RefusalWithProfile(const std::string& reason, std::string answer) : Refusal(reason), Answer(std::move(answer)) {}

    // The data of the gameplay answer: the model's JSON text of one that holds only the profile.
    std::string Answer;
};

// The answer that there is nothing of what was asked for, such as a tutorial that a new player has yet to begin. It is
// an ordinary state, so the caller is told and the log is not.
struct Absence : Refusal
{
    using Refusal::Refusal;
};
}
