#pragma once

namespace Game
{
class ContentReport;
}

namespace Tool
{
// Has ionweave-check, beside this program, check the content with the game's own classes: the scenes and templates,
// the tutorial, and the assets of views and panels. Adds what it finds, or why it could not run.
void CheckWithTheGamesClasses(Game::ContentReport& report);
}
