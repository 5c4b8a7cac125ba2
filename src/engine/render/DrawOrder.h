#pragma once

#include <vector>

namespace Engine
{
class Camera;
class Drawable;

// The enabled drawables of active objects on the camera's layers, from the back to the front (see Sorted).
std::vector<Drawable*> DrawablesInOrder(const Camera& camera);
}
