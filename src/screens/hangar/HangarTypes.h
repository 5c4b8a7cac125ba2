#pragma once

namespace Game
{
// Makes the hangar, the arsenal and the weapon screen known to content.
void RegisterHangarTypes();
}
