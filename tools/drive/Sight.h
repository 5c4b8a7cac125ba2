#pragma once

#include "engine/math/Rect.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneObject.h"

#include <optional>

// What a player would see of the scene.
namespace Drive
{
// Active and not faded out.
bool IsVisible(const Engine::SceneObject& object);

// In the order of the hierarchy.
std::vector<Engine::SceneObject*> AllVisible();
// The visible objects that a script means, in the order of the hierarchy. "A/B" is every B under an A; "B[2]" is the
// third of them; "text:Play" is every object whose text contains "Play", also as the last part of a path.
std::vector<Engine::SceneObject*> FindVisible(std::string_view target);
// Those of them that a player can see some of: their rectangle meets the screen and whatever cuts or masks them, and
// no opaque screen lies over them. A visible object may be parked off screen, scrolled away or hidden behind another
// screen.
std::vector<Engine::SceneObject*> FindShown(std::string_view target);
// Empty if a player can see some of the object; else why not, as "is off screen, at 780,40".
std::string WhyUnseen(const Engine::SceneObject& object);
// Every visible object that a player can see some of, in the order of the hierarchy.
std::vector<Engine::SceneObject*> AllShown();

// The camera whose view shows the object, or null.
const Engine::Camera* CameraFor(const Engine::SceneObject& object);
// A rectangle in the object's own space, as the upright rectangle around it on the screen.
Engine::Rect ScreenAreaOf(const Engine::Camera& camera, const Engine::SceneObject& object, const Engine::Rect& local);
// A rectangle in the world at that depth, such as a collider's bounds, as the upright rectangle around it on the
// screen.
Engine::Rect ScreenAreaAround(const Engine::Camera& camera, const Engine::Rect& world, float z);

// Empty if nothing that takes taps is drawn over any part of the object (its box, a text's letters among the sprites,
// its collider, or else its point); else what is, as "is covered by Hud/NaviBar at 620,1160". Only what draws later
// counts, such as a canvas over the sprites or a dialog's canvas over a screen's; the widgets of one canvas are not
// weighed against each other. A dimmed backdrop that takes taps covers what lies under it.
std::string WhatCovers(Engine::SceneObject& object);

// The text of the object's own label or world text, without tags.
std::optional<std::string> TextOn(const Engine::SceneObject& object);
// The texts on and below it, joined by blanks.
std::string TextWithin(const Engine::SceneObject& object);

// The middle of its box or collider, or else its position, as a screen point.
Engine::Vector2 ScreenPointOf(const Engine::SceneObject& object);

// The visible objects, indented, with their places and texts.
std::string DescribeTree(const Engine::SceneObject& top);
}
