#pragma once

#include <string>
#include <vector>

// The smallest sizes of the look, on the 720 x 1280 screen: no letter under 18 px, and nothing that takes taps under
// 80 px in either direction. Sizes are as the player sees them, every scale above and the camera's view included.
namespace Drive
{
inline constexpr float SmallestLetters = 18;
inline constexpr float SmallestTapArea = 80;

// One line for each shown text whose letters are drawn smaller than the floor.
std::vector<std::string> FindTextsUnderTheFloor();
// One line for each shown control, map node or tap target whose area that takes taps is narrower or lower than the
// floor.
std::vector<std::string> FindTapAreasUnderTheFloor();
// Both, as the lines of one report, each indented; empty when everything is large enough.
std::string DescribeSizesUnderTheFloors();
}
