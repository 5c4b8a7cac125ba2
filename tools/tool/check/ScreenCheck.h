#pragma once

namespace Game
{
class ContentReport;
}

namespace Tool
{
// What the screens look up in the data by what they hold, and cannot do without: the hangar finds each mount by its
// slot's id, and a mount that no slot shows can never be filled.
void CheckScreens(Game::ContentReport& report);
}
