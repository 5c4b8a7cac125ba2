#pragma once

namespace Game
{
class ContentReport;

// Each looks at the assets that are loaded, once the database is built.

// Data that would crash or hang the game or the server later on. Neither starts with any.
void CheckSafety(ContentReport& report);

// What the screens, the battle scene and the server take for granted, and each asset's own Validate. Breaking one of
// these spoils the game without stopping it.
void CheckBattleConventions(ContentReport& report);
void CheckMetaConventions(ContentReport& report);

// Loads every asset of the content folder whose class is registered (without the game's, those that need no
// graphics), and runs the checks on data above. A program that has registered the game's classes knows every class
// there is, so it loads the others too, and a class that nobody has is a problem like any other.
ContentReport ValidateContent(bool knowsEveryClass = false);

// Builds every scene and template as the game does. Their components are classes of the game, so only a program that
// has registered those can run it; the others see every component as unknown.
void CheckScenes(ContentReport& report);
}
