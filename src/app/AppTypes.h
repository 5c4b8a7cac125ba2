#pragma once

namespace Game
{
// Lets content name the application root, its services and its panels.
void RegisterAppTypes();
}
