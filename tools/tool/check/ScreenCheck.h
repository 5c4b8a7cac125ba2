#pragma once

#include <string>
#include <string_view>

namespace Game
{
class ContentReport;
}

namespace Tool
{
// What the screens and the battle find in the data by what they hold, and cannot do without: the hangar's slot for
// each mount, one tab for each screen, one shelf for each shop group, a template for each look, the views of a battle
// and the list of episodes that the map opens. Without them a screen fails as it is drawn or leaves something out for
// good: a mount that can never be filled, an enemy that cannot be seen, a shelf that is never sold.
void CheckScreens(Game::ContentReport& report);

// Whether the template's own file writes the component, rather than a template that it is built from or holds.
bool Writes(const std::string& path, std::string_view component);
}
