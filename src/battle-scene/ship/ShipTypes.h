#pragma once

namespace Game
{
// Makes the ships, their weapons and effects, and the backdrop known to content.
void RegisterShipTypes();
}
