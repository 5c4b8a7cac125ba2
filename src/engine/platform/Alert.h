#pragma once

#include <string>

namespace Engine
{
// Tells the player why the game cannot go on, where there is no scene to say it in: on standard error, and in a
// message box of the desktop, if there is one, for a player who started the game from a menu. Returns once the box is
// closed.
void Alert(const std::string& title, const std::string& message);
}
