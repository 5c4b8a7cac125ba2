/*
 * Implements the helpers that measure, rotate, format colours, and tear down child objects and
 * routines.
 */
#include "scene-toolkit/Extensions.h"

#include "engine/platform/Screen.h"
#include "engine/render/Texture.h"
#include "utility/text/Format.h"

namespace Utility::SceneKit
{
Engine::Vector2 GetResolution()
{
    return {Engine::Screen::Width, Engine::Screen::Height};
}

Engine::Vector2 GetResolution(const Engine::Texture& texture)
{
    return {texture.Width(), texture.Height()};
}

Engine::Vector2 Rotate(Engine::Vector2 vector, float degrees)
{
    // The factor is pi / 180, since std::sin and std::cos take radians. Rotating (1, 0) by 90
    // degrees gives about (0, 1).
    const float sin = std::sin(degrees * 0.017453292f), cos = std::cos(degrees * 0.017453292f);
    return {cos * vector.x - sin * vector.y, cos * vector.y + sin * vector.x};
}

std::string ToHex(SColor color)
{
    return Format("{0:X2}{1:X2}{2:X2}{3:X2}", color.r, color.g, color.b, color.a);
}

void DestroyChilds(const Engine::SceneObject& transform)
{
    for (const auto& child : transform.Children())
        child->Destroy();
}

void StopRoutineChecked(Engine::Routine& routine)
{
    // The caller's handle is emptied before Stop is called, so a repeated call no longer reaches
    // the old routine.
    std::exchange(routine, {}).Stop();
}
}
