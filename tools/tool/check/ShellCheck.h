#pragma once

namespace Game
{
class ContentReport;
}

namespace Tool
{
// What the application's root and its sign-in screen cannot start without: every reference of the root, of its sound
// and of the sign-in screen, and the two pages of the sign-in choice. Without one of them the game fails as it starts,
// at its first sound, or as the player asks to connect an account.
void CheckShell(Game::ContentReport& report);
}
