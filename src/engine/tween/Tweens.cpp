/*
 * Builds the ready-made tweens that move, scale, turn, punch and shake scene objects. A public
 * function picks a Channel, the getter and setter of one vector, and a helper that supplies a
 * formula from start value and progress to the new value. Drive turns both into a Tween that reads
 * the start value when the tween begins and writes the formula's result at each progress. Punches
 * and shakes first compute a list of offsets, which Swing plays back around the rest value.
 */
#include "engine/tween/Tweens.h"

#include "utility/random/Random.h"

namespace Engine::Tweens
{
namespace
{
// One of an object's vectors.
struct Channel
{
    // Pointers to members, so one helper serves positions, scales and angles alike.
    Vector3 (SceneObject::*Get)() const;
    void (SceneObject::*Set)(Vector3);
};

constexpr Channel WorldPosition{&SceneObject::Position, &SceneObject::SetPosition};
constexpr Channel LocalPosition{&SceneObject::LocalPosition, &SceneObject::SetLocalPosition};
constexpr Channel LocalScale{&SceneObject::LocalScale, &SceneObject::SetLocalScale};
constexpr Channel LocalAngles{&SceneObject::LocalEulerAngles, &SceneObject::SetLocalEulerAngles};

// `value` gives the channel's value from its start value and the progress.
Tween Drive(SceneObject& object, Channel channel, float duration, std::function<Vector3(Vector3, float)> value)
{
    // Shared because the two callbacks below are separate closures: the second stores the start
    // value and the first reads it.
    const auto start = std::make_shared<Vector3>();
    const Ref<SceneObject> target = object;
    return Tween(
        object, duration, [=](float progress) { (*target.*channel.Set)(value(*start, progress)); },
        [=] { *start = (*target.*channel.Get)(); });
}

Tween Reach(SceneObject& object, Channel channel, Vector3 end, float duration)
{
    // At the end the exact target is returned, so no rounding of the interpolation remains.
    return Drive(object, channel, duration,
                 [end](Vector3 start, float t) { return t == 1 ? end : Lerp(start, end, t); });
}

Tween ReachOnAxis(SceneObject& object, Channel channel, Axis axis, float end, float duration)
{
    return Drive(object, channel, duration, [=, target = Ref<SceneObject>(object)](Vector3 start, float t) {
        const int index = static_cast<int>(axis);
        // The vector is read afresh each time and one component replaced, so tweens on different
        // axes of the same channel can run side by side. Only the start value of that axis is
        // used.
        Vector3 value = (*target.*channel.Get)();
        value[index] = t == 1 ? end : Lerp(start[index], end, t);
        return value;
    });
}

Tween Add(SceneObject& object, Channel channel, Vector3 distance, float duration)
{
    return Drive(object, channel, duration,
                 [=, target = Ref<SceneObject>(object), done = 0.f](Vector3, float t) mutable {
                     // `done` holds the progress already applied, and just the difference is added
                     // to the current value. With a distance of 8, progress 0.25 moves it by 2 and
                     // progress 0.5 by another 2. When progress falls back, the object moves back
                     // by the same measure.
                     return (*target.*channel.Get)() + distance * (t - std::exchange(done, t));
                 });
}

Tween Follow(SceneObject& object, Channel channel, std::vector<Vector3> points, float duration)
{
    return Drive(object, channel, duration, [points = std::move(points)](Vector3 from, float t) {
        // The path begins at the start value, so its length is known only once the tween runs.
        float length = 0;
        for (std::size_t i = 0; i < points.size(); ++i)
            length += glm::distance(i == 0 ? from : points[i - 1], points[i]);

        // The distance still to walk. From 1 on it is infinite, so no leg can hold it and the last
        // point is returned exactly; progress below 0 stays at the start.
        float rest = t >= 1 ? INFINITY : std::max(t, 0.f) * length;
        for (const Vector3& to : points)
        {
            const float leg = glm::distance(from, to);
            // With legs of 3 and 1, progress 0.875 gives 3.5: the first leg uses up 3, and the
            // remaining 0.5 lies halfway along the second. The strict comparison also skips a leg
            // of length 0, which would otherwise divide by zero.
            if (rest < leg)
                return Lerp(from, to, rest / leg);
            rest -= leg;
            from = to;
        }
        // Reached at the end of the path, or at once when there are no points, which leaves the
        // object at its start.
        return from;
    });
}

Tween Turn(SceneObject& object, Channel channel, Vector3 end, float duration)
{
    return Drive(object, channel, duration, [end](Vector3 start, float t) {
        // Each axis takes its own shortest difference. From 350 to 10 that is 20, so the angle
        // ends at 370, the same direction as 10.
        return start + t * Vector3(DeltaAngle(start.x, end.x), DeltaAngle(start.y, end.y), DeltaAngle(start.z, end.z));
    });
}

// From rest through the offsets and back to rest.
Tween Swing(SceneObject& object, Channel channel, std::vector<Vector3> offsets, float duration, bool snap = false)
{
    // The zeros at both ends make it start and finish at rest. They also guarantee two entries,
    // without which the `size() - 2` below would wrap around.
    offsets.insert(offsets.begin(), Vector3(0));
    offsets.emplace_back(0);
    return Drive(object, channel, duration, [offsets = std::move(offsets), snap](Vector3 rest, float t) {
        // Each pair of neighbours gets an equal share of the time. Two offsets make four entries
        // and three legs; at half time the place is 1.5, midway between entries 1 and 2.
        const float place = Clamp01(t) * static_cast<float>(offsets.size() - 1);
        // At progress 1 the place is the last entry itself, so the index is held one below it and
        // the last leg is interpolated to its end.
        const std::size_t index = std::min(static_cast<std::size_t>(place), offsets.size() - 2);
        const Vector3 value = rest + Lerp(offsets[index], offsets[index + 1], place - static_cast<float>(index));
        // Rounding is left out at the end, because the rest value need not be whole.
        return snap && t < 1 ? glm::round(value) : value;
    });
}

int SwingCount(int vibrato, float duration)
{
    // One fewer than the legs, since Swing adds the way back: 10 a second for 0.5 seconds give 5
    // legs and 4 offsets. The limits keep the result between 1 and 999, so callers can divide by
    // it.
    return std::clamp(RoundToInt(double(vibrato) * duration), 2, 1000) - 1;
}

Tween Punch(SceneObject& object, Channel channel, Vector3 punch, float duration, int vibrato, float elasticity)
{
    const int count = SwingCount(vibrato, duration);
    std::vector<Vector3> offsets;
    // Strength falls evenly while the sign alternates. Four offsets at elasticity 1 are 1, -0.75,
    // 0.5 and -0.25 times the punch; at elasticity 0 the second and fourth are zero.
    for (int i = 0; i < count; ++i)
        offsets.push_back(punch * (1 - float(i) / float(count)) * (i % 2 == 0 ? 1 : -Clamp01(elasticity)));
    return Swing(object, channel, std::move(offsets), duration);
}

std::vector<Vector3> ShakeOffsets(float duration, const Shake& shake)
{
    // Not the shared generator: how much the screen shook must not change what the game draws next.
    static Utility::Generator random;
    const int count = SwingCount(shake.Vibrato, duration);
    std::vector<Vector3> offsets;
    float degrees = 360 * random.NextFloat();
    for (int i = 0; i < count; ++i)
    {
        // Half a turn sends it straight back, and Randomness bends that: with 90, each turn lies
        // between 90 and 270 degrees.
        degrees += 180 + shake.Randomness * (2 * random.NextFloat() - 1);
        const float angle = glm::radians(degrees);
        // x and y form a unit vector, while z switches sides at each offset by a random amount.
        // Strength then scales the axes separately.
        const Vector3 direction(std::cos(angle), std::sin(angle), (i % 2 == 0 ? 1 : -1) * random.NextFloat());
        offsets.push_back(direction * shake.Strength * (shake.FadeOut ? 1 - float(i) / float(count) : 1));
    }
    return offsets;
}
}

Tween After(const Object& target, float seconds, std::function<void()> callback)
{
    // The wait is the length of a tween that changes nothing, so it can be stopped, delayed or put
    // into a sequence like the others.
    return Tween(target, seconds, [](float) {}).OnComplete(std::move(callback));
}

Tween Move(SceneObject& object, Vector3 end, float duration)
{
    return Reach(object, WorldPosition, end, duration);
}

Tween Move(SceneObject& object, Axis axis, float end, float duration)
{
    return ReachOnAxis(object, WorldPosition, axis, end, duration);
}

Tween MoveLocal(SceneObject& object, Vector3 end, float duration)
{
    return Reach(object, LocalPosition, end, duration);
}

Tween MoveLocal(SceneObject& object, Axis axis, float end, float duration)
{
    return ReachOnAxis(object, LocalPosition, axis, end, duration);
}

Tween MoveBy(SceneObject& object, Vector3 distance, float duration)
{
    return Add(object, WorldPosition, distance, duration);
}

Tween MoveAlong(SceneObject& object, std::vector<Vector3> points, float duration)
{
    return Follow(object, WorldPosition, std::move(points), duration);
}

Tween Scale(SceneObject& object, Vector3 end, float duration)
{
    return Reach(object, LocalScale, end, duration);
}

Tween Scale(SceneObject& object, float end, float duration)
{
    return Scale(object, Vector3(end), duration);
}

Tween Scale(SceneObject& object, Axis axis, float end, float duration)
{
    return ReachOnAxis(object, LocalScale, axis, end, duration);
}

Tween RotateLocal(SceneObject& object, Vector3 degrees, float duration)
{
    return Turn(object, LocalAngles, degrees, duration);
}

Tween RotateLocalBy(SceneObject& object, Vector3 degrees, float duration)
{
    // The degrees are used as given, not reduced to the shortest way, so 720 makes two full turns.
    return Drive(object, LocalAngles, duration, [degrees](Vector3 start, float t) { return start + degrees * t; });
}

Tween PunchPosition(SceneObject& object, Vector3 punch, float duration, int vibrato, float elasticity)
{
    return Punch(object, LocalPosition, punch, duration, vibrato, elasticity);
}

Tween PunchScale(SceneObject& object, Vector3 punch, float duration, int vibrato, float elasticity)
{
    return Punch(object, LocalScale, punch, duration, vibrato, elasticity);
}

Tween ShakePosition(SceneObject& object, float duration, const Shake& shake)
{
    return Swing(object, LocalPosition, ShakeOffsets(duration, shake), duration, shake.Snap);
}

Tween ShakeRotation(SceneObject& object, float duration, const Shake& shake)
{
    // The offsets are added to Euler angles, so Strength is in degrees here.
    return Swing(object, LocalAngles, ShakeOffsets(duration, shake), duration);
}
}
