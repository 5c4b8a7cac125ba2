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

// The answer that there is nothing of what was asked for, such as a tutorial that a new player has yet to begin. It is
// an ordinary state, so the caller is told and the log is not.
struct Absence : Refusal
{
    using Refusal::Refusal;
};
}
