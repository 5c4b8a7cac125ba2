#pragma once

namespace Game
{
// Lets content name the components and assets of the map and the badges.
void RegisterMapTypes();
}
