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
}
