#pragma once

#include "engine/math/Math.h"
#include "scene-toolkit/animations/WaitAnimationHandle.h"
#include "utility/json/Described.h"

namespace Utility::SceneKit::inline Animations
{
class ISimpleAnimation
{
public:
    virtual ~ISimpleAnimation() = default;
    virtual bool Completed() const = 0;
    virtual void Update(float dt) = 0;
};

// A value that moves towards its target whenever its owner updates it.
template <class T>
class SimpleAnimation : public ISimpleAnimation, public IWaitableAnimation
{
public:
    float InterpolationSpeed = 1;
    // It finishes once its progress is this close to 1.
    float Tolerance = 0.01f;

    T CurrentValue() const { return mCurrentValue; }
    T TargetValue() const { return mTargetValue; }
    // The sum of the target's changes since it last finished, and the value from which they began.
    T Diff() const { return mDiff; }
    T BeginValue() const { return Minus(mTargetValue, mDiff); }
    float Progress() const { return mProgress; }
    bool Completed() const override { return _Completed; }
    bool keepWaiting() const override { return !_Completed; }
    WaitAnimationHandle Wait() const { return WaitAnimationHandle(*this); }

    void SetTarget(T target, bool instant = false)
    {
        if (instant)
            return Init(target);
        mDiff = Plus(mDiff, Minus(target, mTargetValue));
        mStartValue = mCurrentValue;
        mTargetValue = target;
        _Completed = false;
    }

    void Update(float dt) override
    {
        mCurrentValue = Lerp(mCurrentValue, mTargetValue, InterpolationSpeed * dt);
        mProgress = Equals(mStartValue, mTargetValue) ? 1 : InverseLerp(mStartValue, mTargetValue, mCurrentValue);
        if (Tolerance > std::abs(1 - mProgress))
            Finish();
    }

    // What a kind of value needs for this to move it.
    virtual T Lerp(T from, T to, float speed) const = 0;
    virtual float InverseLerp(T from, T to, T value) const = 0;
    virtual T Plus(T value, T add) const = 0;
    virtual T Minus(T value, T sub) const = 0;
    virtual T Zero() const = 0;
    virtual bool Equals(T x, T y) const = 0;

protected:
    T mCurrentValue{};
    T mDiff{};
    T mTargetValue{};
    T mStartValue{};
    float mProgress = 0;
    bool _Completed = false;

private:
    void Init(T value)
    {
        mCurrentValue = mStartValue = mTargetValue = value;
        mDiff = Zero();
        mProgress = 1;
    }

    void Finish()
    {
        Init(mTargetValue);
        _Completed = true;
    }
};

// Each update covers a share of the distance that remains.
class SimpleAnimationFloat : public SimpleAnimation<float>
{
public:
    DESCRIBED(SimpleAnimationFloat);

    float Lerp(float from, float to, float speed) const override
    {
        return Engine::Lerp(from, to, Engine::Clamp01(speed));
    }
    float InverseLerp(float from, float to, float value) const override { return Engine::InverseLerp(from, to, value); }
    float Plus(float value, float add) const override { return value + add; }
    float Minus(float value, float sub) const override { return value - sub; }
    float Zero() const override { return 0; }
    bool Equals(float x, float y) const override { return x == y; }
};

// Each update takes a step of the same length.
class SimpleAnimationLinearFloat : public SimpleAnimationFloat
{
public:
    DESCRIBED(SimpleAnimationLinearFloat);

    float Lerp(float from, float to, float speed) const override;
};
}
