#pragma once

#include "engine/math/Color.h"

#include <string>

namespace Game::StringExtensions
{
// #RRGGBBAA.
std::string ColorHexFromEngineColor(Engine::Color color);
// The text inside a colour tag.
std::string GetHtmlColor(const std::string& text, Engine::Color color);
}
