#pragma once

namespace Utility::SceneKit
{
// Lets content name the toolkit's components and assets.
void RegisterToolkitTypes();
}
