#pragma once

#include "engine/scene/Component.h"

// Small motions that content adds to a prize.
namespace Game
{
// Turns its object for ever.
class Spin : public Engine::Component
{
public:
    DESCRIBED(Spin);

private:
    void Update() override;

    float _degreesPerSecond = 0;
    float _angle = 0;
};

// Grows its object from nothing, with a bounce, whenever it appears.
class PopIn : public Engine::Component
{
public:
    DESCRIBED(PopIn);

private:
    void OnEnable() override;

    float _duration = 0.35f;
};
}
