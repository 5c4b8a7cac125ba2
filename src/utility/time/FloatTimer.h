#pragma once

namespace Utility
{
// Adds up time towards a limit.
class FloatTimer
{
public:
    float Value() const { return _value; }
    void Init(float value) { _value = value; }
    bool Ready(float max) const { return _value >= max; }

    // True once `max` is reached. Resetting carries the overshoot over.
    bool Count(float dt, float max, bool reset)
    {
        _value += dt;
        const bool ready = Ready(max);
        if (ready && reset)
            _value -= max;
        return ready;
    }

private:
    float _value = 0;
};
}
