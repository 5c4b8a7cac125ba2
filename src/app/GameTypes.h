#pragma once

namespace Game
{
// Lets content name every component and asset of the game. Calling it again does nothing.
void RegisterGameTypes();
}
