#pragma once

#include "app/CriticalException.h"
#include "engine/async/Task.h"

namespace Game
{
// Gives catchers a second of game time to mark the failure handled. If none does, it shows the message, whose one
// button restarts the game.
Engine::Task<> ShowFatalDialog(CriticalException failure);
}
