/*
 * Turns a colour into hex digits and wraps text in a tag that carries them.
 */
#include "ui/text/StringExtensions.h"

#include "engine/math/Math.h"
#include "scene-toolkit/Extensions.h"

namespace Game::StringExtensions
{
std::string ColorHexFromEngineColor(Engine::Color color)
{
    // Clamped before the cast: 1.2 gives 306 and so 255, where the cast alone would wrap to 50.
    const auto byte = [](float channel) { return std::uint8_t(std::clamp(Engine::RoundToInt(channel * 255), 0, 255)); };
    return "#" + Utility::SceneKit::ToHex({byte(color.R), byte(color.G), byte(color.B), byte(color.A)});
}

std::string GetHtmlColor(const std::string& text, Engine::Color color)
{
    return "<color=" + ColorHexFromEngineColor(color) + ">" + text + "</color>";
}
}
