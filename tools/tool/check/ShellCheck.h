#pragma once

namespace Game
{
class ContentReport;
}

namespace Tool
{
// What the application's sign-in screen cannot do without: the two pages of the sign-in choice. Without them the game
// fails as it starts, or as the player asks to connect an account.
void CheckShell(Game::ContentReport& report);
}
