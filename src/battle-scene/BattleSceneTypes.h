#pragma once

namespace Game
{
// Lets content name the components and assets of a battle on screen.
void RegisterBattleSceneTypes();
}
