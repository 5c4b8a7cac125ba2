#pragma once

#include "app/CriticalException.h"
#include "engine/async/Task.h"

#include <functional>

namespace Game
{
// Gives catchers a second of game time to mark the failure handled. If none does, and the run of the game in which it
// was raised still goes on, it shows the message, whose one button restarts the game.
Engine::Task<> ShowFatalDialog(CriticalException failure, std::function<bool()> isOfThisRun);
}
