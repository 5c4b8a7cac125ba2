#pragma once

namespace Game
{
// Lets content name the bars, the shop, the loot boxes and the reward screens.
void RegisterShopTypes();
}
