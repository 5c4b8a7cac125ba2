#pragma once

namespace Game
{
class ContentReport;
}

namespace Tool
{
// What the application's root, its sign-in screen and its account screen cannot do without: every reference of the
// root, of its sound and of the sign-in screen, the services that the root makes, the two pages of the sign-in choice,
// and the documents that the account screen opens. Without one of them the game fails as it starts, at its first sound
// or as a player signs in or asks to connect an account, sends no reminders, or a button for the terms opens nothing.
void CheckShell(Game::ContentReport& report);
}
