#pragma once

namespace Engine
{
// Lets content files name the cameras, renderers and materials.
void RegisterRenderTypes();
}
