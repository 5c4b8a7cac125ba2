#pragma once

namespace Game
{
class ContentReport;
}

namespace Tool
{
// A tutorial entry without an action would wait for ever, and silently: nothing else in the game would say why.
void CheckTutorial(Game::ContentReport& report);
}
