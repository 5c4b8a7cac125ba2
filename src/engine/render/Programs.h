#pragma once

#include "engine/render/Paint.h"

#include <string>

// The GLSL text of each program, and how a program is built from it.
namespace Engine
{
std::string VertexShaderSource();
std::string FragmentShaderSource(Program program, bool mipmapped);

// Compiles and links a program on the current context, marked so that the driver can give it back for keeping.
// Throws with the driver's reason if it does not link.
unsigned BuildProgram(const std::string& vertex, const std::string& fragment);
}
