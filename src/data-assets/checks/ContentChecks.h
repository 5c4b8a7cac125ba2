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

// Loads every asset of the content folder that needs no graphics, and runs all of the above.
ContentReport ValidateContent();
}
