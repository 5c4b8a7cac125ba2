#pragma once

#include "engine/math/Color.h"
#include "engine/math/Math.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/Gradient.h"
#include "engine/tween/Tween.h"

// The tweens that the game uses. Each targets its first argument, so Tween::StopAll on that stops it.
namespace Engine::Tweens
{
// From what `get` gives when the tween begins.
template <class Get, class Set, class T = std::decay_t<std::invoke_result_t<Get>>>
Tween To(const Object& target, Get get, Set set, std::type_identity_t<T> end, float duration)
{
    const auto start = std::make_shared<T>();
    return Tween(
        target, duration, [=](float progress) mutable { set(progress == 1 ? end : Lerp(*start, end, progress)); },
        [=] { *start = get(); });
}

template <class T, class Set>
Tween Value(const Object& target, T start, T end, float duration, Set set)
{
    return To(target, [start] { return start; }, set, end, duration);
}

// A member of a component: Tweens::Member(*image, &Image::Fill, 1, 0.5f).
template <class Target, class Class, class T>
Tween Member(Target& target, T Class::* member, std::type_identity_t<T> end, float duration)
{
    return To(
        target, [&target, member] { return target.*member; }, [&target, member](T value) { target.*member = value; },
        end, duration);
}

// Calls back after that long.
Tween After(const Object& target, float seconds, std::function<void()> callback);

// These three take anything with a public member named Color, a renderer or a graphic; Fade also one with a float named
// Alpha.
template <class Target>
Tween Tint(Target& target, Color end, float duration)
{
    return Member(target, &Target::Color, end, duration);
}

template <class Target>
Tween Tint(Target& target, const Gradient& gradient, float duration)
{
    return Tween(target, duration, [&target, gradient](float progress) { target.Color = gradient.Evaluate(progress); });
}

template <class Target>
Tween Fade(Target& target, float end, float duration)
{
    if constexpr (requires { target.Alpha = end; })
        return Member(target, &Target::Alpha, end, duration);
    else
        return To(
            target, [&target] { return target.Color.A; }, [&target](float alpha) { target.Color.A = alpha; }, end,
            duration);
}

enum class Axis
{
    X,
    Y,
    Z
};

Tween Move(SceneObject& object, Vector3 end, float duration);
Tween Move(SceneObject& object, Axis axis, float end, float duration);
Tween MoveLocal(SceneObject& object, Vector3 end, float duration);
Tween MoveLocal(SceneObject& object, Axis axis, float end, float duration);
// This adds its motion to whatever else moves the object.
Tween MoveBy(SceneObject& object, Vector3 distance, float duration);
// From where it is through the points, at an even speed.
Tween MoveAlong(SceneObject& object, std::vector<Vector3> points, float duration);

Tween Scale(SceneObject& object, Vector3 end, float duration);
Tween Scale(SceneObject& object, float end, float duration);
Tween Scale(SceneObject& object, Axis axis, float end, float duration);

// The shortest way, to Euler angles.
Tween RotateLocal(SceneObject& object, Vector3 degrees, float duration);
// By any angle, full turns included.
Tween RotateLocalBy(SceneObject& object, Vector3 degrees, float duration);

// Out by `punch` and back to rest, swinging about `vibrato` times a second. With an elasticity of 1 it swings as far
// the other way; with 0 it never passes its rest.
Tween PunchPosition(SceneObject& object, Vector3 punch, float duration, int vibrato = 10, float elasticity = 1);
Tween PunchScale(SceneObject& object, Vector3 punch, float duration, int vibrato = 10, float elasticity = 1);

struct Shake
{
    Vector3 Strength{1};
    int Vibrato = 10;      // changes of direction a second
    float Randomness = 90; // how many degrees a change may differ from turning straight back
    bool Snap = false;     // to whole units
    bool FadeOut = true;
};
Tween ShakePosition(SceneObject& object, float duration, const Shake& shake);
Tween ShakeRotation(SceneObject& object, float duration, const Shake& shake);
}
