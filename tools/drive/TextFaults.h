#pragma once

#include <string>
#include <vector>

// The faults a player would see in the texts on the screen, which every screenshot is checked for.
namespace Drive
{
// One line for each visible label, or text among the sprites with a box, that does not fit its box.
std::vector<std::string> FindOverflowingTexts();
// One line for each visible text with a character that no font has, which shows as a box.
std::vector<std::string> FindMissingGlyphs();
// One line for each visible text that is a key, or the marker for a missing one, in place of its translation.
std::vector<std::string> FindUntranslatedTexts();
// One line for each visible text that is still in the first language where the current one has its own words.
std::vector<std::string> FindTextsLeftInTheFirstLanguage();
// All of them, as the lines of one report, each indented; empty when every text is fine.
std::string DescribeFaultyTexts();
}
