#pragma once

namespace Game
{
class ContentReport;
}

namespace Tool
{
// What the hangar, the shop and the battle scene look up in the data by what the screens hold, and cannot do without:
// a mount that no slot of the hangar shows can never be filled, an enemy ship without a look can be neither seen nor
// tapped, and two shop groups that share a look are shown as one shelf.
void CheckScreens(Game::ContentReport& report);
}
