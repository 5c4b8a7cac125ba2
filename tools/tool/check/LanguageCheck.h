#pragma once

namespace Game
{
class ContentReport;
}

namespace Tool
{
// What a new language needs beyond its texts: a place in the list of languages, a code of its own, and a flag on
// every language button. Without them it is never offered, is mistaken for another, or shows a blank square.
void CheckLanguages(Game::ContentReport& report);
}
