#pragma once

namespace Game
{
class ContentReport;
}

namespace Tool
{
// Faults of the tutorial that nothing else in the game would explain: an entry without an action waits for ever, and
// silently; a name given twice, an entry in the wrong list, or one without its level on the map stops the tutorial.
void CheckTutorial(Game::ContentReport& report);
}
