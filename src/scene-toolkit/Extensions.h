#pragma once

#include "engine/async/Task.h"
#include "engine/math/Vector.h"
#include "engine/scene/SceneObject.h"
#include "utility/Event.h"
#include "utility/SColor.h"

namespace Engine
{
class Texture;
}

// Small conveniences over scene objects and vectors.
namespace Utility::SceneKit
{
// Null for an object that is missing or destroyed. A Ref does this by itself.
template <class T>
T* Nullify(T* obj)
{
    return obj && !obj->IsDestroyed() ? obj : nullptr;
}

Engine::Vector2 GetResolution();
Engine::Vector2 GetResolution(const Engine::Texture& texture);

inline Engine::Vector3 ToVector3(Engine::Vector2 vector2, float z)
{
    return {vector2, z};
}

inline Engine::Vector3 ToVector3(float value)
{
    return Engine::Vector3(value);
}

inline Engine::Vector2 ToVector2(Engine::Vector3 vector3)
{
    return {vector3.x, vector3.y};
}

inline Engine::Vector3 Mult(Engine::Vector3 lhs, Engine::Vector3 rhs)
{
    return lhs * rhs;
}

// Counter-clockwise.
Engine::Vector2 Rotate(Engine::Vector2 vector, float degrees);
// RRGGBBAA.
std::string ToHex(SColor color);

// At the end of the frame, like any destruction.
void DestroyChilds(const Engine::SceneObject& transform);
void StopRoutineChecked(Engine::Routine& routine);

// The action runs once, the next time that the event is raised.
template <class... Args>
void AddSingleExecutionCallback(Event<Args...>& event, std::type_identity_t<std::function<void(Args...)>> action)
{
    const auto token = std::make_shared<EventToken>();
    *token = event.Subscribe([&event, token, action = std::move(action)](Args... args) {
        if (*token == 0)
            return;
        event.Unsubscribe(std::exchange(*token, 0));
        action(args...);
    });
}

// The same helpers under the name that the rest of the game knows them by.
namespace Extensions
{
using SceneKit::AddSingleExecutionCallback;
using SceneKit::DestroyChilds;
using SceneKit::GetResolution;
using SceneKit::Mult;
using SceneKit::Nullify;
using SceneKit::Rotate;
using SceneKit::StopRoutineChecked;
using SceneKit::ToHex;
using SceneKit::ToVector2;
using SceneKit::ToVector3;
}
}
