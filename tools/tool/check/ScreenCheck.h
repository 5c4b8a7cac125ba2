#pragma once

namespace Game
{
class ContentReport;
}

namespace Tool
{
// What the screens look up in the data by what they hold, and cannot do without: the hangar finds each mount by its
// slot's id, a mount that no slot shows can never be filled, and an
// enemy ship without a look can be neither seen nor tapped.
void CheckScreens(Game::ContentReport& report);
}
