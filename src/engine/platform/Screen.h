#pragma once

// The portrait screen that the game is designed on. Screen points are in these design pixels, from the bottom left,
// whatever the size of the window: cameras, layout and input never see real pixels.
namespace Engine::Screen
{
inline constexpr float Width = 720;
inline constexpr float Height = 1280;

// Design pixels of a sprite or a text per world unit.
inline constexpr float PixelsPerUnit = 100;
}
