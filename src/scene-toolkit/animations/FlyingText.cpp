/*
 * Flies a text along a randomly varied direction while curves and a gradient set its distance,
 * scale and color. Waking enters it in a queue shared by all flying texts, which limits their
 * number. Fly must be called before the first Update, since an animation that was never started
 * counts as finished and destroys the object.
 */
#include "scene-toolkit/animations/FlyingText.h"

#include "engine/assets/ContentFields.h"
#include "engine/scene/Time.h"
#include "scene-toolkit/Extensions.h"
#include "utility/random/Random.h"

namespace Utility::SceneKit::inline Animations
{
DESCRIBE(FlyingTextData)
{
    BASE(WindowedDataAsset);
    FIELDS(Time, Color, Distance, Scale, RandomDistance, RandomAngle, leftBoardOffset, rightBoardOffset, topBoardOffset,
           bottomBoardOffset, Prefix);
}

DESCRIBE(FlyingText)
{
    BASE(Engine::Component);
    FIELDS(_text, _data, _tr, OnAlphaChanged);
}

Engine::Vector3 FlyingTextData::Clamp(Engine::Vector3 v) const
{
    // Not std::clamp: the offsets may make the bounds cross.
    const auto keep = [](float value, float low, float high) { return value < low ? low : std::min(value, high); };
    // In each pair x is the lower edge and y the upper one, and the offsets move both inwards.
    return {keep(v.x, LeftRight.x + leftBoardOffset, LeftRight.y - rightBoardOffset),
            keep(v.y, BotTop.x + bottomBoardOffset, BotTop.y - topBoardOffset), v.z};
}

void FlyingText::Wake()
{
    // Makes room for the new entry, leaving at most four. Finished texts stay queued until their
    // turn, so a reference taken out may be empty.
    while (_FLYING_TEXTS.Count() >= _MAX)
        if (const Engine::Ref<FlyingText> oldest = _FLYING_TEXTS.Dequeue())
            oldest->Stop();
    _FLYING_TEXTS.Enqueue(this);
}

void FlyingText::Fly(Engine::Vector2 position, Engine::Vector2 direction, const std::string& text, bool rotate)
{
    if (rotate)
        _tr->SetEulerAngles({0, 0, 90});
    const float angle = RandomRange(-_data->RandomAngle / 2, _data->RandomAngle / 2);
    // With RandomDistance 1 the factor lies between 0.5 and 2, so halving is as likely as
    // doubling.
    const float factor = std::exp2(RandomRange(-_data->RandomDistance, _data->RandomDistance));
    _position = position;
    _direction = factor * Rotate(direction, angle);
    _text->Text = _data->Prefix + text;
    _animation.Init(false);
    _animation.SetEnabled(true);
}

void FlyingText::Update()
{
    // The enabler's speed stays 1, so dividing by Time makes the flight last that long: a delta of
    // 0.02 with Time 2 advances it by 0.01. With Time 0 the end is still drawn once before the
    // text stops.
    if (!_animation.Update(_data->Time > 0 ? Engine::Time::Delta() / _data->Time : 1))
        return Stop();

    const float t = _animation.Value;
    _text->Color = _data->Color.Evaluate(t);
    OnAlphaChanged(Engine::Color::White().WithAlpha(_text->Color.A));
    _tr->SetPosition(_data->Clamp({_position + _data->Distance.Evaluate(t) * _direction, 0}));
    _tr->SetLocalScale(Engine::Vector3(_data->Scale.Evaluate(t)));
}

void FlyingText::Stop()
{
    // Both the queue and Update can stop a text; the flag lets only the first call destroy it.
    if (!std::exchange(_destroyed, true))
        Owner().Destroy();
}
}
