#pragma once

#include "engine/render/Paint.h"

#include <string>

// The GLSL text of each program.
namespace Engine
{
std::string VertexShaderSource();
std::string FragmentShaderSource(Program program, bool mipmapped);
}
