#pragma once

#include "utility/json/Node.h"

namespace Engine
{
// Parses one YAML document; every node remembers its line in `fileName`. Anchors and aliases work.
// Malformed text throws SerializationException with the file and line.
Utility::Node ParseYaml(std::string_view text, std::string_view fileName);
}
