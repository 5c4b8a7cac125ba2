#pragma once

#include "engine/scene/Ref.h"
#include "engine/tween/Tween.h"

namespace Engine
{
// What a Tween handle points at: one value's animation, or a time line of steps.
class Animation
{
public:
    struct Step
    {
        float Start;
        std::shared_ptr<Animation> Content;
    };

    Ref<const Object> Target;
    float Length = 0; // of one loop
    float Delay = 0;
    int Loops = 1;
    LoopKind Looping = LoopKind::Restart;
    Ease Easing = Ease::Default;
    bool RealTime = false;

    std::function<void()> Begin;
    std::function<void(float)> Apply;
    std::vector<Step> Steps; // by start time
    float LastAppendTime = 0;

    std::function<void()> OnStart, OnComplete;
    TaskSource<> Finished;
    bool InSequence = false;

    bool HasEnded() const { return _ended; }
    // With all its loops, without the delay. An endless one counts a single loop.
    float TotalLength() const { return Length * std::max(Loops, 1); }

    void Advance(float seconds);
    void Complete();
    void End();
    // Without any callback: the scene is going.
    void Abandon();

private:
    void Seek(double time);
    void Show(float fraction, int loop);
    void ShowSteps(float time, bool atEnd);
    void Rewind();

    double _elapsed = 0;
    int _loop = 0;
    float _stepTime = 0;
    bool _begun = false;
    bool _completing = false;
    bool _reached = false; // as a step: the time line has come to it in this loop
    bool _passed = false;  // as a step: and has gone past its end
    bool _ended = false;
};
}
