#pragma once

namespace Game
{
// Lets content name the interface framework's components and assets.
void RegisterUiTypes();
}
